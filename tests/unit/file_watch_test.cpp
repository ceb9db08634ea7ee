// Watching files: every way of saving is seen, a file still open for
// writing is told apart from a finished one, other files are not reported,
// and paths whose folders cannot be watched are polled.
#include "platform/file_watch.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/editor_saves.h"

namespace {

namespace fs = std::filesystem;

class FileWatching : public testing::Test {
  protected:
    void SetUp() override {
        folder_ = testing::TempDir() + "file_watch_test_" + std::to_string(getpid()) + "_" +
                  testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    std::string path(const std::string &name) const { return folder_ + "/" + name; }

    std::string folder_;
};

int openForWriting(const std::string &path, int flags) {
    return open(path.c_str(), O_WRONLY | O_CLOEXEC | flags, 0644);
}

bool writeAll(int fd, const std::string &bytes) {
    return write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
}

std::vector<int> pathsOf(const std::vector<FileChange> &changes) {
    std::vector<int> paths;
    for (const FileChange &change : changes)
        paths.push_back(change.path);
    return paths;
}

TEST_F(FileWatching, EachWayOfSavingEndsInAChangeOfThatPathOnly) {
    ASSERT_TRUE(writeWhole(path("colour.png"), "first", O_CREAT));
    ASSERT_TRUE(writeWhole(path("height.png"), "first", O_CREAT));
    FileWatch watch;
    startFileWatch(watch, {path("colour.png"), path("height.png")}, 0);
    ASSERT_GE(watch.notifyDescriptor, 0);
    EXPECT_TRUE(takeFileChanges(watch, 0).empty());

    for (const EditorSaveWay &way : EDITOR_SAVES) {
        for (int index : {0, 1}) {
            SCOPED_TRACE(std::string(way.name) + " " + watch.paths[index].path);
            ASSERT_TRUE(saveAs(way.save, watch.paths[index].path, way.name));
            const std::vector<FileChange> changes = takeFileChanges(watch, 0);
            ASSERT_FALSE(changes.empty());
            EXPECT_EQ(pathsOf(changes), std::vector<int>(changes.size(), index));
            EXPECT_EQ(changes.back().event, FileEvent::Changed);
            EXPECT_TRUE(takeFileChanges(watch, 0).empty()) << "reported twice";
        }
    }
}

// A writer that has not closed the file yet may not be done with it.
TEST_F(FileWatching, AFileStillOpenForWritingIsWritingUntilClosed) {
    ASSERT_TRUE(writeWhole(path("bump.fp"), "first", O_CREAT));
    FileWatch watch;
    startFileWatch(watch, {path("bump.fp")}, 0);
    for (int flags : {O_TRUNC, O_APPEND}) {
        const int fd = openForWriting(path("bump.fp"), flags);
        ASSERT_TRUE(writeAll(fd, "half"));
        std::vector<FileChange> changes = takeFileChanges(watch, 0);
        ASSERT_FALSE(changes.empty());
        EXPECT_EQ(changes.back().event, FileEvent::Writing);
        ASSERT_TRUE(writeAll(fd, " and the rest"));
        ASSERT_EQ(close(fd), 0);
        changes = takeFileChanges(watch, 0);
        ASSERT_FALSE(changes.empty());
        EXPECT_EQ(changes.back().event, FileEvent::Changed);
    }
}

TEST_F(FileWatching, OtherFilesInTheFolderAndReadersAreNotReported) {
    ASSERT_TRUE(writeWhole(path("bump.fp"), "watched", O_CREAT));
    FileWatch watch;
    startFileWatch(watch, {path("bump.fp")}, 0);
    ASSERT_TRUE(writeWhole(path("bump.fp~"), "a backup", O_CREAT));
    ASSERT_TRUE(saveAs(EditorSave::RenamedOver, path("notes.txt"), "notes"));
    fs::create_directories(path("sub"));
    ASSERT_TRUE(writeWhole(path("sub/bump.fp"), "elsewhere", O_CREAT));
    char byte;
    const int fd = open(path("bump.fp").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(read(fd, &byte, 1), 1);
    close(fd);
    EXPECT_TRUE(takeFileChanges(watch, 0).empty());
}

// A bare name is watched through the working directory, as the program texts there are.
TEST(FileWatchPaths, AreWatchedThroughTheFoldersThatHoldThem) {
    const struct {
        const char *path, *folder, *name;
    } cases[] = {
        {"bump.fp", ".", "bump.fp"},
        {"images/stone.png", "images", "stone.png"},
        {"/usr/share/parallax-viewer/bump.fp", "/usr/share/parallax-viewer", "bump.fp"},
        {"/stone.png", "/", "stone.png"},
    };
    for (const auto &c : cases) {
        const WatchedPath watched = watchedPath(c.path);
        EXPECT_EQ(watched.path, c.path);
        EXPECT_EQ(watched.folder, c.folder);
        EXPECT_EQ(watched.name, c.name);
    }
}

// A path whose folder does not exist yet is looked at once a second, and
// reported once two looks in a row find it changed the same way.
TEST_F(FileWatching, APathWhoseFolderCannotBeWatchedIsPolledOnceASecond) {
    const std::string later = path("later/stone.png");
    ASSERT_TRUE(writeWhole(path("bump.fp"), "watched", O_CREAT));
    FileWatch watch;
    startFileWatch(watch, {path("bump.fp"), later}, 0);
    EXPECT_GE(watch.paths[0].descriptor, 0);
    EXPECT_EQ(watch.paths[1].descriptor, -1);

    fs::create_directories(path("later"));
    ASSERT_TRUE(writeWhole(later, "made after the start", O_CREAT));
    const struct {
        int nowMs;
        bool reported;
    } polls[] = {
        {POLL_INTERVAL_MS - 1, false},                                 // not looked at yet
        {POLL_INTERVAL_MS, false},                                     // found changed
        {POLL_INTERVAL_MS + 500, false}, {2 * POLL_INTERVAL_MS, true}, // found the same again
        {3 * POLL_INTERVAL_MS, false},
    };
    for (const auto &poll : polls) {
        SCOPED_TRACE(poll.nowMs);
        const std::vector<FileChange> changes = takeFileChanges(watch, poll.nowMs);
        EXPECT_EQ(pathsOf(changes), poll.reported ? std::vector<int>{1} : std::vector<int>{});
        if (poll.reported) {
            EXPECT_EQ(changes[0].event, FileEvent::Changed);
        }
    }

    ASSERT_TRUE(saveAs(EditorSave::DeletedAndCreated, later, "created again"));
    EXPECT_TRUE(takeFileChanges(watch, 4 * POLL_INTERVAL_MS).empty());
    EXPECT_EQ(pathsOf(takeFileChanges(watch, 5 * POLL_INTERVAL_MS)), std::vector<int>{1});
    ASSERT_EQ(unlink(later.c_str()), 0);
    EXPECT_TRUE(takeFileChanges(watch, 6 * POLL_INTERVAL_MS).empty());
    EXPECT_EQ(pathsOf(takeFileChanges(watch, 7 * POLL_INTERVAL_MS)), std::vector<int>{1});
}

// When the watched folder goes, its paths are polled from then on.
TEST_F(FileWatching, APathWhoseFolderIsDeletedIsReportedAndPolled) {
    fs::create_directories(path("images"));
    const std::string stone = path("images/stone.png");
    ASSERT_TRUE(writeWhole(stone, "first", O_CREAT));
    FileWatch watch;
    startFileWatch(watch, {stone}, 0);
    fs::remove_all(path("images"));
    const std::vector<FileChange> changes = takeFileChanges(watch, 0);
    ASSERT_FALSE(changes.empty());
    EXPECT_EQ(changes.back().event, FileEvent::Changed);
    EXPECT_EQ(watch.paths[0].descriptor, -1);

    fs::create_directories(path("images"));
    ASSERT_TRUE(writeWhole(stone, "again", O_CREAT));
    EXPECT_TRUE(takeFileChanges(watch, POLL_INTERVAL_MS).empty());
    EXPECT_EQ(pathsOf(takeFileChanges(watch, 2 * POLL_INTERVAL_MS)), std::vector<int>{0});
}

} // namespace
