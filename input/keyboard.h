// Keyboard commands: what a key asks of the state, and the key handler that
// finds the key's row in the controls table (input/controls.h) and does what
// it says.
#pragma once

#include <array>

#include "input/mouse.h"
#include "input/settings.h"

// The cameras that 1 to 4 put the view at, the first being the start view;
// the scene's side makes them (render/preset_views.h), as they look at its
// rows.
constexpr int PRESET_VIEW_COUNT = 4;
using PresetViews = std::array<Camera, PRESET_VIEW_COUNT>;

// Asked for by keys and carried out elsewhere: by the window's side right
// after the key (quitting, loading the camera), or by the next frame (the
// screenshot, once its rows are drawn; loading every watched file again).
struct Requests {
    bool quit = false;
    bool cameraReload = false; // the camera changed without a motion event
    bool screenshot = false;
    bool reloadAll = false; // F5: every watched file, at once
};

// What a key acts on: the parts of the state it may change, how many
// texture sets t steps through and the views 1 to 4 choose; handed on by
// value, as the references it is.
struct KeyTargets {
    Settings &settings;
    Camera &camera;
    Requests &requests;
    int textureSetCount;
    const PresetViews &presetViews;
};

// A key as GLUT reports it: a character to the keyboard callback, or a
// special key (GLUT_KEY_F1, GLUT_KEY_HOME ...) to the special-key callback.
struct Key {
    int code = 0; // 0: no key
    bool special = false;
};

constexpr bool operator==(const Key &a, const Key &b) {
    return a.code == b.code && a.special == b.special;
}

// The key that types character c; a letter in lower case stands for both cases.
constexpr Key key(char c) {
    return {static_cast<unsigned char>(c), false};
}

// A GLUT special key.
constexpr Key special(int glutKey) {
    return {glutKey, true};
}

constexpr Key ESCAPE = key('\x1b');
constexpr Key CTRL_Q = key('\x11'); // GLUT reports Ctrl+letter as its place in the alphabet

// How far + and - move the parallax bias, and how far they take it.
constexpr double BIAS_STEP = 0.005;
constexpr double LOWEST_BIAS = -0.1;
constexpr double HIGHEST_BIAS = 0.0;

// Does what the controls table says the key does, letters in either case;
// a key that is in no row does nothing.
void pressKey(KeyTargets targets, Key pressed);

// Moves the parallax bias by step, held to -0.1 and 0.
void stepParallaxBias(Settings &settings, double step);

// Halves (direction -1) or doubles (+1) the marching methods' layers (cone
// step mapping's steps), held
// to the first and last of LAYER_COUNTS.
void stepLayers(Settings &settings, int direction);
