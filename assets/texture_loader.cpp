// Uploading prepared texture images into mipmapped GL textures.
#include "assets/texture_loader.h"

#include "assets/anisotropy.h"
#include "platform/gl.h"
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

void uploadNormalMap(const Bitmap &texels) {
    // Rows of 4-byte texels always fit the default unpack alignment.
    gluBuild2DMipmaps(GL_TEXTURE_2D, GL_RGBA, texels.width, texels.height, GL_RGBA,
                      GL_UNSIGNED_BYTE, texels.pixels.data());
}

} // namespace

void loadTexture(unsigned int textureName, const PreparedImage &image) {
    for (const std::string &line : image.log) {
        logMessage("%s", line.c_str());
    }
    if (!image.texels) {
        return;
    }
    uploadTexture(textureName, *image.texels, image.request.role);
}

void uploadTexture(unsigned int textureName, const Bitmap &texels, TextureRole role) {
    glBindTexture(GL_TEXTURE_2D, textureName);
    setSamplingParameters();
    if (role == TEXTURE_HEIGHT) {
        uploadNormalMap(texels);
    } else {
        uploadImage(texels);
    }
}
