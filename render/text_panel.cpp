// Drawing text panels: a dark translucent rectangle and GLUT bitmap text.
#include "render/text_panel.h"

#include <algorithm>

#include "platform/gl.h"
#include "render/program_interface.h"

namespace {

constexpr float PANEL_OPACITY = 0.75f;

// Plain colour for the panel and the text: no programs, lighting (nor colour
// tracking into the material), texturing, depth test or culling, and filled
// polygons even in wireframe.
void setPlainState() {
    glDisable(GL_VERTEX_PROGRAM_ARB);
    glDisable(GL_FRAGMENT_PROGRAM_ARB);
    glDisable(GL_LIGHTING);
    glDisable(GL_COLOR_MATERIAL);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    for (GLenum unit : {DETAIL_UNIT, COLOUR_UNIT}) {
        glActiveTextureARB(unit);
        glDisable(GL_TEXTURE_2D);
    }
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

} // namespace

PanelSize textPanelSize(const std::vector<std::string> &lines) {
    std::size_t widest = 0;
    for (const std::string &line : lines) {
        widest = std::max(widest, line.size());
    }
    return {2 * HELP_PADDING + static_cast<int>(widest) * HELP_CHARACTER_WIDTH,
            2 * HELP_PADDING + static_cast<int>(lines.size()) * HELP_LINE_HEIGHT};
}

void drawTextPanel(const std::vector<std::string> &lines, int left, int top) {
    const PanelSize panel = textPanelSize(lines);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    const int height = viewport[3];

    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_POLYGON_BIT | GL_COLOR_BUFFER_BIT |
                 GL_TEXTURE_BIT | GL_TRANSFORM_BIT);
    setPlainState();
    // Window pixels with the GL's y upward: a y-flipped projection would turn
    // the panel's winding around.
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0.0, viewport[2], 0.0, height, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();

    glColor4f(0.0f, 0.0f, 0.0f, PANEL_OPACITY);
    glRecti(left, height - top - panel.height, left + panel.width, height - top);
    glColor3f(1.0f, 1.0f, 1.0f);
    int lineTop = top + HELP_PADDING;
    for (const std::string &line : lines) {
        // Window coordinates directly, so each line starts on a whole pixel.
        glWindowPos2i(left + HELP_PADDING, height - lineTop - HELP_BASELINE);
        glutBitmapString(GLUT_BITMAP_8_BY_13,
                         reinterpret_cast<const unsigned char *>(line.c_str()));
        lineTop += HELP_LINE_HEIGHT;
    }

    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glPopAttrib();
}
