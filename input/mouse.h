// Mouse navigation: left drag turns the view about the eye, Shift + left
// drag about the scene's centre, middle drag pans, right drag and the wheel
// dolly.
#pragma once

#include "input/camera.h"

// The mouse buttons held and where the pointer was last seen.
struct PointerInput {
    bool leftButtonDown = false;
    bool middleButtonDown = false;
    bool rightButtonDown = false;
    bool orbiting = false; // the left button went down with Shift held
    int lastMouseX = 0;
    int lastMouseY = 0;
};

// A wheel notch dollies as far as a right drag of this many pixels does: 0.5
// units, a sixteenth of the start distance. One notch is a visible step, a
// flick of a few notches goes as far as a short drag, and sixteen reach the
// scene.
constexpr int WHEEL_NOTCH_PIXELS = 50;

// A button went down or up at (x, y): button 0 left, 1 middle, 2 right;
// state 0 down, 1 up. Notes which buttons are held and where the pointer is,
// and whether a left drag that starts here orbits (shiftHeld).
void pressMouseButton(PointerInput &input, int button, int state, int x, int y, bool shiftHeld);

// The pointer moved to (x, y) (a GLUT motion event): turns the camera about
// the eye or, in a drag that orbits, about orbitCentre, pans or dollies it
// by the movement, as the held buttons say, and loads the camera matrix into
// the modelview matrix. With no button held it loads the matrix unchanged,
// as at start-up.
void movePointer(Camera &camera, PointerInput &input, int x, int y, const ScenePoint &orbitCentre);

// Each notch of the vertical wheel dollies as a right drag of a fixed length
// does, and loads the camera matrix; other wheels do nothing. The pointer's
// position is not recorded.
void turnMouseWheel(Camera &camera, int wheel, int direction);
