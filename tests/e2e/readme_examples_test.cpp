// End-to-end: the README's worked examples on a fresh clone. Each script makes
// its folder and files, which are what the README says they are, and the
// README's command lines show them, the explicit ones without a word in the
// log, a folder and a zip with the line that says which file fills each role.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/image_decode.h"
#include "platform/regular_file.h"
#include "tests/e2e/harness.h"
#include "tests/jpeg_files.h"
#include "tests/zip_files.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

// ImageMagick's per-pixel expressions in material-example take a minute
// and a half on a busy machine; the wait ends when the script does.
constexpr Milliseconds SCRIPT_DEADLINE{600000};

// Runs scripts/NAME with a folder that does not exist yet; its path.
fs::path runExample(const Session &session, const std::string &name, const std::string &folder) {
    const fs::path made = fs::path(session.tempDir()) / "not" / "yet" / folder;
    const Outcome outcome = runToEnd({std::string(SOURCE_DIR) + "/scripts/" + name, made.string()},
                                     currentEnvironment(), SCRIPT_DEADLINE);
    EXPECT_EQ(outcome.status, 0) << outcome.errors;
    return made;
}

void expectShown(Session &session, const std::vector<std::string> &arguments,
                 const std::vector<std::string> &log) {
    session.startViewer({}, arguments);
    ASSERT_TRUE(session.waitForWindow()) << session.standardError();
    session.expectDrawingAndAnimating();
    EXPECT_EQ(logMessagesOf(session.standardError(), session.viewerPid()), log)
        << session.standardError();
}

TEST(ReadmeExamples, StonesExampleMakesItsFolderAndShows) {
    Session session;
    const fs::path stones = runExample(session, "stones-example", "stones");
    ASSERT_FALSE(HasFailure());
    expectShown(session,
                {(stones / "stones.png").string(), (stones / "stones_height.png").string()}, {});
}

// A material as texture sites ship it: a colour JPEG, a 16-bit displacement
// PNG, an OpenGL normal map.
TEST(ReadmeExamples, MaterialExampleIsLaidOutAsSitesShipItAndShows) {
    Session session;
    const fs::path pebbles = runExample(session, "material-example", "pebbles");
    ASSERT_FALSE(HasFailure());
    const std::string colour = (pebbles / "Pebbles_Color.jpg").string();
    const std::string displacement = (pebbles / "Pebbles_Displacement.png").string();
    const std::string normals = (pebbles / "Pebbles_NormalGL.png").string();

    const std::optional<std::string> jpeg = readRegularFile(colour, MAX_IMAGE_FILE_BYTES);
    ASSERT_TRUE(jpeg);
    EXPECT_EQ(jpeg->substr(0, 3), "\xFF\xD8\xFF") << "a JPEG";
    DecodeOptions sixteen;
    sixteen.keepSixteenBits = true;
    const DecodedImage heights = decodeImageFile(displacement, sixteen);
    ASSERT_TRUE(heights.bitmap);
    EXPECT_EQ(heights.bitmap->bitsPerSample, 16);
    EXPECT_EQ(heights.bitmap->samplesPerPixel, 1);
    const DecodedImage normalMap = decodeImageFile(normals);
    ASSERT_TRUE(normalMap.bitmap);
    EXPECT_EQ(normalMap.bitmap->samplesPerPixel, 3);

    // The README's command lines: the folder and the zip say which file
    // fills each role; the explicit one, which makes the same set, is quiet.
    const std::string roles =
        "colour " + colour + ", height " + displacement + ", normal map " + normals;
    expectShown(session, {pebbles.string()}, {"Material pebbles: " + roles});
    const fs::path zip = fs::path(session.tempDir()) / "pebbles.zip";
    std::vector<ZipMember> members;
    for (const std::string &file : {colour, displacement, normals})
        members.emplace_back("pebbles/" + fs::path(file).filename().string(),
                             *readRegularFile(file, MAX_IMAGE_FILE_BYTES));
    ASSERT_TRUE(writeBytes(zip.string(), zipOf(members)));
    expectShown(session, {zip.string()},
                {"Material pebbles: colour " + zip.string() +
                 "/pebbles/Pebbles_Color.jpg, height " + zip.string() +
                 "/pebbles/Pebbles_Displacement.png, normal map " + zip.string() +
                 "/pebbles/Pebbles_NormalGL.png"});
    expectShown(session, {colour, displacement, "--normal-map", normals}, {});
}

} // namespace
} // namespace e2e
