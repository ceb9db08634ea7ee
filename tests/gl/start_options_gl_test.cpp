// The command line sets what the keys set: the same state from keys (and the
// mouse) and from options draws byte-identical frames, and so does the
// command line the log gives after a screenshot.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/display.h"
#include "app/input_callbacks.h"
#include "app/shown_command_line.h"
#include "app/viewer_state.h"
#include "app/window.h"
#include "input/mouse.h"
#include "platform/gl.h"
#include "tests/gl/viewer_fixture.h"
#include "tests/log_lines.h"

namespace {

class StartOptionsFrame : public testing::Test {
  protected:
    void SetUp() override {
        ensureViewerStarted();
        resetViewerInputs();
    }

    // The frame after keys, typed from the start; '<' stands for a left drag
    // with Shift of 100 pixels to the left and 50 up.
    static Bitmap frameAfterKeys(const std::string &keys) {
        resetViewerInputs();
        for (char key : keys) {
            if (key == '<') {
                pressMouseButton(viewer.input, GLUT_LEFT_BUTTON, GLUT_DOWN, 300, 300, true);
                motion(200, 250);
                mouse(GLUT_LEFT_BUTTON, GLUT_UP, 200, 250);
            } else {
                keyboard(static_cast<unsigned char>(key), 0, 0);
            }
        }
        holdLights(1.0f, 2.0f);
        return drawFrame();
    }

    // The frame of a viewer started with these options, its camera loaded as
    // at start-up.
    static Bitmap frameStartedWith(const std::vector<std::string> &arguments) {
        resetViewerInputs();
        const CommandLine commandLine = parseCommandLine(arguments);
        EXPECT_EQ(commandLine.action, CommandLineAction::Run) << commandLine.error;
        applyStartOptions(viewer, commandLine);
        motion(0, 0);
        holdLights(1.0f, 2.0f);
        return drawFrame();
    }
};

TEST_F(StartOptionsFrame, KeysAndOptionsGiveByteIdenticalFrames) {
    const struct {
        const char *keys;
        const char *options;
    } cases[] = {
        {"", ""},
        {"pp+++o]]", "--method occlusion --bias -0.035 --shadows --layers 64"},
        {"ppp[[----", "--method relief --layers 4 --bias 0"},
        {"tdw", "--set rockwall --no-detail --wireframe"},
        {"2", "--view 2"},
        {"3ppp", "--view 3 --method relief"},
        {"tt4", "--view 4 --set roots"},
        {"c2o", "--compare --view 2 --shadows"},
        {"c3+++++p]", "--compare --view 3 --bias -0.045 --method steep --layers 32"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.keys) + " against " + c.options);
        const Bitmap keyed = frameAfterKeys(c.keys);
        const Bitmap started = frameStartedWith(commandWords(c.options));
        EXPECT_EQ(keyed.pixels, started.pixels)
            << saveForInspection(keyed, "keyed") << " " << saveForInspection(started, "started");
    }
}

// What the log gives after a screenshot shows the frame again, the camera of
// an orbit and a bias the keys stepped to included.
TEST_F(StartOptionsFrame, TheScreenshotsCommandLineShowsTheSameFrame) {
    for (const char *keys : {"", "2<", "c<+p]o", "tt3----", "<<w[d"}) {
        SCOPED_TRACE(keys);
        const Bitmap keyed = frameAfterKeys(keys);
        const std::string line = shownCommandLine(viewer, WINDOW_WIDTH, WINDOW_HEIGHT);
        SCOPED_TRACE(line);
        std::vector<std::string> arguments = commandWords(line);
        arguments.erase(arguments.begin());
        const Bitmap started = frameStartedWith(arguments);
        EXPECT_EQ(keyed.pixels, started.pixels) << saveForInspection(started, "shown");
    }
}

} // namespace
