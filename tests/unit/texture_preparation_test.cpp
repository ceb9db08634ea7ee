// Preparing the texture images off the GL's thread: the requests, what each
// becomes, and the thread's hand-over.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/viewer_state.h"
#include "assets/normal_map.h"
#include "assets/texture_preload.h"
#include "assets/texture_preparation.h"
#include "platform/png_decode.h"
#include "platform/png_write.h"
#include "platform/resources.h"

namespace {

const std::string RESOURCES = std::string(BUILT_RESOURCES) + "/";

// Set by set, colour, detail and height, each with its set's height scale.
TEST(TexturePreparation, RequestsFollowTheLoadingOrder) {
    const std::vector<ImageRequest> requests = textureSetRequests(TextureSetList(), "/data/");
    ASSERT_EQ(requests.size(), 9u);
    // Spelled out on purpose, to check the table's order as well.
    const char *names[] = {"brick",    "brick_detail",    "brick_height",
                           "rockwall", "rockwall_detail", "rockwall_height",
                           "roots",    "roots_detail",    "roots_height"};
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(names[i]);
        EXPECT_EQ(requests[i].name, names[i]);
        EXPECT_EQ(requests[i].path, std::string("/data/") + names[i] + ".png");
        EXPECT_EQ(requests[i].role, i % 3);
        EXPECT_EQ(requests[i].heightScale, TEXTURE_SETS[i / 3].heightScale);
    }
}

// The user's set comes after the built-in ones, its files by their paths as
// given, the brick detail resource standing in for the detail file not given.
TEST(TexturePreparation, TheUsersFilesFollowTheBuiltInSets) {
    ViewerState state;
    // Name, colour, height, no detail, height scale.
    addUserTextureSet(state, {"stones", "maps/stones.png", "../stones_height.png", "", 3.0f});

    const std::vector<ImageRequest> requests = textureSetRequests(state.textureSets, "/data/");
    ASSERT_EQ(requests.size(), 12u);
    const struct {
        const char *name;
        const char *path;
    } expected[] = {{"maps/stones.png", "maps/stones.png"},
                    {"brick_detail", "/data/brick_detail.png"},
                    {"../stones_height.png", "../stones_height.png"}};
    for (int role = 0; role < TEXTURE_ROLE_COUNT; ++role) {
        const ImageRequest &request = requests[9 + role];
        SCOPED_TRACE(expected[role].name);
        EXPECT_EQ(request.name, expected[role].name);
        EXPECT_EQ(request.path, expected[role].path);
        EXPECT_EQ(request.role, role);
        EXPECT_EQ(request.heightScale, 3.0f);
    }
}

TEST(TexturePreparation, ImagesBecomeTheirRolesTexels) {
    const std::optional<Bitmap> colour = decodePngFile(RESOURCES + "brick.png");
    const std::optional<Bitmap> height = decodePngFile(RESOURCES + "roots_height.png");
    ASSERT_TRUE(colour && height);

    const PreparedImage asColour = prepareImage(
        imageRequest(RESOURCES, {ImageSource::Resource, "brick"}, TEXTURE_COLOUR, 8.0f));
    ASSERT_TRUE(asColour.texels);
    EXPECT_EQ(asColour.texels->samplesPerPixel, colour->samplesPerPixel);
    EXPECT_EQ(asColour.texels->pixels, colour->pixels);

    const PreparedImage asHeight = prepareImage(
        imageRequest(RESOURCES, {ImageSource::Resource, "roots_height"}, TEXTURE_HEIGHT, 5.0f));
    ASSERT_TRUE(asHeight.texels);
    EXPECT_EQ(asHeight.texels->pixels, buildNormalMap(*height, 5.0f)->pixels);

    const PreparedImage missing = prepareImage(
        imageRequest(RESOURCES, {ImageSource::Resource, "no_such_image"}, TEXTURE_DETAIL, 8.0f));
    EXPECT_EQ(missing.request.name, "no_such_image");
    EXPECT_FALSE(missing.texels);
}

bool sameImages(const std::vector<PreparedImage> &a, const std::vector<PreparedImage> &b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].request.path != b[i].request.path || !a[i].texels || !b[i].texels ||
            a[i].texels->pixels != b[i].texels->pixels)
            return false;
    }
    return true;
}

// The thread finds the resource folder as the loading does, and hands over
// what the loading would have made; without it, the loading makes it.
TEST(TexturePreload, TheThreadMakesWhatTheLoadingWouldHave) {
    startPreparingTextureSets();
    const std::vector<PreparedImage> threaded = takePreparedTextureSets();
    const std::vector<PreparedImage> here = takePreparedTextureSets();
    EXPECT_TRUE(sameImages(threaded, here));
    EXPECT_TRUE(sameImages(here, prepareImages(textureSetRequests(viewer.textureSets, RESOURCES))));

    // Abandoned, the thread's images are gone: the next take makes its own.
    startPreparingTextureSets();
    abandonPreparedTextureSets();
    EXPECT_TRUE(sameImages(takePreparedTextureSets(), here));
}

} // namespace
