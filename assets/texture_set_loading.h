// Loading the texture sets into their GL textures: at start-up what is ready
// for the first frame, then, frame by frame, what the preparing thread
// finishes later.
#pragma once

#include <optional>

#include "assets/gl_objects.h"
#include "assets/texture_sets.h"
#include "assets/window_messages.h"

// Texture images still being prepared off the GL's thread, per set.
struct TextureLoading {
    int imagesPending[MOST_TEXTURE_SETS] = {};
};

// Names every set's textures and loads the images prepared for the first
// frame (takeStartTextureImages), counting the others as pending. What the
// window is to show of an image (why it failed) goes to messages.
void startLoadingTextureSets(GLObjects &gl, TextureLoading &loading, WindowMessages &messages,
                             const TextureSetList &textureSets);

// Loads the images prepared since, if any, as the above, and the height
// samples' cones made since. Called before each frame.
void loadReadyTextureImages(GLObjects &gl, TextureLoading &loading, WindowMessages &messages);

// How many of a set's TEXTURE_ROLE_COUNT images are loaded, counting the one
// being decoded as far as it has come; nothing once all have come.
std::optional<double> loadedImages(const TextureLoading &loading, int set);
