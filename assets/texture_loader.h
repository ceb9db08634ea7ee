// Uploading texture images into mipmapped GL textures.
#pragma once

#include "app/viewer_state.h"
#include "assets/texture_preparation.h"
#include "platform/image.h"

// Loads image, a resource or a file, into setNames[role]: colour and detail
// images as they are, the height image as a normal map. Logs "Error loading
// NAME texture", NAME being the resource name or the path as given, and
// leaves the texture empty when the image cannot be had.
void loadTexture(const TextureImage &image, const unsigned int setNames[TEXTURE_ROLE_COUNT],
                 TextureRole role, float heightScale);

// Uploads a prepared image into textureName; logs "Error loading NAME texture"
// and leaves the texture empty when it has no texels.
void uploadPreparedImage(unsigned int textureName, const PreparedImage &image);

// Binds textureName, sets the sampling parameters and uploads texels with
// their mipmaps: a colour or detail image as it is, with the maximum
// anisotropy this renderer gets; a normal map's texels (textureTexels).
void uploadTexture(unsigned int textureName, const Bitmap &texels, TextureRole role);
