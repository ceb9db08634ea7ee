// Preparing the texture sets' images on a thread of its own, so that decoding
// and building the normal maps overlap the window's creation, and a large set
// goes on loading while the window draws.
#pragma once

#include <vector>

#include "assets/texture_preparation.h"

// Images of more pixels than this load behind the window's first frames;
// those before the first of them are ready for the first frame.
constexpr long LARGE_IMAGE_PIXELS = 1024L * 1024L;

// The name of the thread that prepares them.
constexpr const char PREPARING_THREAD_NAME[] = "preparing";

// Starts preparing the images of the texture sets the viewer shows (the
// user's set included, so it must be added first), from the resource folder
// as it is found now, on a thread that touches nothing but its own copies
// and logs nothing. Called once, before the window is created.
void startPreparingTextureSets(const TextureSetList &textureSets);

// The prepared images for the first frame, in loading order. With a thread,
// waits until it has prepared every image (but for the cones) or has begun a
// large one, and leaves that and the rest to takeReadyTextureImages. Without
// one, prepares the images of textureSets here, with their cones. Logs a missing resource folder,
// as the first image's lookup always has.
std::vector<PreparedImage> takeStartTextureImages(const TextureSetList &textureSets);

// The images the thread has prepared since they were last taken, in loading
// order, without waiting. Its height images come with height samples whose
// cones are all 0: the cones take longer, and the thread makes them after
// every image, set by set. A large height image (more pixels than
// LARGE_IMAGE_PIXELS) comes with its cones, and its decoding counts as half
// its progress (texturePreparationProgress), its cones as the other half.
std::vector<PreparedImage> takeReadyTextureImages();

// A set's height samples with their cones (buildConeLevels).
struct PreparedCones {
    int set;
    std::vector<Bitmap> levels;
};

// The cones the thread has made since they were last taken, without waiting.
std::vector<PreparedCones> takeReadyConeLevels();

// The image the thread is preparing: its set, and how far its decoding has
// come (0 to 1); set -1 when it prepares none.
struct PreparationProgress {
    int set = -1;
    double fraction = 0.0;
};
PreparationProgress texturePreparationProgress();

// Drops what the thread makes, and tells it to stop after the image it is
// preparing: for a process about to end, or before starting afresh. The
// thread is never waited for; it keeps what it uses to itself.
void abandonPreparedTextureSets();
