// Drawing text panels: a dark translucent rectangle and GLUT bitmap text.
#include "render/text_panel.h"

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

// Draws a line with its text's left edge and its line's top at place.
void drawLine(const std::string &line, const LinePlace &place, float scale, int height) {
    const unsigned char *text = reinterpret_cast<const unsigned char *>(line.c_str());
    if (scale == 1.0f) {
        // Window coordinates directly, so each line starts on a whole pixel.
        glWindowPos2i(static_cast<int>(place.left),
                      height - static_cast<int>(place.top) - HELP_BASELINE);
        glutBitmapString(GLUT_BITMAP_8_BY_13, text);
        return;
    }
    // The stroke font's fixed advance becomes the bitmap font's cell, scaled.
    const float strokeScale =
        scale * HELP_CHARACTER_WIDTH / glutStrokeWidthf(GLUT_STROKE_MONO_ROMAN, 'M');
    glPushMatrix();
    glTranslatef(place.left, static_cast<float>(height) - place.top - scale * HELP_BASELINE, 0.0f);
    glScalef(strokeScale, strokeScale, 1.0f);
    glutStrokeString(GLUT_STROKE_MONO_ROMAN, text);
    glPopMatrix();
}

} // namespace

PanelSize textPanelSize(const std::vector<std::string> &lines) {
    const PanelLayout layout = oneColumnPanel(lines, 0, 0);
    return {static_cast<int>(layout.width), static_cast<int>(layout.height)};
}

void drawTextPanel(const std::vector<std::string> &lines, const PanelLayout &layout) {
    if (layout.scale <= 0.0f) {
        return;
    }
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
    glRectf(layout.left, static_cast<float>(height) - layout.top - layout.height,
            layout.left + layout.width, static_cast<float>(height) - layout.top);
    glColor3f(1.0f, 1.0f, 1.0f);
    for (int line = 0; line < static_cast<int>(lines.size()); ++line) {
        drawLine(lines[line], linePlace(layout, line), layout.scale, height);
    }

    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glPopAttrib();
}

void drawTextPanel(const std::vector<std::string> &lines, int left, int top) {
    drawTextPanel(lines, oneColumnPanel(lines, left, top));
}
