// Drawing the help overlay: the help text on a panel.
#include "render/help_overlay.h"

#include "app/viewer_state.h"
#include "render/help_text.h"

void drawHelpOverlay() {
    if (!viewer.settings.showHelp) {
        return;
    }
    drawTextPanel(helpOverlayLines(viewer), HELP_MARGIN, HELP_MARGIN);
}
