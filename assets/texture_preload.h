// Preparing the texture sets' images on a thread of its own, so that decoding
// and building the normal maps overlap the window's creation.
#pragma once

#include <vector>

#include "assets/texture_preparation.h"

// Starts preparing the images of the texture sets the viewer shows (the
// user's set included, so it must be added first), from the resource folder
// as it is found now, on a thread that touches nothing but its own copies
// and logs nothing. Called once, before the window is created.
void startPreparingTextureSets();

// The texture sets' prepared images in loading order: those the thread made,
// once it is done, or, when none was started, made here. Logs a missing
// resource folder, as the first image's lookup always has.
std::vector<PreparedImage> takePreparedTextureSets();

// Waits for the thread, if one runs, and drops what it made: for a process
// about to end before start-up is over.
void abandonPreparedTextureSets();
