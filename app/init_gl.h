// One-time GL start-up.
#pragma once

// Runs once the window's context is current: swap interval, the extension
// check (alert and exit status 1 when one is missing), fixed state, lights,
// textures, programs and the initial camera.
void initGL();
