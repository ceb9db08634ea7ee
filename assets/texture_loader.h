// Uploading texture images into mipmapped GL textures.
#pragma once

#include "assets/texture_preparation.h"
#include "assets/texture_sets.h"
#include "platform/bitmap.h"

// Loads a prepared image (prepareImage) into textureName: colour and detail
// images as they are, the height image as its normal map, and its height
// samples into heightSamplesName. Logs the image's lines: for one that could
// not be had, "Error loading NAME texture", NAME being the resource name or
// the path as given, and then why; the textures stay empty then.
void loadTexture(unsigned int textureName, unsigned int heightSamplesName,
                 const PreparedImage &image);

// Binds textureName, sets the sampling parameters and uploads texels with
// their mipmaps: a colour or detail image as it is, with the maximum
// anisotropy this renderer gets; a normal map's texels (textureTexels).
void uploadTexture(unsigned int textureName, const Bitmap &texels, TextureRole role);

// Binds textureName and uploads the height samples' levels (buildConeLevels),
// filtered within one mipmap level: the parallax methods sample them many
// times a pixel, and each sample reads half the texels of trilinear
// filtering.
void uploadHeightSamples(unsigned int textureName, const std::vector<Bitmap> &levels);
