// A material as it is downloaded, drawn as the viewer draws it with the
// lights held: a zip, a folder, the files a shell's * gives, a tutorial's
// three files and a DirectX-only folder each draw the frame, to the byte,
// that the explicit command line COLOUR HEIGHT --normal-map N [--normal-y
// down] draws; and the window shows the material's roles and a failure.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/viewer_state.h"
#include "app/window.h"
#include "assets/texture_loader.h"
#include "assets/texture_preparation.h"
#include "assets/texture_set_loading.h"
#include "assets/user_material.h"
#include "platform/gl.h"
#include "platform/image_decode.h"
#include "platform/png_write.h"
#include "render/text_panel.h"
#include "tests/gl/user_set_fixture.h"
#include "tests/gl/viewer_fixture.h"
#include "tests/jpeg_files.h"
#include "tests/zip_files.h"

namespace {

namespace fs = std::filesystem;

constexpr int SIDE = USER_SET_SIDE;
constexpr float HEIGHT_SCALE = 8.0f;

// A colour gradient, different across and up, so that a set drawn
// mirrored or upside down would show.
Bitmap colours() {
    Bitmap image{SIDE, SIDE, 3, {}};
    for (int row = 0; row < SIDE; ++row)
        for (int column = 0; column < SIDE; ++column)
            image.pixels.insert(image.pixels.end(), {static_cast<unsigned char>(60 + 3 * column),
                                                     static_cast<unsigned char>(40 + 2 * row), 90});
    return image;
}

std::string readBytes(const fs::path &path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

class MaterialLayouts : public UserSetTest {
  protected:
    void SetUp() override { startUserSet("material-layouts"); }

    // Writes the material as a site ships it: a JPEG colour image, a 16-bit
    // displacement, parallax-normalmap's map of it (steeper than the set's
    // height scale makes it) as NormalGL and its green turned round as
    // NormalDX, and a roughness map of no use here.
    void writeSiteFiles() {
        fs::create_directories(path("site"));
        ASSERT_TRUE(
            writeBytes(path("site/Stone_Color.jpg"), encodeJpeg(colours(), JpegKind::Baseline)));
        ASSERT_TRUE(writePngFile(path("site/Stone_Displacement.png"), bumps(false)));
        ASSERT_NO_FATAL_FAILURE(writeToolNormalMaps(path("site/Stone_Displacement.png"),
                                                    path("site/Stone_NormalGL.png"),
                                                    path("site/Stone_NormalDX.png"), 20.0f));
        ASSERT_TRUE(writeBytes(
            path("site/Stone_Roughness.jpg"),
            encodeJpeg(Bitmap{4, 4, 1, std::vector<unsigned char>(16, 90)}, JpegKind::Baseline)));
    }

    // Loads the set into set 0's textures, as start-up does, and draws it.
    Bitmap frameOf(const UserTextureSet &user) {
        TextureSetList sets;
        sets.count = MOST_TEXTURE_SETS;
        sets.user = user;
        const TextureSet set = textureSetAt(sets, USER_TEXTURE_SET);
        const HeightOptions height = heightOptions(sets, USER_TEXTURE_SET);
        for (int role = 0; role < TEXTURE_ROLE_COUNT; ++role) {
            const PreparedImage prepared = prepareImage(imageRequest(
                "", set.images[role], static_cast<TextureRole>(role), set.heightScale, height));
            EXPECT_TRUE(prepared.texels) << prepared.log.front();
            EXPECT_EQ(prepared.windowLines, std::vector<std::string>());
            loadTexture(viewer.gl.textureNames[0][role], viewer.gl.heightSampleTextures[0],
                        prepared);
        }
        return drawFrame();
    }

    Bitmap frameOf(const std::vector<std::string> &files, const MaterialOptions &options = {}) {
        const UserMaterial material = resolveUserMaterial(files, options);
        EXPECT_TRUE(material.usable) << material.windowLine;
        return frameOf(userTextureSetOf(material, HEIGHT_SCALE));
    }

    // COLOUR HEIGHT --normal-map N [--normal-y down], as the set it always made.
    Bitmap explicitFrame(const std::string &colour, const std::string &height,
                         const std::string &normals, NormalY normalY) {
        UserTextureSet set;
        set.colourPath = colour;
        set.heightPath = height;
        set.heightScale = HEIGHT_SCALE;
        set.normalMapPath = normals;
        set.normalY = normalY;
        return frameOf(set);
    }
};

TEST_F(MaterialLayouts, EachDrawsTheFrameOfTheExplicitCommandLine) {
    ASSERT_NO_FATAL_FAILURE(writeSiteFiles());
    std::vector<ZipMember> members{ZipMember("Stone_1K-JPG/", "")};
    std::vector<std::string> starred;
    for (const fs::directory_entry &file : fs::directory_iterator(path("site"))) {
        members.emplace_back("Stone_1K-JPG/" + file.path().filename().string(),
                             readBytes(file.path()));
        starred.push_back(file.path().string());
    }
    std::sort(starred.begin(), starred.end());
    ASSERT_TRUE(writeBytes(path("Stone_1K-JPG.zip"), zipOf(members)));
    fs::create_directories(path("dx"));
    for (const char *name : {"Stone_Color.jpg", "Stone_Displacement.png", "Stone_NormalDX.png"})
        fs::copy_file(path(std::string("site/") + name), path(std::string("dx/") + name));
    fs::copy_file(path("site/Stone_Color.jpg"), path("bricks2.jpg"));
    fs::copy_file(path("site/Stone_Displacement.png"), path("bricks2_disp.png"));
    fs::copy_file(path("site/Stone_NormalGL.png"), path("bricks2_normal.png"));

    const Bitmap expected =
        explicitFrame(path("site/Stone_Color.jpg"), path("site/Stone_Displacement.png"),
                      path("site/Stone_NormalGL.png"), NormalY::Up);
    // The DirectX map read with y down is the same map.
    EXPECT_EQ(explicitFrame(path("site/Stone_Color.jpg"), path("site/Stone_Displacement.png"),
                            path("site/Stone_NormalDX.png"), NormalY::Down)
                  .pixels,
              expected.pixels);
    // Without the normal map the frame differs: the layouts must bring it.
    EXPECT_NE(explicitFrame(path("site/Stone_Color.jpg"), path("site/Stone_Displacement.png"), "",
                            NormalY::Up)
                  .pixels,
              expected.pixels);
    const struct {
        const char *layout;
        std::vector<std::string> files;
    } cases[] = {
        {"the zip", {path("Stone_1K-JPG.zip")}},
        {"the folder", {path("site")}},
        {"the files by *", starred},
        {"the three files in tutorial order",
         {path("bricks2.jpg"), path("bricks2_disp.png"), path("bricks2_normal.png")}},
        {"a DirectX-only folder", {path("dx")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.layout);
        const Bitmap frame = frameOf(c.files);
        EXPECT_EQ(frame.pixels, expected.pixels)
            << saveForInspection(frame, "material_layout") << " against "
            << saveForInspection(expected, "material_layout_expected");
    }
}

// The lines at the bottom-left corner are the material's roles and why its
// colour image failed, as if shown directly; nothing else differs.
TEST_F(MaterialLayouts, TheWindowShowsTheRolesAndAFailure) {
    ASSERT_NO_FATAL_FAILURE(writeSiteFiles());
    std::string colour = readBytes(path("site/Stone_Color.jpg"));
    colour.resize(colour.size() / 2);
    fs::create_directories(path("cut"));
    ASSERT_TRUE(writeBytes(path("cut/Stone_Color.jpg"), colour));
    fs::copy_file(path("site/Stone_Displacement.png"), path("cut/Stone_Displacement.png"));

    const UserMaterial material = resolveUserMaterial({path("cut")}, {});
    ASSERT_TRUE(material.usable) << material.windowLine;
    EXPECT_EQ(material.windowLine, "cut: colour Stone_Color.jpg, height Stone_Displacement.png");
    showInWindow(viewer.messages, material.windowLine);
    addUserTextureSet(viewer, userTextureSetOf(material, HEIGHT_SCALE));
    viewer.settings.textureSet = 0; // the frame stays brick's: only the lines differ
    // As at start-up: the failure goes to the window.
    startLoadingTextureSets(viewer.gl, viewer.loading, viewer.messages, viewer.textureSets);
    const Bitmap shown = drawFrame();
    const std::vector<std::string> lines{material.windowLine,
                                         path("cut/Stone_Color.jpg") + ": truncated or corrupt"};
    viewer.messages = WindowMessages();
    const Bitmap plain = drawFrame();
    for (const std::string &line : lines)
        showInWindow(viewer.messages, line);
    EXPECT_EQ(shown.pixels, drawFrame().pixels) << saveForInspection(shown, "window_messages");

    // Only the panel differs from the frame without lines.
    const PanelSize size = textPanelSize(lines);
    const int top = WINDOW_HEIGHT - HELP_MARGIN - size.height;
    int differing = 0, outside = 0;
    for (int row = 0; row < WINDOW_HEIGHT; ++row)
        for (int column = 0; column < WINDOW_WIDTH; ++column) {
            const std::size_t at = (static_cast<std::size_t>(row) * WINDOW_WIDTH + column) * 3;
            if (!std::equal(&shown.pixels[at], &shown.pixels[at] + 3, &plain.pixels[at]))
                ++(row >= top && row < top + size.height && column >= HELP_MARGIN &&
                           column < HELP_MARGIN + size.width
                       ? differing
                       : outside);
        }
    EXPECT_GT(differing, 500);
    EXPECT_EQ(outside, 0);
}

} // namespace
