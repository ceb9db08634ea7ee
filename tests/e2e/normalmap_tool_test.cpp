// End-to-end: parallax-normalmap writes the texels the viewer computes, and
// refuses what it cannot do with one line and its status, leaving nothing behind.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "assets/height_scale.h"
#include "assets/normal_map.h"
#include "platform/image_decode.h"
#include "platform/png_write.h"
#include "tests/e2e/process.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

constexpr Milliseconds TOOL_DEADLINE{20000};

// A width x height RGB image whose first sample, the height, holds a ridge
// along the middle column; the other samples vary and must not matter.
Bitmap ridgeHeights(int width, int height) {
    Bitmap image{width, height, 3, {}};
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            const int distance = std::abs(column - width / 2);
            image.pixels.push_back(static_cast<unsigned char>(std::max(0, 250 - 40 * distance)));
            image.pixels.push_back(static_cast<unsigned char>(row * 7 + column));
            image.pixels.push_back(static_cast<unsigned char>(row * column));
        }
    }
    return image;
}

// Heights that compress badly, for a file that takes some room.
Bitmap noiseHeights(int side) {
    Bitmap image{side, side, 1, {}};
    unsigned int state = 12345;
    for (int i = 0; i < side * side; ++i) {
        state = state * 1103515245u + 12345u;
        image.pixels.push_back(static_cast<unsigned char>(state >> 23));
    }
    return image;
}

std::string contents(const fs::path &path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Every name in folder with its contents ("<folder>" for a folder, "<other>"
// for anything else that is no regular file).
std::map<std::string, std::string> listing(const fs::path &folder) {
    std::map<std::string, std::string> files;
    for (const fs::directory_entry &entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        files[name] = entry.is_directory()      ? "<folder>"
                      : entry.is_regular_file() ? contents(entry.path())
                                                : "<other>";
    }
    return files;
}

// A temporary folder of its own for each case, the tool's working directory.
class NormalMapTool : public testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "parallax-normalmap-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    void TearDown() override { fs::remove_all(folder); }

    Outcome run(const std::vector<std::string> &arguments,
                const std::vector<std::string> &wrapper = {}) const {
        std::vector<std::string> command = wrapper;
        command.push_back(NORMALMAP_EXECUTABLE);
        command.insert(command.end(), arguments.begin(), arguments.end());
        return runToEnd(command, currentEnvironment(), TOOL_DEADLINE, folder.string());
    }

    fs::path folder;
};

TEST_F(NormalMapTool, WritesTheTexelsTheViewerComputesAtTheImagesOwnSize) {
    // Neither side a power of two: the map keeps the image's size.
    const Bitmap heights = ridgeHeights(37, 23);
    ASSERT_TRUE(writePngFile((folder / "height.png").string(), heights));
    const struct {
        std::vector<std::string> scaleArguments;
        float scale;
    } cases[] = {{{}, BUILT_IN_HEIGHT_SCALE}, {{"--scale", "2.5"}, 2.5f}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.scale);
        std::vector<std::string> arguments{"height.png", "normals.png"};
        arguments.insert(arguments.end(), c.scaleArguments.begin(), c.scaleArguments.end());
        const Outcome outcome = run(arguments);
        EXPECT_EQ(outcome.status, 0);
        EXPECT_EQ(outcome.errors, "");
        EXPECT_EQ(outcome.output, "");

        const std::optional<Bitmap> normals =
            decodeImageFile((folder / "normals.png").string()).bitmap;
        ASSERT_TRUE(normals.has_value());
        EXPECT_EQ(normals->width, 37);
        EXPECT_EQ(normals->height, 23);
        EXPECT_EQ(normals->samplesPerPixel, 4);
        EXPECT_EQ(normals->pixels,
                  computeNormalMapTexels(heights.pixels.data(), 3, 37, 23, c.scale));
        EXPECT_EQ(fs::status(folder / "normals.png").permissions(),
                  fs::status(folder / "height.png").permissions())
            << "made like any new file";
    }
    EXPECT_EQ(listing(folder).size(), 2u) << "no temporary file left";
}

struct FailureRow {
    const char *name;
    std::function<void(const fs::path &folder)> prepare;
    std::vector<std::string> arguments;
    int status;
    std::string error; // the line after "parallax-normalmap: "
    bool limitFileSize = false;
};

void PrintTo(const FailureRow &row, std::ostream *out) {
    *out << row.name;
}

