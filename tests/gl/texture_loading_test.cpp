// Loading images into textures: formats, row alignment, normal maps, failures.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "app/init_gl.h"
#include "app/viewer_state.h"
#include "assets/anisotropy.h"
#include "assets/cone_texture.h"
#include "assets/flip_rows.h"
#include "assets/height_field.h"
#include "assets/normal_map.h"
#include "assets/texture_loader.h"
#include "platform/gl.h"
#include "platform/image_decode.h"
#include "platform/png_write.h"
#include "platform/resources.h"
#include "tests/gl/gl_context.h"
#include "tests/log_lines.h"
#include "tests/temporary_resource_folder.h"

namespace fs = std::filesystem;

namespace {

// One image of a set, a resource or a file, prepared and loaded as start-up
// loads it into setNames[role] (and a height image's height samples into
// heightSamples).
void loadSetImage(const TextureImage &image, const unsigned int setNames[TEXTURE_ROLE_COUNT],
                  TextureRole role, float heightScale, unsigned int heightSamples = 0) {
    loadTexture(setNames[role], heightSamples,
                prepareImage(imageRequest(resourceFolder(), image, role, heightScale)));
}

Bitmap pattern(int width, int height, int samples) {
    Bitmap b{width, height, samples, {}};
    for (int i = 0; i < width * height * samples; ++i)
        b.pixels.push_back(static_cast<unsigned char>(i * 53 + 17));
    return b;
}

TextureImage resource(const char *name) {
    return {ImageSource::Resource, name};
}

// Level 0 of a texture read back in the given format.
std::vector<unsigned char> levelZero(unsigned int name, GLenum format, int bytes) {
    glBindTexture(GL_TEXTURE_2D, name);
    std::vector<unsigned char> texels(bytes);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, format, GL_UNSIGNED_BYTE, texels.data());
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    return texels;
}

GLint levelParameter(unsigned int name, GLenum parameter) {
    glBindTexture(GL_TEXTURE_2D, name);
    GLint value = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, parameter, &value);
    return value;
}

class TextureLoading : public testing::Test {
  protected:
    void SetUp() override {
        ensureGLWindow();
        glGenTextures(TEXTURE_ROLE_COUNT, names);
        glGenTextures(1, &heightSamples);
    }
    void TearDown() override {
        glDeleteTextures(TEXTURE_ROLE_COUNT, names);
        glDeleteTextures(1, &heightSamples);
    }

    void addImage(const std::string &name, const Bitmap &bitmap) {
        ASSERT_TRUE(writePngFile((folder / (name + ".png")).string(), bitmap));
    }

    const TemporaryResourceFolder resources{"textures"};
    const fs::path &folder = resources.path();
    unsigned int names[TEXTURE_ROLE_COUNT] = {};
    unsigned int heightSamples = 0;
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
        loadSetImage(resource(c.name), names, TEXTURE_COLOUR, 8.0f);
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

// A height image becomes its normal map, and its height samples every level
// of its heights with their cones, filtered within one level.
TEST_F(TextureLoading, HeightImagesBecomeNormalMapsAndHeightSamples) {
    for (int samples : {1, 3}) {
        SCOPED_TRACE(samples);
        const Bitmap height = pattern(8, 4, samples);
        addImage("height", height);
        loadSetImage(resource("height"), names, TEXTURE_HEIGHT, 8.0f, heightSamples);
        EXPECT_EQ(levelParameter(names[TEXTURE_HEIGHT], GL_TEXTURE_INTERNAL_FORMAT), GL_RGBA);
        EXPECT_EQ(levelZero(names[TEXTURE_HEIGHT], GL_RGBA, 8 * 4 * 4),
                  computeNormalMapTexels(height.pixels.data(), samples, 8, 4, 8.0f));
        const std::vector<Bitmap> levels =
            *buildConeLevels(*heightFieldOf(height, HeightFrom::FirstSample));
        glBindTexture(GL_TEXTURE_2D, heightSamples);
        for (std::size_t level = 0; level < levels.size(); ++level) {
            std::vector<unsigned char> texels(levels[level].pixels.size());
            glPixelStorei(GL_PACK_ALIGNMENT, 1);
            glGetTexImage(GL_TEXTURE_2D, static_cast<GLint>(level), GL_LUMINANCE_ALPHA,
                          GL_UNSIGNED_BYTE, texels.data());
            glPixelStorei(GL_PACK_ALIGNMENT, 4);
            EXPECT_EQ(texels, levels[level].pixels) << "level " << level;
        }
        EXPECT_EQ(levels.back().width * levels.back().height, 1);
        GLint minFilter = 0;
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
        EXPECT_EQ(minFilter, GL_LINEAR_MIPMAP_NEAREST);
    }
}

TEST_F(TextureLoading, SamplingParametersByRole) {
    addImage("colour", pattern(4, 4, 3));
    addImage("height", pattern(4, 4, 1));
    loadSetImage(resource("colour"), names, TEXTURE_DETAIL, 8.0f);
    loadSetImage(resource("height"), names, TEXTURE_HEIGHT, 8.0f);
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
        loadSetImage(resource(order[i]), setNames[i], TEXTURE_COLOUR, 8.0f);
    }
    const std::string log = testing::internal::GetCapturedStderr();

