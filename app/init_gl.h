// One-time GL start-up.
#pragma once

// Runs once the window's context is current: swap interval and frame pacing,
// the extension check (alert and exit status 1 when one is missing), fixed
// state, lights, textures, programs and the initial camera. The textures'
// images are those startPreparingTextureSets began preparing, or, when it was
// not called (tests, benchmarks), are prepared here; a large set's come later,
// frame by frame.
void initGL();
