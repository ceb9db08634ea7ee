// One-time GL start-up.
#pragma once

// Runs once the window's context is current: swap interval and frame pacing,
// the extension check (alert and exit status 1 when one is missing), fixed
// state, lights, textures, programs and the initial camera. The textures'
// images are those startPreparingTextureSets began preparing, or, when it was
// not called (tests, benchmarks), are prepared here.
void initGL();

// The lights' colours, set once here: light 0 white, light 1 orange, and a
// dim global ambient.
inline constexpr float LIGHT_DIFFUSE[2][4] = {{1.0f, 1.0f, 1.0f, 1.0f}, {1.0f, 0.5f, 0.0f, 1.0f}};
inline constexpr float GLOBAL_AMBIENT[4] = {0.1f, 0.1f, 0.1f, 1.0f};