    // The usual line, then the reason with the file's path.
    const std::string at = folder.string() + "/";
    const std::vector<std::string> expected = {
        "Error loading missing texture", at + "missing.png: not found",
        "Error loading corrupt texture", at + "corrupt.png: truncated or corrupt",
        "Error loading empty texture",   at + "empty.png: not a PNG or JPEG image"};
    EXPECT_EQ(logMessages(log), expected) << log;
    EXPECT_EQ(levelParameter(setNames[1][TEXTURE_COLOUR], GL_TEXTURE_WIDTH), 4);
    EXPECT_EQ(levelParameter(setNames[0][TEXTURE_COLOUR], GL_TEXTURE_WIDTH), 0);
    for (auto &set : setNames)
        glDeleteTextures(TEXTURE_ROLE_COUNT, set);
}

// A user's image is a file named by its path, never a resource: a name that
// is only a resource's is not found, and the log names the path as given.
TEST_F(TextureLoading, FileImagesAreReadFromTheirPathAndLoggedByIt) {
    addImage("colour", pattern(5, 3, 3));
    const std::string path = (folder / "colour.png").string();
    const std::string missing = (folder / "missing.png").string();

    testing::internal::CaptureStderr();
    loadSetImage({ImageSource::File, path.c_str()}, names, TEXTURE_COLOUR, 8.0f);
    loadSetImage({ImageSource::File, "colour"}, names, TEXTURE_DETAIL, 8.0f);
    loadSetImage({ImageSource::File, missing.c_str()}, names, TEXTURE_HEIGHT, 8.0f);
    const std::string log = testing::internal::GetCapturedStderr();

    // GLU scales the 5 x 3 image to powers of two before uploading it.
    EXPECT_GT(levelParameter(names[TEXTURE_COLOUR], GL_TEXTURE_WIDTH), 0);
    EXPECT_EQ(levelParameter(names[TEXTURE_DETAIL], GL_TEXTURE_WIDTH), 0);
    EXPECT_EQ(logMessages(log),
              (std::vector<std::string>{"Error loading colour texture", "colour: not found",
                                        "Error loading " + missing + " texture",
                                        missing + ": not found"}))
        << log;
}

std::string runTool(const std::vector<std::string> &arguments) {
    std::string command = std::string("\"") + NORMALMAP_EXECUTABLE + "\"";
    for (const std::string &argument : arguments)
        command += " \"" + argument + "\"";
    return command;
}

