// Tests for the platform layer's log, resource lookup and headless fallbacks.
#include "assets/program_table.h"
#include "assets/texture_sets.h"
#include "platform/alert.h"
#include "platform/display_refresh.h"
#include "platform/image_decode.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/swap_interval.h"
#include "tests/log_lines.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <regex>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include <unistd.h>

namespace {

using testing::internal::CaptureStderr;
using testing::internal::GetCapturedStderr;

// Switches the process to another time zone for the test's duration.
class ScopedTimeZone {
  public:
    explicit ScopedTimeZone(const char *zone) {
        if (const char *current = getenv("TZ"))
            previous_ = current;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ScopedTimeZone() {
        if (previous_)
            setenv("TZ", previous_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

  private:
    std::optional<std::string> previous_;
};

// The clock the log reads, to the second. time() reads a coarser clock that
// can lag a tick behind it, and so be a second behind across a second's turn.
time_t realTimeSeconds() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return now.tv_sec;
}

TEST(LogMessage, WritesLocalTimeProgramPidAndMessageOnOneLine) {
    // Half an hour off any whole-hour zone, so UTC passed off as local time shows.
    ScopedTimeZone zone("XYZ-5:30");
    const time_t before = realTimeSeconds();
    CaptureStderr();
    logMessage("loaded %d of %s", 3, "textures");
    const std::string output = GetCapturedStderr();
    const time_t after = realTimeSeconds();

    ASSERT_FALSE(output.empty());
    EXPECT_EQ(output.back(), '\n');
    std::optional<LogLine> line = parseLogLine(output.substr(0, output.size() - 1));
    ASSERT_TRUE(line) << output;
    const time_t logged = mktime(&line->time);
    EXPECT_GE(logged, before);
    EXPECT_LE(logged, after);
    EXPECT_EQ(line->pid, static_cast<long>(getpid()));
    EXPECT_EQ(line->message, "loaded 3 of textures");
}

TEST(LogMessage, FormatsMessagesOfAnyLength) {
    struct Case {
        std::function<void()> log;
        std::string expected;
    };
    const std::string longText(20000, 'x');
    const Case cases[] = {
        {[] { logMessage("no arguments"); }, "no arguments"},
        {[] { logMessage("%d%% done", 50); }, "50% done"},
        {[] { logMessage("%s", ""); }, ""},
        {[&] { logMessage("<%s>", longText.c_str()); }, "<" + longText + ">"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.expected.substr(0, 20));
        CaptureStderr();
        c.log();
        const std::string output = GetCapturedStderr();
        EXPECT_EQ(logMessages(output), std::vector<std::string>{c.expected})
            << output.substr(0, 80);
    }
}

// Whatever a path or a GL's message holds, one message stays one line that
// says exactly which bytes it held.
TEST(LogMessage, EscapesWhatCouldBreakOrDisguiseALine) {
    const struct {
        std::string text;
        std::string written;
    } cases[] = {
        {"plain text/with ~ punctuation.png", "plain text/with ~ punctuation.png"},
        {"bad\nx.png", "bad\\nx.png"},
        {"a\rb\tc", "a\\rb\\tc"},
        {"C:\\maps\\n.png", "C:\\\\maps\\\\n.png"}, // a backslash itself, so \n stays unambiguous
        {std::string("nul\0here", 8), "nul\\x00here"},
        {"\x1b[31mred\x1b[0m", "\\x1b[31mred\\x1b[0m"},
        {"del\x7f", "del\\x7f"},
        // Printable UTF-8 of each length is kept.
        {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8c\x8d", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8c\x8d"},
        // C1 controls (U+0085 next line, U+009B CSI), stray and truncated
        // bytes, overlong forms, surrogates and code points past U+10FFFF.
        {"\xc2\x85|\xc2\x9b", "\\xc2\\x85|\\xc2\\x9b"},
        {"\x9b"
         "2J|\xc3|\xe2\x82",
         "\\x9b2J|\\xc3|\\xe2\\x82"},
        {"\xc0\xaf|\xe0\x80\xaf", "\\xc0\\xaf|\\xe0\\x80\\xaf"},
        {"\xed\xa0\x80|\xf4\x90\x80\x80", "\\xed\\xa0\\x80|\\xf4\\x90\\x80\\x80"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(escapeForLog(c.text), c.written);
    }

    CaptureStderr();
    logMessage("Error loading %s texture", "bad\nx.png");
    const std::string output = GetCapturedStderr();
    EXPECT_EQ(logMessages(output), std::vector<std::string>{"Error loading bad\\nx.png texture"})
        << output;
}

TEST(LogMessage, LinesFromConcurrentThreadsStayWhole) {
    constexpr int THREADS = 4;
    constexpr int LINES = 1000;
    std::atomic<int> ready{0};
    CaptureStderr();
    std::vector<std::thread> threads;
    for (int t = 0; t < THREADS; ++t)
        threads.emplace_back([t, &ready] {
            // Start together so that the threads' writes contend.
            ++ready;
            while (ready < THREADS)
                std::this_thread::yield();
            for (int i = 0; i < LINES; ++i)
                logMessage("thread %d line %d %s", t, i, std::string(100, 'a' + t).c_str());
        });
    for (std::thread &thread : threads)
        thread.join();
    const std::optional<std::vector<std::string>> messages = logMessages(GetCapturedStderr());
    ASSERT_TRUE(messages) << "a line is not a whole log line";
    ASSERT_EQ(messages->size(), size_t{THREADS * LINES});
    const std::regex whole(R"(thread (\d) line \d+ ([a-d])\2{99})");
    for (const std::string &message : *messages)
        ASSERT_TRUE(std::regex_match(message, whole)) << message;
}

// Restores the resource folder that was in force before the test.
class ResourceFolder : public testing::Test {
  protected:
    void TearDown() override { setResourceFolder(previous_); }
    const std::string previous_ = resourceFolder();
};

// The build copies resources/ beside its executables, and that copy is what
// the default finds, with every file the viewer loads. (An installed viewer's
// share folder is found end to end, in the e2e resource tests.)
TEST_F(ResourceFolder, DefaultIsTheCopyBesideTheExecutable) {
    std::error_code error;
    EXPECT_TRUE(std::filesystem::equivalent(previous_, BUILT_RESOURCES, error)) << previous_;
    EXPECT_EQ(previous_.back(), '/');
    for (const TextureSet &set : TEXTURE_SETS)
        for (const TextureImage &image : set.images)
            EXPECT_TRUE(decodeImageFile(resourcePath(std::string(image.name) + ".png")).bitmap)
                << image.name;
    for (const ProgramSlot &program : PROGRAM_TABLE)
        EXPECT_TRUE(std::filesystem::is_regular_file(resourcePath(program.fileName)))
            << program.fileName;
}

// The candidates are told to the user (--help, the log): each ends in '/'
// and none keeps a "..".
TEST_F(ResourceFolder, CandidatesAreBesideTheExecutableThenItsShareFolder) {
    const std::vector<std::string> candidates = resourceFolderCandidates();
    ASSERT_EQ(candidates.size(), 2u);
    std::error_code error;
    EXPECT_TRUE(std::filesystem::equivalent(candidates[0], BUILT_RESOURCES, error))
        << candidates[0];
    const std::filesystem::path buildFolder =
        std::filesystem::path(candidates[0]).parent_path().parent_path();
    EXPECT_EQ(candidates[1],
              (buildFolder.parent_path() / "share" / "parallax-viewer").string() + "/");
    EXPECT_EQ(candidates[1].find(".."), std::string::npos);
}

TEST_F(ResourceFolder, OverrideEndsInASlashAndPrefixesPaths) {
    struct Case {
        const char *folder;
        const char *expected;
    };
    const Case cases[] = {
        {"/data/textures", "/data/textures/"},
        {"/data/textures/", "/data/textures/"},
        {"relative", "relative/"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.folder);
        setResourceFolder(c.folder);
        EXPECT_EQ(resourceFolder(), c.expected);
        EXPECT_EQ(resourcePath("brick.png"), std::string(c.expected) + "brick.png");
    }
}

// Without a display the alert can only print; it must not wait or end the process.
TEST(CriticalAlert, WithoutAWindowPrintsTitleAndMessageAndReturns) {
    CaptureStderr();
    showCriticalAlert("Shader error", "parallax.frag: line 3\nsyntax error");
    const std::string output = GetCapturedStderr();
    // A log line each for the title and every line of the message.
    const std::vector<std::string> expected = {"Shader error", "parallax.frag: line 3",
                                               "syntax error"};
    EXPECT_EQ(logMessages(output), expected) << output;
}

// On a thread without a current context GLX has no display to ask: both
// answer "unknown" instead of calling it with a null display, which would
// crash. (With a context, the gl tests check what they read.)
TEST(GLXQueries, WithoutAContextAnswerUnknown) {
    EXPECT_FALSE(setSwapInterval(1));
    EXPECT_FALSE(setSwapInterval(0));
    EXPECT_EQ(displayRefreshRate(), 0.0);
}

// Modes as monitors report them: CEA 1080p60, VESA 1024x768 at 85 Hz and
// 640x480 at 60 Hz, an interlaced 1080i (60 fields a second), a
// double-scanned 320x240, and modes without timings.
TEST(DisplayRefresh, ModeRateIsItsPixelClockOverAWholeFrame) {
    const struct {
        int clockKHz, totalWidth, totalHeight;
        bool interlaced, doubleScanned;
        double expected;
    } cases[] = {
        {148500, 2200, 1125, false, false, 60.0}, {94500, 1376, 808, false, false, 85.0},
        {25175, 800, 525, false, false, 59.94},   {74250, 2200, 1125, true, false, 60.0},
        {12588, 400, 525, false, true, 29.97},    {0, 2200, 1125, false, false, 0.0},
        {148500, 0, 1125, false, false, 0.0},     {148500, 2200, 0, false, false, 0.0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.clockKHz << " kHz, " << c.totalWidth << "x" << c.totalHeight);
        EXPECT_NEAR(
            modeRefreshRate(c.clockKHz, c.totalWidth, c.totalHeight, c.interlaced, c.doubleScanned),
            c.expected, 0.01);
    }
}

} // namespace
