// Mouse navigation: the camera fields and the modelview matrix they make.
#include "input/mouse.h"

#include "input/matrix_inverse.h"
#include "platform/gl.h"

namespace {

constexpr float DEGREES_PER_PIXEL = 0.2f;
constexpr float UNITS_PER_PIXEL = 0.01f;
constexpr int VERTICAL_WHEEL = 0;

// What a pointer movement does to the camera; several may apply at once.
enum CameraMoves { TURN = 1, PAN = 2, DOLLY = 4, ORBIT = 8 };

void setButtonFlag(PointerInput &input, int button, int state) {
    bool *flags[] = {&input.leftButtonDown, &input.middleButtonDown, &input.rightButtonDown};
    if (button < GLUT_LEFT_BUTTON || button > GLUT_RIGHT_BUTTON) {
        return;
    }
    if (state == GLUT_DOWN) {
        *flags[button] = true;
    } else if (state == GLUT_UP) {
        *flags[button] = false;
    }
}

// Element (row, column) of a column-major matrix.
float element(const float matrix[16], int row, int column) {
    return matrix[column * 4 + row];
}

// Turns (about the eye, or orbits about orbitCentre), pans and dollies the
// camera by a pointer movement of (dx, dy) pixels, as moves says, and loads
// the camera matrix.
void moveCamera(Camera &camera, float dx, float dy, int moves, const ScenePoint &orbitCentre) {
    if (moves & TURN) {
        camera.yaw += DEGREES_PER_PIXEL * dx;
        camera.pitch += DEGREES_PER_PIXEL * dy;
    }
    if (moves & ORBIT) {
        orbitCamera(camera, orbitCentre, DEGREES_PER_PIXEL * dx, DEGREES_PER_PIXEL * dy);
    }

    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glRotatef(camera.pitch, 1.0f, 0.0f, 0.0f);
    glRotatef(camera.yaw, 0.0f, 1.0f, 0.0f);

    // Columns 0, 1 and 2 of the rotation's inverse are the view's right, up
    // and toward-the-eye axes in scene coordinates. Pan and dolly skip an
    // event whose rotation cannot be inverted.
    float rotation[16];
    float inverse[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, rotation);
    if (invertMatrix(rotation, inverse)) {
        for (int axis = 0; axis < 3; ++axis) {
            const float right = element(inverse, axis, 0);
            const float up = element(inverse, axis, 1);
            const float towardEye = element(inverse, axis, 2);
            if (moves & PAN) {
                // The scene follows the pointer; y grows downward on screen.
                camera.position[axis] += UNITS_PER_PIXEL * (dx * right - dy * up);
            }
            if (moves & DOLLY) {
                camera.position[axis] += UNITS_PER_PIXEL * dy * towardEye;
            }
        }
    }

    glTranslatef(camera.position[0], camera.position[1], camera.position[2]);
}

} // namespace

void pressMouseButton(PointerInput &input, int button, int state, int x, int y, bool shiftHeld) {
    setButtonFlag(input, button, state);
    if (button == GLUT_LEFT_BUTTON && state == GLUT_DOWN) {
        input.orbiting = shiftHeld;
    }
    input.lastMouseX = x;
    input.lastMouseY = y;
}

void movePointer(Camera &camera, PointerInput &input, int x, int y, const ScenePoint &orbitCentre) {
    const float dx = static_cast<float>(x - input.lastMouseX);
    const float dy = static_cast<float>(y - input.lastMouseY);
    const int turn = input.orbiting ? ORBIT : TURN;
    const int moves = (input.leftButtonDown ? turn : 0) | (input.middleButtonDown ? PAN : 0) |
                      (input.rightButtonDown ? DOLLY : 0);
    moveCamera(camera, dx, dy, moves, orbitCentre);
    input.lastMouseX = x;
    input.lastMouseY = y;
}

void turnMouseWheel(Camera &camera, int wheel, int direction) {
    if (wheel != VERTICAL_WHEEL) {
        return;
    }
    // Up (away from the user) brings the scene closer, as a drag downward does.
    moveCamera(camera, 0.0f, static_cast<float>(direction * WHEEL_NOTCH_PIXELS), DOLLY, {});
}
