// End-to-end: the viewer shows a saved change to the user's images and to
// the program texts without a restart, whichever way the file is saved,
// keeps the last good version when the new one is broken, and watches
// through inotify with no thread that wakes while nothing changes.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "app/display.h"
#include "app/viewer_state.h"
#include "assets/cone_map.h"
#include "assets/program_table.h"
#include "assets/texture_preload.h"
#include "platform/file_watch.h"
#include "platform/png_write.h"
#include "tests/e2e/harness.h"
#include "tests/e2e/overlay_text.h"
#include "tests/e2e/still_viewer.h"
#include "tests/editor_saves.h"
#include "tests/zip_files.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

constexpr const char *COLOUR = "colour.png";
constexpr const char *HEIGHT = "height.png";
// Row 2's fragment program while detail is on, as it is at start.
constexpr const char *ROW_TWO_TEXT = "bump_detail.fp";

struct Rgb {
    unsigned char red, green, blue;
};

Bitmap uniformImage(int samples, const unsigned char *sample) {
    constexpr int SIDE = 16;
    Bitmap image{SIDE, SIDE, samples, {}};
    for (int pixel = 0; pixel < SIDE * SIDE; ++pixel)
        image.pixels.insert(image.pixels.end(), sample, sample + samples);
    return image;
}

// The colour in stripes of full and 60 % strength, so that a parallax shift
// shows.
Bitmap colourImage(Rgb colour) {
    const unsigned char sample[] = {colour.red, colour.green, colour.blue};
    Bitmap image = uniformImage(3, sample);
    for (std::size_t at = 0; at < image.pixels.size(); ++at)
        if (at / 3 % 4 >= 2)
            image.pixels[at] = static_cast<unsigned char>(image.pixels[at] * 3 / 5);
    return image;
}