// parallax-normalmap writes what the viewer uploads for the same image as a
// user's file, in the file's row order; given back as a ready normal map
// (and, with its green turned over, as a DirectX one), it gives exactly the
// texels the viewer derives itself. Both sides are powers of two, so GLU
// uploads the texels unscaled.
TEST_F(TextureLoading, NormalMapToolWritesWhatTheLoaderUploadsAndReadsBack) {
    addImage("height", pattern(16, 8, 3));
    const std::string height = (folder / "height.png").string();
    const std::string written = (folder / "normals.png").string();
    const std::string command = runTool({height, written, "--scale", "3"});
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const DecodedImage decoded = decodeImageFile(written);
    ASSERT_TRUE(decoded.bitmap.has_value());
    const Bitmap *normals = &*decoded.bitmap;

    const TextureImage file{ImageSource::File, height.c_str()};
    loadSetImage(file, names, TEXTURE_HEIGHT, 3.0f);
    const std::vector<unsigned char> derived =
        levelZero(names[TEXTURE_HEIGHT], GL_RGBA, 16 * 8 * 4);
    Bitmap upright = *normals;
    flipRows(upright);
    EXPECT_EQ(derived, upright.pixels);

    Bitmap greenTurned = *normals;
    for (std::size_t texel = 0; texel < greenTurned.pixels.size(); texel += 4)
        greenTurned.pixels[texel + 1] =
            static_cast<unsigned char>(255 - greenTurned.pixels[texel + 1]);
    const std::string directX = (folder / "normals_dx.png").string();
    ASSERT_TRUE(writePngFile(directX, greenTurned));
    for (const auto &[map, y] :
         {std::pair{written, NormalY::Up}, std::pair{directX, NormalY::Down}}) {
        SCOPED_TRACE(map);
        HeightOptions ready;
        ready.normalMapPath = map.c_str();
        ready.normalY = y;
        loadTexture(names[TEXTURE_HEIGHT], heightSamples,
                    prepareImage(imageRequest("", file, TEXTURE_HEIGHT, 3.0f, ready)));
        EXPECT_EQ(levelZero(names[TEXTURE_HEIGHT], GL_RGBA, 16 * 8 * 4), derived);
    }
}

// At start-up the user's files fill the set after the built-in ones: the
// height image, upright, becomes a normal map with the user's scale, and a
// mid-grey pixel stands in for the detail image not given. The real
// resources load as always.
TEST(UserTextureSetStartUp, FillsTheFourthSetFromTheFilesWithItsHeightScale) {
    ensureGLWindow();
    const fs::path files = fs::temp_directory_path() / ("user-set-" + std::to_string(getpid()));
    fs::create_directories(files);
    const Bitmap heights = pattern(8, 4, 1);
    ASSERT_TRUE(writePngFile((files / "colour.png").string(), pattern(6, 5, 3)));
    ASSERT_TRUE(writePngFile((files / "height.png").string(), heights));
    UserTextureSet set;
    set.name = "colour";
    set.colourPath = (files / "colour.png").string();
    set.heightPath = (files / "height.png").string();
    set.heightScale = 3.0f;

    const ViewerState before = viewer;
    viewer = ViewerState();
    addUserTextureSet(viewer, set);
    testing::internal::CaptureStderr();
    initGL();
    const std::string log = testing::internal::GetCapturedStderr();
    const ViewerState started = viewer;
    viewer = before;
    fs::remove_all(files);

    EXPECT_EQ(logMessages(log), std::vector<std::string>()) << log;
    const unsigned int *user = started.gl.textureNames[USER_TEXTURE_SET];
    EXPECT_GT(levelParameter(user[TEXTURE_COLOUR], GL_TEXTURE_WIDTH), 0);
    Bitmap upright = heights;
    flipRows(upright);
    EXPECT_EQ(levelZero(user[TEXTURE_HEIGHT], GL_RGBA, 8 * 4 * 4),
              computeNormalMapTexels(upright.pixels.data(), 1, 8, 4, 3.0f));
    // The height samples hold the same upright heights beside their cones.
    const std::vector<unsigned char> samples =
        levelZero(started.gl.heightSampleTextures[USER_TEXTURE_SET], GL_LUMINANCE_ALPHA, 8 * 4 * 2);
    for (int texel = 0; texel < 8 * 4; ++texel)
        EXPECT_EQ(samples[2 * texel + 1], upright.pixels[texel]) << texel;
    EXPECT_EQ(levelParameter(user[TEXTURE_DETAIL], GL_TEXTURE_WIDTH), 1);
    EXPECT_EQ(levelZero(user[TEXTURE_DETAIL], GL_LUMINANCE, 1), std::vector<unsigned char>{128});
    EXPECT_EQ(started.loading.imagesPending[USER_TEXTURE_SET], 0);
}

} // namespace
