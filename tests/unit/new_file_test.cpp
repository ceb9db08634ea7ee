// Writing under the first free name or in place of a file, and the screenshot's name.
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/new_file.h"
#include "render/screenshot.h"

namespace {

namespace fs = std::filesystem;

class NewFileTest : public testing::Test {
  protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("new-file-" + std::to_string(getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    static bool writeText(const std::string &path, const std::string &text) {
        std::ofstream file(path);
        file << text;
        return static_cast<bool>(file);
    }
    static std::string contents(const fs::path &path) {
        std::ifstream file(path);
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }
    // The names in the folder, sorted.
    std::vector<std::string> names() const {
        std::vector<std::string> found;
        for (const auto &entry : fs::directory_iterator(folder))
            found.push_back(entry.path().filename().string());
        std::sort(found.begin(), found.end());
        return found;
    }

    fs::path folder;
};

TEST_F(NewFileTest, TakenNamesGetTheNextSuffixAndAreNeverReplaced) {
    const std::string stem = (folder / "shot").string();
    const auto save = [&](const std::string &text) {
        return writeNewFile(stem, ".png",
                            [&](const std::string &path) { return writeText(path, text); });
    };
    EXPECT_EQ(save("first").path, stem + ".png");
    EXPECT_EQ(save("second").path, stem + "-2.png");
    writeText(stem + "-3.png", "someone else's");
    EXPECT_EQ(save("fourth").path, stem + "-4.png");

    EXPECT_EQ(contents(stem + ".png"), "first");
    EXPECT_EQ(contents(stem + "-2.png"), "second");
    EXPECT_EQ(contents(stem + "-3.png"), "someone else's");
    EXPECT_EQ(contents(stem + "-4.png"), "fourth");
    // No temporary file is left behind.
    EXPECT_EQ(names(),
              (std::vector<std::string>{"shot-2.png", "shot-3.png", "shot-4.png", "shot.png"}));
}

TEST_F(NewFileTest, FailuresSayWhyAndLeaveNothingBehind) {
    // The writer sees the temporary file, not the final name.
    std::string written;
    const NewFile refused =
        writeNewFile((folder / "shot").string(), ".png", [&](const std::string &path) {
            written = path;
            return false;
        });
    EXPECT_EQ(refused.path, "");
    EXPECT_FALSE(refused.error.empty());
    EXPECT_EQ(fs::path(written).parent_path(), folder);
    EXPECT_NE(fs::path(written).filename(), "shot.png");
    EXPECT_TRUE(names().empty());

    const NewFile nowhere = writeNewFile((folder / "missing" / "shot").string(), ".png",
                                         [](const std::string &) { return true; });
    EXPECT_EQ(nowhere.path, "");
    EXPECT_EQ(nowhere.error, "No such file or directory");
    EXPECT_TRUE(names().empty());
}

TEST_F(NewFileTest, ReplacingTakesThePlaceOfTheFileOnlyOnceItIsWhole) {
    const std::string path = (folder / "out.png").string();
    // Writes text into the temporary file; until the rename, path keeps what it held.
    const auto replace = [&](const std::string &text, bool succeeds, const std::string &before) {
        return replaceFile(path, [&](const std::string &temporary) {
            EXPECT_EQ(fs::path(temporary).parent_path(), folder);
            EXPECT_NE(temporary, path);
            EXPECT_EQ(contents(path), before);
            return writeText(temporary, text) && succeeds;
        });
    };
    EXPECT_EQ(replace("first", true, ""), "");
    EXPECT_EQ(replace("second", true, "first"), "");
    EXPECT_EQ(contents(path), "second");

    EXPECT_EQ(replace("half of the th", false, "second"), "cannot write the file");
    EXPECT_EQ(contents(path), "second");
    EXPECT_EQ(names(), std::vector<std::string>{"out.png"});

    EXPECT_EQ(replaceFile((folder / "missing" / "out.png").string(),
                          [](const std::string &) { return true; }),
              "No such file or directory");
    EXPECT_EQ(names(), std::vector<std::string>{"out.png"});
}

TEST(ScreenshotName, IsTheDateAndTimeWithLeadingZeros) {
    std::tm time{};
    time.tm_year = 2024 - 1900;
    time.tm_mon = 2; // March
    time.tm_mday = 5;
    time.tm_hour = 7;
    time.tm_min = 8;
    time.tm_sec = 9;
    EXPECT_EQ(screenshotStem(time), "parallax-viewer-20240305-070809");
}

} // namespace
