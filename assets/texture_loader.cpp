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

void loadTexture(unsigned int textureName, unsigned int heightSamplesName,
                 const PreparedImage &image) {
    for (const std::string &line : image.log) {
        logMessage("%s", line.c_str());
    }
    if (!image.texels) {
        return;
    }
    uploadTexture(textureName, *image.texels, image.request.role);
    if (image.request.role == TEXTURE_HEIGHT)
        uploadHeightSamples(heightSamplesName, image.heightSamples);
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

void uploadHeightSamples(unsigned int textureName, const std::vector<Bitmap> &levels) {
    glBindTexture(GL_TEXTURE_2D, textureName);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    // Rows of 2-byte texels of an odd width do not end on a 4-byte boundary.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (std::size_t level = 0; level < levels.size(); ++level) {
        glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), GL_LUMINANCE_ALPHA,
                     levels[level].width, levels[level].height, 0, GL_LUMINANCE_ALPHA,
                     GL_UNSIGNED_BYTE, levels[level].pixels.data());
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
}
