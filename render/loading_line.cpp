// The loading line: its text, and drawing it on a text panel.
#include "render/loading_line.h"

#include <cmath>

#include "platform/gl.h"
#include "render/text_panel.h"

std::string loadingLine(const ViewerState &state, const PreparationProgress &progress) {
    const int set = state.settings.textureSet;
    const int pending = state.loading.imagesPending[set];
    if (pending <= 0) {
        return "";
    }
    const double done =
        TEXTURE_ROLE_COUNT - pending + (progress.set == set ? progress.fraction : 0.0);
    const int percent = static_cast<int>(std::floor(100.0 * done / TEXTURE_ROLE_COUNT));
    return std::string("Loading ") + textureSetAt(state.textureSets, set).name + " ... " +
           std::to_string(percent) + "%";
}

void drawLoadingLine() {
    const std::string line = loadingLine(viewer, texturePreparationProgress());
    if (line.empty()) {
        return;
    }
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    const std::vector<std::string> lines{line};
    drawTextPanel(lines, HELP_MARGIN, viewport[3] - HELP_MARGIN - textPanelSize(lines).height);
}
