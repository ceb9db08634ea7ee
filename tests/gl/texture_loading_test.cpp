// Loading images into textures: formats, row alignment, normal maps, failures.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "assets/anisotropy.h"
#include "assets/normal_map.h"
#include "assets/texture_loader.h"
#include "platform/gl.h"
#include "platform/image.h"
#include "tests/gl/gl_context.h"
#include "tests/log_lines.h"
#include "tests/temporary_resource_folder.h"

namespace fs = std::filesystem;

namespace {

Bitmap pattern(int width, int height, int samples) {
    Bitmap b{width, height, samples, {}};
    for (int i = 0; i < width * height * samples; ++i)
        b.pixels.push_back(static_cast<unsigned char>(i * 53 + 17));
    return b;
}

class TextureLoading : public testing::Test {
  protected:
    void SetUp() override {
        ensureGLWindow();
        glGenTextures(TEXTURE_ROLE_COUNT, names);
    }
    void TearDown() override { glDeleteTextures(TEXTURE_ROLE_COUNT, names); }

    void addImage(const std::string &name, const Bitmap &bitmap) {
        ASSERT_TRUE(writePngFile((folder / (name + ".png")).string(), bitmap));
    }

    // Level 0 of a texture read back in the given format.
    static std::vector<unsigned char> levelZero(unsigned int name, GLenum format, int bytes) {
        glBindTexture(GL_TEXTURE_2D, name);
        std::vector<unsigned char> texels(bytes);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, 0, format, GL_UNSIGNED_BYTE, texels.data());
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        return texels;
    }

    static GLint levelParameter(unsigned int name, GLenum parameter) {
        glBindTexture(GL_TEXTURE_2D, name);
        GLint value = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, parameter, &value);
        return value;
    }

    const TemporaryResourceFolder resources{"textures"};
    const fs::path &folder = resources.path();
    unsigned int names[TEXTURE_ROLE_COUNT] = {};
};

// Colour and detail images are uploaded as they are, whatever their samples
// per pixel; a 1-pixel-wide RGB image has rows of 3 bytes.
TEST_F(TextureLoading, ColourImagesArriveTexelForTexel) {
    const struct {
        const char *name;
        Bitmap image;
        GLenum format;
    } cases[] = {
        {"rgba", pattern(4, 4, 4), GL_RGBA},
        {"rgb", pattern(8, 4, 3), GL_RGB},
        {"rgb_odd_width", pattern(1, 8, 3), GL_RGB},
        {"grey", pattern(4, 2, 1), GL_LUMINANCE},
        {"grey_alpha", pattern(2, 4, 2), GL_LUMINANCE_ALPHA},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        addImage(c.name, c.image);
        loadTexture(c.name, names, TEXTURE_COLOUR, 8.0f);
        EXPECT_EQ(levelParameter(names[TEXTURE_COLOUR], GL_TEXTURE_INTERNAL_FORMAT),
                  static_cast<GLint>(c.format));
        EXPECT_EQ(levelParameter(names[TEXTURE_COLOUR], GL_TEXTURE_WIDTH), c.image.width);
        EXPECT_EQ(
            levelZero(names[TEXTURE_COLOUR], c.format, static_cast<int>(c.image.pixels.size())),
            c.image.pixels);
        GLint alignment = 0;
        glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
        EXPECT_EQ(alignment, 4);
    }
}

TEST_F(TextureLoading, HeightImagesBecomeNormalMaps) {
    for (int samples : {1, 3}) {
        SCOPED_TRACE(samples);
        const Bitmap height = pattern(8, 4, samples);
        addImage("height", height);
        loadTexture("height", names, TEXTURE_HEIGHT, 8.0f);
        EXPECT_EQ(levelParameter(names[TEXTURE_HEIGHT], GL_TEXTURE_INTERNAL_FORMAT), GL_RGBA);
        EXPECT_EQ(levelZero(names[TEXTURE_HEIGHT], GL_RGBA, 8 * 4 * 4),
                  computeNormalMapTexels(height.pixels.data(), samples, 8, 4, 8.0f));
    }
}

TEST_F(TextureLoading, SamplingParametersByRole) {
    addImage("colour", pattern(4, 4, 3));
    addImage("height", pattern(4, 4, 1));
    loadTexture("colour", names, TEXTURE_DETAIL, 8.0f);
    loadTexture("height", names, TEXTURE_HEIGHT, 8.0f);
    for (int role : {TEXTURE_DETAIL, TEXTURE_HEIGHT}) {
        glBindTexture(GL_TEXTURE_2D, names[role]);
        GLint minFilter, magFilter, wrapS, wrapT;
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &magFilter);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &wrapS);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &wrapT);
        EXPECT_EQ(minFilter, GL_LINEAR_MIPMAP_LINEAR);
        EXPECT_EQ(magFilter, GL_LINEAR);
        EXPECT_EQ(wrapS, GL_REPEAT);
        EXPECT_EQ(wrapT, GL_REPEAT);
        GLfloat anisotropy = 0;
        glGetTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, &anisotropy);
        const char *renderer = reinterpret_cast<const char *>(glGetString(GL_RENDERER));
        EXPECT_EQ(anisotropy, role == TEXTURE_HEIGHT ? 1.0f : maxAnisotropyFor(renderer))
            << role << " on " << renderer;
    }
    // The whole mipmap chain is there: a 4x4 image has a 1x1 level 2.
    glBindTexture(GL_TEXTURE_2D, names[TEXTURE_HEIGHT]);
    GLint width = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 2, GL_TEXTURE_WIDTH, &width);
    EXPECT_EQ(width, 1);
}

TEST_F(TextureLoading, UnusableImagesAreLoggedAndSkipped) {
    addImage("good", pattern(4, 4, 3));
    std::ofstream(folder / "corrupt.png") << "\x89PNG\r\n\x1a\nthis is not a PNG stream";
    std::ofstream(folder / "empty.png");
    const char *order[] = {"missing", "good", "corrupt", "empty"};

    testing::internal::CaptureStderr();
    unsigned int setNames[4][TEXTURE_ROLE_COUNT];
    for (int i = 0; i < 4; ++i) {
        glGenTextures(TEXTURE_ROLE_COUNT, setNames[i]);
        loadTexture(order[i], setNames[i], TEXTURE_COLOUR, 8.0f);
    }
    const std::string log = testing::internal::GetCapturedStderr();

    const std::vector<std::string> expected = {"Error loading missing texture",
                                               "Error loading corrupt texture",
                                               "Error loading empty texture"};
    EXPECT_EQ(logMessages(log), expected) << log;
    EXPECT_EQ(levelParameter(setNames[1][TEXTURE_COLOUR], GL_TEXTURE_WIDTH), 4);
    EXPECT_EQ(levelParameter(setNames[0][TEXTURE_COLOUR], GL_TEXTURE_WIDTH), 0);
    for (auto &set : setNames)
        glDeleteTextures(TEXTURE_ROLE_COUNT, set);
}

} // namespace
