// Uploading a height image's normal map into the bound texture.
#include "assets/normal_map.h"

#include <new>
#include <stdexcept>

#include "platform/gl.h"

bool buildNormalMap(const unsigned char *pixels, int stride, int width, int height,
                    float heightScale) {
    std::vector<unsigned char> texels;
    try {
        texels = computeNormalMapTexels(pixels, stride, width, height, heightScale);
    } catch (const std::bad_alloc &) {
        return false;
    } catch (const std::length_error &) {
        return false;
    }
    uploadNormalMap(texels.data(), width, height);
    return true;
}

void uploadNormalMap(const unsigned char *texels, int width, int height) {
    // Rows of 4-byte texels always fit the default unpack alignment.
    gluBuild2DMipmaps(GL_TEXTURE_2D, GL_RGBA, width, height, GL_RGBA, GL_UNSIGNED_BYTE, texels);
}
