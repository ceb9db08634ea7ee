// The texture sets the viewer shows: the built-in table and the user's set.
#include <gtest/gtest.h>

#include <string>

#include "app/viewer_state.h"

namespace {

// Without the user's set the viewer shows the three built-in sets as it
// always has, all of them resources, from brick on.
TEST(TextureSets, WithoutTheUsersSetTheBuiltInSetsAreAllThereIs) {
    const ViewerState state;
    EXPECT_EQ(state.settings.textureSet, 0);
    EXPECT_EQ(state.textureSets.count, 3);
    for (int set = 0; set < state.textureSets.count; ++set) {
        const TextureSet shown = textureSetAt(state.textureSets, set);
        EXPECT_STREQ(shown.name, TEXTURE_SETS[set].name);
        for (const TextureImage &image : shown.images)
            EXPECT_EQ(image.source, ImageSource::Resource) << image.name;
    }
}

// The user's images are files named by their paths; without a detail image
// the set has brick's, with brick's detail scale.
TEST(TextureSets, TheUsersSetIsItsFilesWithANeutralDetailWhenItHasNone) {
    ViewerState state;
    UserTextureSet user;
    user.name = "stone";
    user.colourPath = "maps/stone.png";
    user.heightPath = "maps/stone_height.png";
    user.heightScale = 2.5f;
    addUserTextureSet(state, user);
    EXPECT_EQ(state.settings.textureSet, USER_TEXTURE_SET);
    EXPECT_EQ(state.textureSets.count, 4);

    const TextureSet shown = textureSetAt(state.textureSets, USER_TEXTURE_SET);
    const TextureSet &brick = TEXTURE_SETS[0];
    EXPECT_STREQ(shown.name, "stone");
    EXPECT_EQ(shown.images[TEXTURE_COLOUR].source, ImageSource::File);
    EXPECT_STREQ(shown.images[TEXTURE_COLOUR].name, "maps/stone.png");
    EXPECT_EQ(shown.images[TEXTURE_HEIGHT].source, ImageSource::File);
    EXPECT_STREQ(shown.images[TEXTURE_HEIGHT].name, "maps/stone_height.png");
    EXPECT_EQ(shown.images[TEXTURE_DETAIL].source, ImageSource::Neutral);
    EXPECT_EQ(shown.detailScale, brick.detailScale);
    EXPECT_EQ(shown.heightScale, 2.5f);

    state.textureSets.user.detailPath = "maps/grain.png";
    const TextureSet withDetail = textureSetAt(state.textureSets, USER_TEXTURE_SET);
    EXPECT_EQ(withDetail.images[TEXTURE_DETAIL].source, ImageSource::File);
    EXPECT_STREQ(withDetail.images[TEXTURE_DETAIL].name, "maps/grain.png");
}

} // namespace
