// Loading one image of a texture set into a mipmapped GL texture.
#include "assets/texture_loader.h"

#include "assets/anisotropy.h"
#include "assets/normal_map.h"
#include "platform/gl.h"
#include "platform/image.h"
#include "platform/log.h"

namespace {

// Grey and grey+alpha images are uploaded as luminance textures.
GLenum pixelFormat(int samplesPerPixel) {
    switch (samplesPerPixel) {
    case 1:
        return GL_LUMINANCE;
    case 2:
        return GL_LUMINANCE_ALPHA;
    case 3:
        return GL_RGB;
    default:
        return GL_RGBA;
    }
}

void setSamplingParameters() {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
}

void uploadImage(const Bitmap &bitmap) {
    const GLenum format = pixelFormat(bitmap.samplesPerPixel);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT,
                    maxAnisotropyFor(reinterpret_cast<const char *>(glGetString(GL_RENDERER))));
    // Bitmap rows are packed: a 3-sample row of odd width does not end on a
    // 4-byte boundary, so read the rows with alignment 1 and restore the default.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gluBuild2DMipmaps(GL_TEXTURE_2D, static_cast<GLint>(format), bitmap.width, bitmap.height,
                      format, GL_UNSIGNED_BYTE, bitmap.pixels.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
}

} // namespace

void loadTexture(const char *name, const unsigned int setNames[TEXTURE_ROLE_COUNT],
                 TextureRole role, float heightScale) {
    const std::optional<Bitmap> bitmap = loadImageResource(name);
    if (!bitmap || !uploadTexture(setNames[role], *bitmap, role, heightScale)) {
        logMessage("Error loading %s texture", name);
    }
}

bool uploadTexture(unsigned int textureName, const Bitmap &bitmap, TextureRole role,
                   float heightScale) {
    glBindTexture(GL_TEXTURE_2D, textureName);
    setSamplingParameters();
    if (role == TEXTURE_HEIGHT) {
        return buildNormalMap(bitmap.pixels.data(), bitmap.samplesPerPixel, bitmap.width,
                              bitmap.height, heightScale);
    }
    uploadImage(bitmap);
    return true;
}
