// A gl test of the user's images: set 0's textures lent to them, a temporary
// folder for their files, the lights held; and heights to draw them with.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "assets/texture_sets.h"
#include "platform/bitmap.h"

class UserSetTest : public testing::Test {
  protected:
    // Starts the viewer once, resets its inputs, holds the lights and gives
    // set 0 fresh textures (its height samples among them); folderName names
    // the temporary folder.
    void startUserSet(const std::string &folderName);
    // Gives set 0 its own textures back, and removes the folder.
    void TearDown() override;

    std::string path(const std::string &name) const { return (folder / name).string(); }

    std::filesystem::path folder;
    unsigned int saved[TEXTURE_ROLE_COUNT] = {};
    unsigned int savedHeightSamples = 0;
};

constexpr int USER_SET_SIDE = 64;

// Writes parallax-normalmap's map of the height image at heights to
// normalMap at the given scale (an OpenGL map), and the same with its green
// turned round (its DirectX twin) to directX; fails the test when it cannot.
void writeToolNormalMaps(const std::string &heights, const std::string &normalMap,
                         const std::string &directX, float scale);

// Round bumps in 16-bit heights, two across and two up, USER_SET_SIDE
// square; a depth map's are the same inverted.
Bitmap bumps(bool depth);
