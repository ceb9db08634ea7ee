// Drawing the help overlay: the help text on a panel.
#include "render/help_overlay.h"

#include "platform/gl.h"

void drawHelpOverlay(const std::vector<std::string> &lines) {
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    drawTextPanel(lines, fittedPanel(lines, viewport[2], viewport[3]));
}
