// The mouse and keyboard callbacks: the state record's parts handed to the
// input functions.
#include "app/input_callbacks.h"

#include "app/viewer_state.h"
#include "app/window_requests.h"
#include "input/keyboard.h"
#include "input/mouse.h"
#include "platform/gl.h"
#include "platform/log.h"
#include "render/preset_views.h"
#include "render/rows.h"

namespace {

KeyTargets keyTargets(const PresetViews &views) {
    return {viewer.settings, viewer.camera, viewer.requests, viewer.textureSets.count, views};
}

} // namespace

void mouse(int button, int state, int x, int y) {
    // Asked only when it matters: GLUT answers only within its input callbacks.
    const bool shiftHeld = button == GLUT_LEFT_BUTTON && state == GLUT_DOWN &&
                           (glutGetModifiers() & GLUT_ACTIVE_SHIFT) != 0;
    pressMouseButton(viewer.input, button, state, x, y, shiftHeld);
}

void motion(int x, int y) {
    movePointer(viewer.camera, viewer.input, x, y, SCENE_CENTRE);
}

void mouseWheel(int wheel, int direction, int, int) {
    turnMouseWheel(viewer.camera, wheel, direction);
}

void keyboard(unsigned char key, int, int) {
    const bool screenshotWasRequested = viewer.requests.screenshot;
    pressKey(keyTargets(presetViews(rowLayout(viewer.settings.compare))), Key{key});
    if (viewer.requests.screenshot && !screenshotWasRequested && !viewer.window.shown) {
        logMessage("Screenshot pending: the window is hidden; it is taken once the window shows");
    }
    actOnRequests();
}

void specialKey(int key, int, int) {
    pressKey(keyTargets(presetViews(rowLayout(viewer.settings.compare))), special(key));
    actOnRequests();
}
