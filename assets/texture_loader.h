// Loading the images of the texture sets into mipmapped GL textures.
#pragma once

#include "app/viewer_state.h"
#include "platform/image.h"

// Loads image, a resource or a file, into setNames[role]: colour and detail
// images as they are, the height image as a normal map. Logs "Error loading
// NAME texture", NAME being the resource name or the path as given, and
// leaves the texture empty when the image cannot be had.
void loadTexture(const TextureImage &image, const unsigned int setNames[TEXTURE_ROLE_COUNT],
                 TextureRole role, float heightScale);

// What loadTexture does with the decoded image: binds textureName, sets the
// sampling parameters and uploads the bitmap as it is (colour, detail) or as
// a normal map (height). False when the normal map cannot be built.
bool uploadTexture(unsigned int textureName, const Bitmap &bitmap, TextureRole role,
                   float heightScale);
