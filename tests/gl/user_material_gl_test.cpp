// A user's material drawn as the viewer draws it, with the lights held still:
// parallax-normalmap's map given back as a ready normal map, and its
// DirectX twin, light the rows as the derived map does; a depth map draws
// as its inverted image does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/viewer_state.h"
#include "assets/texture_loader.h"
#include "assets/texture_preparation.h"
#include "platform/gl.h"
#include "platform/image_decode.h"
#include "platform/png_write.h"
#include "tests/gl/user_set_fixture.h"
#include "tests/gl/viewer_fixture.h"

namespace {

namespace fs = std::filesystem;

constexpr int SIDE = USER_SET_SIDE;

class UserMaterial : public UserSetTest {
  protected:
    void SetUp() override {
        startUserSet("user-material");
        Bitmap colour{SIDE, SIDE, 3, std::vector<unsigned char>(SIDE * SIDE * 3, 200)};
        ASSERT_TRUE(writePngFile(path("colour.png"), colour));
        load(path("colour.png"), TEXTURE_COLOUR, {});
        load("", TEXTURE_DETAIL, {});
    }
    void load(const std::string &file, TextureRole role, const HeightOptions &height) {
        const TextureImage image{file.empty() ? ImageSource::Neutral : ImageSource::File,
                                 file.c_str()};
        const PreparedImage prepared = prepareImage(imageRequest("", image, role, 30.0f, height));
        ASSERT_TRUE(prepared.texels) << prepared.log.front();
        loadTexture(viewer.gl.textureNames[0][role], viewer.gl.heightSampleTextures[0], prepared);
    }
};

TEST_F(UserMaterial, ReadyNormalMapsAndDepthMapsDrawAsTheDerivedMap) {
    ASSERT_TRUE(writePngFile(path("heights.png"), bumps(false)));
    ASSERT_TRUE(writePngFile(path("depth.png"), bumps(true)));
    load(path("heights.png"), TEXTURE_HEIGHT, {});
    const Bitmap derived = drawFrame();

    ASSERT_NO_FATAL_FAILURE(writeToolNormalMaps(path("heights.png"), path("normals.png"),
                                                path("normals_directx.png"), 30.0f));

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
