// The gl tests' fixture for the user's images.
#include "tests/gl/user_set_fixture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include <unistd.h>

#include "app/viewer_state.h"
#include "platform/gl.h"
#include "platform/image_decode.h"
#include "platform/png_write.h"
#include "tests/gl/viewer_fixture.h"

void UserSetTest::startUserSet(const std::string &folderName) {
    ensureViewerStarted();
    resetViewerInputs();
    holdLights(1.0f, 2.5f);
    folder = std::filesystem::temp_directory_path() / (folderName + "-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    std::copy_n(viewer.gl.textureNames[0], TEXTURE_ROLE_COUNT, saved);
    savedHeightSamples = viewer.gl.heightSampleTextures[0];
    glGenTextures(TEXTURE_ROLE_COUNT, viewer.gl.textureNames[0]);
    glGenTextures(1, &viewer.gl.heightSampleTextures[0]);
}

void UserSetTest::TearDown() {
    glDeleteTextures(TEXTURE_ROLE_COUNT, viewer.gl.textureNames[0]);
    glDeleteTextures(1, &viewer.gl.heightSampleTextures[0]);
    std::copy_n(saved, TEXTURE_ROLE_COUNT, viewer.gl.textureNames[0]);
    viewer.gl.heightSampleTextures[0] = savedHeightSamples;
    resetViewerInputs();
    std::filesystem::remove_all(folder);
}

void writeToolNormalMaps(const std::string &heights, const std::string &normalMap,
                         const std::string &directX, float scale) {
    const std::string command = std::string("\"") + NORMALMAP_EXECUTABLE + "\" \"" + heights +
                                "\" \"" + normalMap + "\" --scale " + std::to_string(scale);
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    DecodedImage normals = decodeImageFile(normalMap);
    ASSERT_TRUE(normals.bitmap);
    for (std::size_t texel = 0; texel < normals.bitmap->pixels.size(); texel += 4)
        normals.bitmap->pixels[texel + 1] =
            static_cast<unsigned char>(255 - normals.bitmap->pixels[texel + 1]);
    ASSERT_TRUE(writePngFile(directX, *normals.bitmap));
}

Bitmap bumps(bool depth) {
    constexpr int SIDE = USER_SET_SIDE;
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