void writeRidge(const fs::path &folder) {
    ASSERT_TRUE(writePngFile((folder / "height.png").string(), ridgeHeights(37, 23)));
}

const std::string HINT = " (try parallax-normalmap --help)";
const std::string NOT_DECODED = "not a whole PNG image of at most 8192 x 8192 pixels";

const FailureRow FAILURES[] = {
    {"MissingOutput", writeRidge, {"height.png"}, 2, "missing OUT.png" + HINT},
    {"BadScale",
     writeRidge,
     {"height.png", "out.png", "--scale", "nan"},
     2,
     "height scale 'nan' is not a number above 0 and at most 1000" + HINT},
    {"UnknownOption",
     writeRidge,
     {"height.png", "out.png", "-s", "2"},
     2,
     "unknown option '-s'" + HINT},
    {"MissingInput",
     [](const fs::path &) {},
     {"missing.png", "out.png"},
     1,
     "cannot read 'missing.png': No such file or directory"},
    {"InputIsAFifo",
     [](const fs::path &folder) { ASSERT_EQ(mkfifo((folder / "fifo.png").c_str(), 0600), 0); },
     {"fifo.png", "out.png"},
     1,
     "cannot read 'fifo.png': not a regular file"},
    {"InputIsText",
     [](const fs::path &folder) { std::ofstream(folder / "text.png") << "not an image\n"; },
     {"text.png", "out.png"},
     1,
     "cannot decode 'text.png': " + NOT_DECODED},
    {"InputIsTruncated",
     [](const fs::path &folder) {
         writeRidge(folder);
         fs::resize_file(folder / "height.png", fs::file_size(folder / "height.png") / 2);
     },
     {"height.png", "out.png"},
     1,
     "cannot decode 'height.png': " + NOT_DECODED},
    {"OutputFolderMissing",
     writeRidge,
     {"height.png", "missing/out.png"},
     1,
     "cannot write 'missing/out.png': No such file or directory"},
    {"OutputIsAFolder",
     [](const fs::path &folder) {
         writeRidge(folder);
         fs::create_directory(folder / "out.png");
     },
     {"height.png", "out.png"},
     1,
     "cannot write 'out.png': not a regular file"},
    // The disk fills up halfway: the file that was there stays as it was.
    {"OutputFillsTheDisk",
     [](const fs::path &folder) {
         ASSERT_TRUE(writePngFile((folder / "height.png").string(), noiseHeights(256)));
         std::ofstream(folder / "out.png") << "the previous map";
     },
     {"height.png", "out.png"},
     1,
     "cannot write 'out.png': File too large",
     true},
};

class NormalMapToolFailure : public NormalMapTool,
                             public testing::WithParamInterface<FailureRow> {};

TEST_P(NormalMapToolFailure, GetsItsLineAndStatusAndLeavesTheFolderAsItWas) {
    const FailureRow &row = GetParam();
    ASSERT_NO_FATAL_FAILURE(row.prepare(folder));
    const std::map<std::string, std::string> before = listing(folder);
    // A file size limit of 8 blocks of 512 bytes, whose signal is ignored so
    // that writing past it fails as a full disk would.
    const std::vector<std::string> limit{"sh", "-c",
                                         "trap '' XFSZ; ulimit -f 8; exec \"$0\" \"$@\""};
    const Outcome outcome =
        run(row.arguments, row.limitFileSize ? limit : std::vector<std::string>{});
    EXPECT_EQ(outcome.status, row.status);
    EXPECT_EQ(outcome.errors, "parallax-normalmap: " + row.error + "\n");
    EXPECT_EQ(outcome.output, "");
    EXPECT_EQ(listing(folder), before);
}

INSTANTIATE_TEST_SUITE_P(E2E, NormalMapToolFailure, testing::ValuesIn(FAILURES),
                         [](const testing::TestParamInfo<FailureRow> &info) {
                             return std::string(info.param.name);
                         });

TEST_F(NormalMapTool, HelpAndVersionAnswerOnStandardOutput) {
    const Outcome help = run({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.output.rfind("Usage: parallax-normalmap HEIGHT.png OUT.png", 0), 0u);
    EXPECT_EQ(help.errors, "");
    const Outcome version = run({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.output, std::string("parallax-normalmap ") + VIEWER_VERSION + "\n");
}

} // namespace
} // namespace e2e
