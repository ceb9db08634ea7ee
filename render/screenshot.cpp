// Reading the resolved frame back and saving it under a new name.
#include "render/screenshot.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "platform/gl.h"
#include "platform/log.h"
#include "platform/new_file.h"
#include "platform/png_write.h"

namespace {

bool framebufferObjectsSupported() {
    return epoxy_gl_version() >= 30 || epoxy_has_gl_extension("GL_ARB_framebuffer_object");
}

void discardGLErrors() {
    while (glGetError() != GL_NO_ERROR) {
    }
}

// Reading the multisampled back buffer directly would give one sample per
// pixel (jagged edges on llvmpipe): blit it into a single-sample buffer, which
// averages the samples as the display does, and read that.
bool readThroughResolveBuffer(int width, int height, std::vector<unsigned char> &bottomUp) {
    GLuint renderbuffer = 0;
    GLuint framebuffer = 0;
    glGenRenderbuffers(1, &renderbuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, renderbuffer);
    bool read = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (read) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
        glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
        glPopClientAttrib();
        // A blit the GL refused leaves an error and an undefined picture.
        read = glGetError() == GL_NO_ERROR;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteRenderbuffers(1, &renderbuffer);
    return read;
}

} // namespace

std::optional<Bitmap> readResolvedFrame() {
    if (!framebufferObjectsSupported()) {
        return std::nullopt;
    }
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    const int width = viewport[2];
    const int height = viewport[3];
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 3;
    std::vector<unsigned char> bottomUp(rowBytes * height);
    discardGLErrors();
    if (width <= 0 || height <= 0 || !readThroughResolveBuffer(width, height, bottomUp)) {
        return std::nullopt;
    }
    Bitmap frame;
    frame.width = width;
    frame.height = height;
    frame.samplesPerPixel = 3;
    frame.pixels.resize(bottomUp.size());
    for (int row = 0; row < height; ++row) {
        std::copy_n(&bottomUp[(height - 1 - row) * rowBytes], rowBytes,
                    &frame.pixels[row * rowBytes]);
    }
    return frame;
}

std::string screenshotStem(const std::tm &localTime) {
    char stem[64];
    std::strftime(stem, sizeof stem, PROGRAM_NAME "-%Y%m%d-%H%M%S", &localTime);
    return stem;
}

bool takeScreenshot() {
    const std::time_t now = std::time(nullptr);
    std::tm localTime{};
    localtime_r(&now, &localTime);
    const std::string stem = screenshotStem(localTime);

    const std::optional<Bitmap> frame = readResolvedFrame();
    if (!frame) {
        logMessage("Error saving screenshot %s.png: the GL cannot resolve the frame", stem.c_str());
        return false;
    }
    const NewFile saved = writeNewFile(
        stem, ".png", [&](const std::string &path) { return writePngFile(path, *frame); });
    if (saved.path.empty()) {
        logMessage("Error saving screenshot %s.png: %s", stem.c_str(), saved.error.c_str());
        return false;
    }
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(saved.path, error);
    logMessage("Screenshot saved to %s", error ? saved.path.c_str() : absolute.c_str());
    return true;
}