std::string readBytes(const std::string &path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// A program text that draws every fragment of its row in one colour.
std::string constantProgram(Rgb colour) {
    char text[160];
    std::snprintf(text, sizeof text,
                  "!!ARBfp1.0\n# The row in one colour.\nMOV result.color, {%g, %g, %g, 1};\nEND\n",
                  colour.red / 255.0, colour.green / 255.0, colour.blue / 255.0);
    return text;
}

// Pixels of the sample rows that colour shows exactly.
int pixelsOf(const Bitmap &capture, Rgb colour) {
    return pixelsWhere(capture, SAMPLE_ROWS, [&](int red, int green, int blue) {
        return red == colour.red && green == colour.green && blue == colour.blue;
    });
}

// Pixels of the sample rows where sample (0 red, 1 green, 2 blue) is more
// than twice either other one: the rows textured with an image of that hue.
int pixelsTinted(const Bitmap &capture, int sample) {
    return pixelsWhere(capture, SAMPLE_ROWS, [&](int red, int green, int blue) {
        const int samples[] = {red, green, blue};
        const int others = std::max(samples[(sample + 1) % 3], samples[(sample + 2) % 3]);
        return samples[sample] > 40 && samples[sample] > 2 * others;
    });
}

// A row's panel alone covers some 24000 pixels.
constexpr int ROW_SHOWN = 5000;
constexpr int ROWS_TINTED = 15000;

// The viewer started in a folder with the user's colour and height images
// (a grey colour, flat heights), and, when asked, a copy of row 2's program
// text in the working directory; its lights stopped.
class Reloading : public StillViewer {
  protected:
    void SetUp() override {}

    void start(bool rowTwoTextInWorkingDirectory) {
        fs::create_directories(made());
        // Flat, at the top of the range: no slopes, and the largest shift.
        const unsigned char flat[] = {255};
        ASSERT_TRUE(writePngFile(path(COLOUR), colourImage(GREY)));
        ASSERT_TRUE(writePngFile(path(HEIGHT), uniformImage(1, flat)));
        if (rowTwoTextInWorkingDirectory)
            fs::copy_file(resourceText(), path(ROW_TWO_TEXT));
        startStill({COLOUR, HEIGHT});
    }

    std::string path(const std::string &name) const { return session.tempDir() + "/" + name; }
    // Where images are made before they are saved: a folder nothing watches.
    std::string made() const { return path("made"); }
    static std::string resourceText() {
        return std::string(BUILD_DIR) + "/resources/" + ROW_TWO_TEXT;
    }

    std::string pngBytes(const Bitmap &image) const {
        const std::string file = made() + "/image.png";
        EXPECT_TRUE(writePngFile(file, image));
        return readBytes(file);
    }

    void saveImage(EditorSave way, Rgb colour) const {
        ASSERT_TRUE(saveAs(way, path(COLOUR), pngBytes(colourImage(colour))));
    }
    void saveText(EditorSave way, const std::string &text) const {
        ASSERT_TRUE(saveAs(way, path(ROW_TWO_TEXT), text));
    }

    void expectTinted(int sample, const std::string &what) {
        const std::optional<Bitmap> shown = session.waitFor(
            [&](const Bitmap &capture) { return pixelsTinted(capture, sample) > ROWS_TINTED; });
        if (!shown)
            failWithLastCapture(what + ": the rows never took the new image's colour");
    }
    void expectRowTwoIn(Rgb colour, const std::string &what) {
        const std::optional<Bitmap> shown = session.waitFor(
            [&](const Bitmap &capture) { return pixelsOf(capture, colour) > ROW_SHOWN; });
        if (!shown)
            failWithLastCapture(what + ": row 2 never showed the new program text");
    }
    void failWithLastCapture(const std::string &message) {
        ADD_FAILURE() << message << "\n" << session.standardError();
        if (std::optional<Bitmap> last = session.capture())
            session.saveImage(*last, "last");
    }

    std::vector<std::string> messages() const {
        return logMessagesOf(session.standardError(), session.viewerPid());
    }
    long countOf(const std::string &message) const {
        const std::vector<std::string> all = messages();
        return std::count(all.begin(), all.end(), message);
    }

    static constexpr Rgb GREY{128, 128, 128};
};

// Each way of saving changes the picture, first the colour image's, then
// row 2's text's; the settings and the view changed before stay, and saving
// the files as they were brings back the picture as it was.
TEST_F(Reloading, EachWayOfSavingShowsTheNewImageAndTheNewProgramText) {
    ASSERT_NO_FATAL_FAILURE(start(true));
    // A stronger relief and one wheel notch closer: the settings and the view
    // every reload must keep.
    ASSERT_TRUE(session.pressKey("plus"));
    std::optional<Bitmap> changed = session.waitForChange(still, WHOLE_WINDOW);
    ASSERT_TRUE(changed) << "\"+\" changed nothing";
    ASSERT_TRUE(session.click(4, WINDOW_WIDTH / 2, WINDOW_HEIGHT / 2));
    const std::optional<Bitmap> before = session.waitForChange(*changed, WHOLE_WINDOW);
    ASSERT_TRUE(before) << "the wheel changed nothing";

    const struct {
        int tint;  // the sample the image's colour is strong in
        Rgb image; // the colour image's one colour
        Rgb text;  // the colour row 2's text draws
    } steps[] = {
        {2, {30, 30, 220}, {255, 0, 255}},
        {0, {220, 30, 30}, {0, 255, 255}},
        {1, {30, 220, 30}, {255, 255, 0}},
    };
    for (std::size_t i = 0; i < std::size(EDITOR_SAVES); ++i) {
        const EditorSaveWay &way = EDITOR_SAVES[i];
        SCOPED_TRACE(way.name);
        saveImage(way.save, steps[i].image);
        expectTinted(steps[i].tint, way.name);
        saveText(way.save, constantProgram(steps[i].text));
        expectRowTwoIn(steps[i].text, way.name);
    }

    saveImage(EditorSave::InPlace, GREY);
    saveText(EditorSave::InPlace, readBytes(resourceText()));
    if (!session.waitForMatch(*before, WHOLE_WINDOW))
        failWithLastCapture("the picture did not come back with the files as they were");

    EXPECT_EQ(countOf("Reloaded colour.png"), 4) << session.standardError();
    EXPECT_EQ(countOf("Reloaded bump_detail.fp"), 4);
    EXPECT_EQ(session.standardError().find("Error loading"), std::string::npos);
}

// A half-written image and a text the GL refuses are each logged once, as at
// start-up, and the picture stays as it was; fixing them shows the fix.
// A zip is watched as one file: saved again, every image taken from it is
// read again from the same entries, and the log names the zip.
TEST_F(Reloading, AZipSavedAgainShowsItsImagesAgain) {
    fs::create_directories(made());
    const unsigned char flat[] = {255};
    const auto zipWith = [&](Rgb colour) {
        return zipOf({ZipMember("m/m_Color.png", pngBytes(colourImage(colour))),
                      ZipMember("m/m_Height.png", pngBytes(uniformImage(1, flat)))});
    };
    ASSERT_TRUE(saveAs(EditorSave::InPlace, path("m.zip"), zipWith(GREY)));
    ASSERT_NO_FATAL_FAILURE(startStill({"m.zip"}));
    ASSERT_TRUE(saveAs(EditorSave::RenamedOver, path("m.zip"), zipWith({220, 30, 30})));
    expectTinted(0, "the zip saved again");
    EXPECT_EQ(countOf("Reloaded m.zip"), 1) << session.standardError();
}

TEST_F(Reloading, ABrokenImageAndARefusedTextAreLoggedOnceAndTheLastGoodStays) {
    ASSERT_NO_FATAL_FAILURE(start(true));
    const std::string blue = pngBytes(colourImage({30, 30, 220}));
    ASSERT_TRUE(saveAs(EditorSave::InPlace, path(COLOUR), blue.substr(0, blue.size() / 2)));
    ASSERT_TRUE(session.waitForStandardError("Error loading colour.png texture"))
        << session.standardError();
    expectBackToStill("a half-written image");

    saveText(EditorSave::RenamedOver, "!!ARBfp1.0\nMOV result.color, nowhere;\nEND\n");
    ASSERT_TRUE(session.waitForStandardError("Error loading bump_detail.fp program"))
        << session.standardError();
    expectBackToStill("a refused text");

    ASSERT_TRUE(saveAs(EditorSave::InPlace, path(COLOUR), blue));
    expectTinted(2, "the image fixed");
    saveText(EditorSave::RenamedOver, constantProgram({255, 0, 255}));
    expectRowTwoIn({255, 0, 255}, "the text fixed");

    EXPECT_EQ(countOf("Error loading colour.png texture"), 1) << session.standardError();
    EXPECT_EQ(countOf("Error loading bump_detail.fp program"), 1);
    const std::vector<std::string> all = messages();
    EXPECT_EQ(std::count_if(all.begin(), all.end(),
                            [](const std::string &m) {
                                return m.rfind("bump_detail.fp:2: error at position ", 0) == 0;
                            }),
              1)
        << session.standardError();
    EXPECT_EQ(countOf("Reloaded colour.png"), 1);
    EXPECT_EQ(countOf("Reloaded bump_detail.fp"), 1);
}

// A text created in the working directory after start-up takes over from
// the resource folder's, as it would at start; deleted, it gives way again.
TEST_F(Reloading, ATextCreatedInTheWorkingDirectoryTakesOverAndGivesWayWhenDeleted) {
    ASSERT_NO_FATAL_FAILURE(start(false));
    saveText(EditorSave::InPlace, constantProgram({0, 255, 255}));
    expectRowTwoIn({0, 255, 255}, "created");
    ASSERT_EQ(std::remove(path(ROW_TWO_TEXT).c_str()), 0);
    expectBackToStill("deleting the working directory's text");
    EXPECT_EQ(countOf("Reloaded bump_detail.fp"), 1) << session.standardError();
    EXPECT_EQ(countOf("Reloaded " + resourceText()), 1);
}

// F5 loads every watched file in use at once, each logged (the program
// texts start-up loaded: no row has drawn with another parallax method),
// and the help's state names the last one loaded and when.
TEST_F(Reloading, F5ReloadsEveryFileAndTheHelpShowsTheLastReload) {
    ASSERT_NO_FATAL_FAILURE(start(false));
    ViewerState state;
    UserTextureSet set;
    set.name = "colour";
    set.colourPath = COLOUR;
    set.heightPath = HEIGHT;
    addUserTextureSet(state, set);
    state.settings.animateLights = false;
    state.settings.showHelp = true;
    const std::vector<std::string> lines = helpOverlayLines(state);
    OverlayReader reader;
    ASSERT_TRUE(session.pressKey("h"));
    ASSERT_TRUE(session.waitFor([&](const Bitmap &capture) {
        return acceptSteadyLines(reader, capture, lines);
    })) << "the overlay never showed its state";

    ASSERT_TRUE(session.pressKey("F5"));
    // The images come last: they are uploaded once their thread is done.
    ASSERT_TRUE(session.waitForStandardError("Reloaded height.png")) << session.standardError();
    std::vector<std::string> expected{"Reloaded colour.png", "Reloaded height.png"};
    for (const ProgramSlot &program : PROGRAM_TABLE)
        if (program.loadedAtStart)
            expected.push_back("Reloaded " + std::string(BUILD_DIR) + "/resources/" +
                               program.fileName);
    std::sort(expected.begin(), expected.end());
    expected.erase(std::unique(expected.begin(), expected.end()), expected.end());
    std::vector<std::string> reloaded = messages();
    std::sort(reloaded.begin(), reloaded.end());
    EXPECT_EQ(reloaded, expected) << session.standardError();

    // The overlay's time is taken just before the log line's.
    const std::string logged = session.standardError();
    const std::size_t at = logged.find("Reloaded height.png");
    const std::size_t start = logged.rfind('\n', at) + 1; // npos + 1 is 0, the first line
    const std::optional<LogLine> line =
        parseLogLine(logged.substr(start, logged.find('\n', at) - start));
    ASSERT_TRUE(line);
    std::tm time = line->time;
    const std::time_t loggedAt = std::mktime(&time);
    const int lastReload = lineStarting(lines, "  last reload ");
    const auto shows = [&](const Bitmap &capture) {
        for (std::time_t at : {loggedAt, loggedAt - 1}) {
            state.reload.lastFile = HEIGHT;
            state.reload.lastTime = std::chrono::system_clock::from_time_t(at);
            if (reader.accept(capture, lastReload, helpOverlayLines(state)[lastReload]))
                return true;
        }
        return false;
    };
    if (!session.waitFor(shows)) {
        const std::optional<Bitmap> last = session.capture();
        ADD_FAILURE() << "the help's line reads "
                      << (last ? reader.read(*last, lastReload, 60) : "nothing");
    }
    // The files are as they were: so is the picture, but for the help.
    ASSERT_TRUE(session.pressKey("h"));
    expectBackToStill("F5 and hiding the help");
}

// --- The watch: inotify on the folders of the files in use, and no thread
// of the viewer's that wakes while nothing changes.

// The inodes of the folders the viewer's inotify descriptors watch, in hex
// as /proc writes them; one set per descriptor.
std::vector<std::set<std::string>> inotifyWatches(pid_t pid) {
    std::vector<std::set<std::string>> watches;
    const fs::path fds = "/proc/" + std::to_string(pid) + "/fd";
    std::error_code error;
    for (const fs::directory_entry &fd : fs::directory_iterator(fds, error)) {
        if (fs::read_symlink(fd.path(), error).string() != "anon_inode:inotify")
            continue;
        std::set<std::string> inodes;
        std::ifstream info("/proc/" + std::to_string(pid) + "/fdinfo/" +
                           fd.path().filename().string());
        for (std::string line; std::getline(info, line);) {
            const std::size_t at = line.find(" ino:");
            if (line.rfind("inotify wd:", 0) == 0 && at != std::string::npos)
                inodes.insert(line.substr(at + 5, line.find(' ', at + 5) - at - 5));
        }
        watches.push_back(inodes);
    }
    return watches;
}

std::string hexInode(const std::string &path) {
    struct stat status {};
    stat(path.c_str(), &status);
    std::ostringstream hex;
    hex << std::hex << status.st_ino;
    return hex.str();
}

// Each thread of the process with the times it has gone to sleep and been
// woken: all but the main thread and llvmpipe's rasterizers, which draw
// every frame.
std::map<std::string, long> idleThreadWakes(pid_t pid) {
    std::map<std::string, long> wakes;
    const fs::path tasks = "/proc/" + std::to_string(pid) + "/task";
    std::error_code error;
    for (const fs::directory_entry &task : fs::directory_iterator(tasks, error)) {
        const std::string id = task.path().filename().string();
        std::string name;
        std::getline(std::ifstream(task.path() / "comm"), name);
        if (id == std::to_string(pid) || name.rfind("llvmpipe-", 0) == 0)
            continue;
        std::ifstream status(task.path() / "status");
        for (std::string line; std::getline(status, line);)
            if (line.rfind("voluntary_ctxt_switches:", 0) == 0)
                wakes[id + " " + name] = std::stol(line.substr(24));
    }
    return wakes;
}

// Whether the start-up's threads, which prepare the images and then their
// cones, have ended.
bool startUpThreadsEnded(pid_t pid) {
    const fs::path tasks = "/proc/" + std::to_string(pid) + "/task";
    std::error_code error;
    for (const fs::directory_entry &task : fs::directory_iterator(tasks, error)) {
        std::string name;
        std::getline(std::ifstream(task.path() / "comm"), name);
        if (name == PREPARING_THREAD_NAME || name == CONE_THREAD_NAME)
            return false;
    }
    return true;
}

TEST(ReloadWatch, IsInotifyOnTheFoldersInUseAndNoIdleThreadWakes) {
    Session session;
    const unsigned char grey[] = {128, 128, 128};
    ASSERT_TRUE(writePngFile(session.tempDir() + "/" + COLOUR, uniformImage(3, grey)));
    ASSERT_TRUE(writePngFile(session.tempDir() + "/" + HEIGHT, uniformImage(1, grey)));
    // Mesa's shader cache writes on a thread of its own whenever it likes.
    session.startViewer({VIEWER_EXECUTABLE, "", {"MESA_SHADER_CACHE_DISABLE=true"}},
                        {COLOUR, HEIGHT});
    ASSERT_TRUE(session.waitForWindow()) << session.standardError();
    ASSERT_TRUE(session.waitForFrame());

    // The images and the texts in the working directory; the resource folder.
    const std::vector<std::set<std::string>> expected{
        {hexInode(session.tempDir()), hexInode(std::string(BUILD_DIR) + "/resources")}};
    EXPECT_EQ(inotifyWatches(session.viewerPid()), expected);

    // The start-up's work goes on after the first frame, on threads that
    // then end: the cones take seconds.
    const Clock::time_point prepared = Clock::now() + DEFAULT_DEADLINE;
    while (!startUpThreadsEnded(session.viewerPid()) && !deadlinePassed(prepared))
        sleepBriefly();
    ASSERT_TRUE(startUpThreadsEnded(session.viewerPid())) << "the start-up's threads go on";

    // A thread polling once a second would wake at least twice over three
    // seconds, however busy the machine; a thread that starts is no better.
    const std::map<std::string, long> first = idleThreadWakes(session.viewerPid());
    const auto woken = [&](const std::map<std::string, long> &now) {
        std::vector<std::string> threads;
        for (const auto &[thread, wakes] : now) {
            const auto before = first.find(thread);
            if (before == first.end() || wakes - before->second >= 2)
                threads.push_back(thread);
        }
        return threads;
    };
    const Clock::time_point end = Clock::now() + Milliseconds(3 * POLL_INTERVAL_MS);
    std::vector<std::string> threads;
    while (threads.empty() && !deadlinePassed(end)) {
        sleepBriefly();
        threads = woken(idleThreadWakes(session.viewerPid()));
    }
    EXPECT_EQ(threads, std::vector<std::string>{}) << "threads that woke or started";
    EXPECT_TRUE(session.viewerRunning());
}

} // namespace
} // namespace e2e
