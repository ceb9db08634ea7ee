// Uploading a height image's normal map into the bound texture.
#include "assets/normal_map.h"

#include "platform/gl.h"

void uploadNormalMap(const unsigned char *texels, int width, int height) {
    // Rows of 4-byte texels always fit the default unpack alignment.
    gluBuild2DMipmaps(GL_TEXTURE_2D, GL_RGBA, width, height, GL_RGBA, GL_UNSIGNED_BYTE, texels);
}
