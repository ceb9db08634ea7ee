// Loading the images of the texture sets into mipmapped GL textures.
#pragma once

#include "app/viewer_state.h"

// Loads resource image name into setNames[role]: colour and detail images as
// they are, the height image as a normal map. Logs "Error loading NAME texture"
// and leaves the texture empty when the image cannot be had.
void loadTexture(const char *name, const unsigned int setNames[TEXTURE_ROLE_COUNT],
                 TextureRole role, float heightScale);
