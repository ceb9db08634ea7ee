// The display callback: loading what is due, then the frame.
#include "app/display.h"

#include "app/shown_command_line.h"

#include "assets/program_loader.h"
#include "assets/reloading.h"
#include "assets/texture_set_loading.h"
#include "platform/gl.h"
#include "platform/log.h"
#include "render/frame.h"
#include "render/frame_pacing.h"
#include "render/help_overlay.h"
#include "render/help_text.h"
#include "render/loading_line.h"
#include "render/screenshot.h"

namespace {

// GLUT timer callback of a paced frame.
void frameDue(int) {
    onFrameDue(viewer.pacing);
}

// The window's messages, and under them the loading line of the set shown
// while it is still loading.
void drawBottomLinesOfTheWindow() {
    std::vector<std::string> lines =
        windowMessageLines(viewer.messages, glutGet(GLUT_ELAPSED_TIME));
    const int set = viewer.settings.textureSet;
    if (const std::optional<double> loaded = loadedImages(viewer.loading, set)) {
        lines.push_back(loadingLine(textureSetAt(viewer.textureSets, set).name, *loaded));
    }
    drawBottomLines(lines);
}

} // namespace

void loadRowPrograms(const RowLayout &rows) {
    for (int index = 0; index < rows.count; ++index) {
        const Row &row = rows.rows[index];
        if (row.technique != FIXED_FUNCTION) {
            loadFragmentPair(viewer.gl, viewer.messages, fragmentPairUnder(row, viewer.settings));
        }
    }
}

std::vector<std::string> helpOverlayLines(const ViewerState &state) {
    return helpOverlayLines(state.settings, state.textureSets, state.statistics, state.rowTimers,
                            state.reload.lastFile, state.reload.lastTime);
}

void display() {
    loadReadyTextureImages(viewer.gl, viewer.loading, viewer.messages);
    reloadChangedFiles(viewer.reload, viewer.gl, viewer.messages, viewer.requests.reloadAll);
    viewer.requests.reloadAll = false;
    const RowLayout &rows = rowLayout(viewer.settings.compare);
    loadRowPrograms(rows);

    drawScene(rows, viewer.settings, viewer.textureSets, viewer.gl, viewer.lights, viewer.rowTimers,
              viewer.statistics);
    if (viewer.requests.screenshot) {
        viewer.requests.screenshot = false;
        if (takeScreenshot()) {
            GLint viewport[4];
            glGetIntegerv(GL_VIEWPORT, viewport);
            logMessage("%s %s", SHOWN_COMMAND_LINE_NOTE,
                       shownCommandLine(viewer, viewport[2], viewport[3]).c_str());
        }
    }
    drawBottomLinesOfTheWindow();
    if (viewer.settings.showHelp) {
        drawHelpOverlay(helpOverlayLines(viewer));
    }

    glutSwapBuffers();
    countFrame(viewer.statistics, glutGet(GLUT_ELAPSED_TIME));
    requestNextFrame(viewer.pacing, viewer.statistics.framesPerSecond, frameDue);
}
