// A user's material drawn as the viewer draws it, with the lights held still:
// parallax-normalmap's map given back as a ready normal map, and its
// DirectX twin, light the rows as the derived map does; a depth map draws
// as its inverted image does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "app/viewer_state.h"
#include "assets/texture_loader.h"
#include "assets/texture_preparation.h"
#include "platform/gl.h"
#include "platform/image_decode.h"
#include "platform/png_write.h"
#include "tests/gl/viewer_fixture.h"

namespace {

namespace fs = std::filesystem;

constexpr int SIDE = 64;

// Round bumps in 16-bit heights, two across and two up.
Bitmap bumps(bool depth) {
    Bitmap image{SIDE, SIDE, 1, {}, 16};
    for (int row = 0; row < SIDE; ++row)
        for (int column = 0; column < SIDE; ++column) {
            const double x = std::sin(column * 2 * M_PI / 32), y = std::sin(row * 2 * M_PI / 32);
            auto height = static_cast<std::uint16_t>(32767.5 + 30000.0 * x * y);
            if (depth)
                height = static_cast<std::uint16_t>(65535 - height);
            const auto *bytes = reinterpret_cast<const unsigned char *>(&height);
            image.pixels.insert(image.pixels.end(), bytes, bytes + 2);
        }
    return image;
}

class UserMaterial : public testing::Test {
  protected:
    void SetUp() override {
        ensureViewerStarted();
        resetViewerInputs();
        holdLights(1.0f, 2.5f);
        folder = fs::temp_directory_path() / ("user-material-" + std::to_string(getpid()));
        fs::create_directories(folder);
        std::copy_n(viewer.gl.textureNames[0], TEXTURE_ROLE_COUNT, saved);
        glGenTextures(TEXTURE_ROLE_COUNT, viewer.gl.textureNames[0]);
        Bitmap colour{SIDE, SIDE, 3, std::vector<unsigned char>(SIDE * SIDE * 3, 200)};
        ASSERT_TRUE(writePngFile(path("colour.png"), colour));
        load(path("colour.png"), TEXTURE_COLOUR, {});
        load("", TEXTURE_DETAIL, {});
    }
    void TearDown() override {
        glDeleteTextures(TEXTURE_ROLE_COUNT, viewer.gl.textureNames[0]);
        std::copy_n(saved, TEXTURE_ROLE_COUNT, viewer.gl.textureNames[0]);
        resetViewerInputs();
        fs::remove_all(folder);
    }

    std::string path(const std::string &name) const { return (folder / name).string(); }

    void load(const std::string &file, TextureRole role, const HeightOptions &height) {
        const TextureImage image{file.empty() ? ImageSource::Neutral : ImageSource::File,
                                 file.c_str()};
        const PreparedImage prepared = prepareImage(imageRequest("", image, role, 30.0f, height));
        ASSERT_TRUE(prepared.texels) << prepared.log.front();
        loadTexture(viewer.gl.textureNames[0][role], prepared);
    }

    fs::path folder;
    unsigned int saved[TEXTURE_ROLE_COUNT] = {};
};

TEST_F(UserMaterial, ReadyNormalMapsAndDepthMapsDrawAsTheDerivedMap) {
    ASSERT_TRUE(writePngFile(path("heights.png"), bumps(false)));
    ASSERT_TRUE(writePngFile(path("depth.png"), bumps(true)));
    load(path("heights.png"), TEXTURE_HEIGHT, {});
    const Bitmap derived = drawFrame();

    const std::string command = std::string("\"") + NORMALMAP_EXECUTABLE + "\" \"" +
                                path("heights.png") + "\" \"" + path("normals.png") +
                                "\" --scale 30";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    DecodedImage normals = decodeImageFile(path("normals.png"));
    ASSERT_TRUE(normals.bitmap);
    for (std::size_t texel = 0; texel < normals.bitmap->pixels.size(); texel += 4)
        normals.bitmap->pixels[texel + 1] =
            static_cast<unsigned char>(255 - normals.bitmap->pixels[texel + 1]);
    ASSERT_TRUE(writePngFile(path("normals_directx.png"), *normals.bitmap));

    const std::string ready = path("normals.png"), directX = path("normals_directx.png");
    const struct {
        const char *name;
        std::string file;
        HeightOptions options;
    } cases[] = {
        {"the tool's map", path("heights.png"), {false, false, ready.c_str(), NormalY::Up}},
        {"its DirectX twin", path("heights.png"), {false, false, directX.c_str(), NormalY::Down}},
        {"the depth map", path("depth.png"), {false, true, "", NormalY::Up}},
    };
    // The depth map taken as heights is the relief inside out: the rows see it.
    load(path("depth.png"), TEXTURE_HEIGHT, {});
    EXPECT_NE(drawFrame().pixels, derived.pixels);

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        load(c.file, TEXTURE_HEIGHT, c.options);
        const Bitmap frame = drawFrame();
        // The whole frame, rows 2 and 4 with them, to the byte.
        EXPECT_EQ(frame.pixels, derived.pixels)
            << saveForInspection(frame, "user_material") << " against "
            << saveForInspection(derived, "user_material_derived");
    }
}

} // namespace
