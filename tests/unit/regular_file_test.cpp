// Tests for reading regular files under a size cap: what is read, and what is refused at once.
#include "platform/regular_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class RegularFiles : public testing::Test {
  protected:
    void SetUp() override {
        folder_ = testing::TempDir() + "regular_file_test_" + std::to_string(getpid()) + "_" +
                  testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    std::string path(const std::string &name) const { return folder_ + "/" + name; }

    std::string write(const std::string &name, const std::string &contents) const {
        std::ofstream(path(name), std::ios::binary) << contents;
        return path(name);
    }

    std::string folder_;
};

std::string pattern(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(i * 7 % 251);
    return bytes;
}

TEST_F(RegularFiles, ReadsEveryByteOfAFileUpToTheCap) {
    const std::string cases[] = {
        "",
        "!!ARBfp1.0\nEND\n",
        std::string("nul\0inside\xff\x80 and high bytes", 28),
        pattern(200000),
    };
    for (const std::string &contents : cases) {
        SCOPED_TRACE(contents.size());
        const std::optional<std::string> read = readRegularFile(write("file", contents), 200000);
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(*read, contents);
    }
    fs::create_symlink(write("target", "through a link"), path("link"));
    EXPECT_EQ(readRegularFile(path("link"), 100), "through a link");
}

// Each of these would hang the reader, flood its memory or read a folder:
// all are refused before a byte is read.
TEST_F(RegularFiles, RefusesAtOnceWhatIsNotARegularFileWithinTheCap) {
    ASSERT_EQ(mkfifo(path("fifo").c_str(), 0600), 0);
    fs::create_symlink(path("fifo"), path("link_to_fifo"));
    fs::create_symlink("/dev/zero", path("zero"));
    fs::create_symlink("/dev/urandom", path("urandom"));
    fs::create_symlink(path("missing"), path("dangling"));
    fs::create_directories(path("folder"));
    write("over_the_cap", std::string(1001, 'x'));
    // Sparse: a gigabyte on paper, nothing on disk.
    write("sparse", "");
    fs::resize_file(path("sparse"), std::uintmax_t{1} << 30);

    for (const char *name : {"fifo", "link_to_fifo", "zero", "urandom", "missing", "dangling",
                             "folder", "over_the_cap", "sparse"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(readRegularFile(path(name), 1000).has_value());
        EXPECT_FALSE(RegularFile(path(name), 1000).isOpen());
    }
    EXPECT_FALSE(readRegularFile("", 1000).has_value());
}

// Files under /proc claim no size and still have bytes: the cap holds for
// what arrives, not only for what the file claims.
TEST(RegularFileCap, HoldsForTheBytesReadNotOnlyForTheClaimedSize) {
    struct stat info {};
    ASSERT_EQ(stat("/proc/self/status", &info), 0);
    ASSERT_EQ(info.st_size, 0);
    EXPECT_FALSE(readRegularFile("/proc/self/status", 16).has_value());
    const std::optional<std::string> status = readRegularFile("/proc/self/status", 1 << 20);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(status->rfind("Name:", 0), 0u) << *status;
}

TEST_F(RegularFiles, ReadAtGivesTheBytesAtAnyOffsetWithinTheSizeAtOpening) {
    const std::string contents = pattern(300000);
    RegularFile file(write("file", contents), contents.size());
    ASSERT_TRUE(file.isOpen());
    EXPECT_EQ(file.size, contents.size());

    struct Case {
        std::size_t offset;
        std::size_t count;
    };
    // Small reads in order, back and forth, across window edges, and larger
    // than a window.
    const Case cases[] = {{0, 8},           {8, 13},      {65530, 12}, {4, 4},
                          {100000, 200000}, {299990, 10}, {300000, 0}, {0, 300000}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.offset) + "+" + std::to_string(c.count));
        std::vector<unsigned char> out(c.count + 1, 0xEE);
        ASSERT_TRUE(readAt(file, c.offset, out.data(), c.count));
        EXPECT_EQ(std::string(out.begin(), out.begin() + c.count),
                  contents.substr(c.offset, c.count));
        EXPECT_EQ(out[c.count], 0xEE) << "wrote past the count";
    }
    unsigned char byte = 0;
    EXPECT_FALSE(readAt(file, 300000, &byte, 1));
    EXPECT_FALSE(readAt(file, 299999, &byte, 2));
}

// A file may change after it was opened: bytes it gains are not read, bytes
// it loses make the read fail.
TEST_F(RegularFiles, ReadAtKeepsToTheSizeAtOpening) {
    const std::string growing = write("growing", "0123456789");
    RegularFile grown(growing, 100);
    std::ofstream(growing, std::ios::app) << "abcdef";
    unsigned char out[16] = {};
    EXPECT_TRUE(readAt(grown, 0, out, 10));
    EXPECT_FALSE(readAt(grown, 10, out, 1));

    const std::string shrinking = write("shrinking", pattern(200000));
    RegularFile shrunk(shrinking, 200000);
    fs::resize_file(shrinking, 100);
    EXPECT_FALSE(readAt(shrunk, 150000, out, 16));
}

} // namespace
