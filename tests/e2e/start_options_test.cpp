// End-to-end: Shift + left drag orbits, and the command line the log gives
// after a screenshot starts a viewer that shows the very same pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "input/camera.h"
#include "render/rows.h"
#include "tests/e2e/harness.h"
#include "tests/e2e/still_viewer.h"

namespace e2e {
namespace {

constexpr const char *SHOWN_PREFIX = "To show it again: ";

// The command line the log gave after the last screenshot, once it has.
std::optional<std::string> waitForShownCommandLine(const Session &session) {
    const Clock::time_point end = Clock::now() + DEFAULT_DEADLINE;
    while (!deadlinePassed(end)) {
        std::optional<std::string> line;
        for (const std::string &message :
             logMessagesOf(session.standardError(), session.viewerPid()))
            if (message.rfind(SHOWN_PREFIX, 0) == 0)
                line = message.substr(std::string(SHOWN_PREFIX).size());
        if (line)
            return line;
        sleepBriefly();
    }
    return std::nullopt;
}

// The numbers of the line's --camera X,Y,Z,YAW,PITCH.
std::vector<double> loggedCamera(const std::string &line) {
    const std::vector<std::string> arguments = commandWords(line);
    const auto option = std::find(arguments.begin(), arguments.end(), "--camera");
    std::vector<double> numbers;
    if (option == arguments.end() || option + 1 == arguments.end())
        return numbers;
    std::istringstream values(*(option + 1));
    for (std::string value; std::getline(values, value, ',');)
        numbers.push_back(std::atof(value.c_str()));
    return numbers;
}

// The camera the log gives after a screenshot, once it differs from before.
std::vector<double> cameraAfterScreenshot(const Session &session, const std::string &before) {
    if (!session.pressKey("s"))
        return {};
    const Clock::time_point end = Clock::now() + DEFAULT_DEADLINE;
    while (!deadlinePassed(end)) {
        const std::optional<std::string> line = waitForShownCommandLine(session);
        if (line && *line != before)
            return loggedCamera(*line);
        sleepBriefly();
    }
    return {};
}

// A drag with Shift held reaches the viewer as an orbit: the camera the log
// gives afterwards is the start view turned 20 degrees about the scene's
// centre for the 100 pixels dragged. A plain drag back then turns about the
// eye: the position stays where the orbit put it.
TEST_F(StillViewer, ShiftAndLeftDragOrbitTheScenesCentre) {
    ASSERT_TRUE(session.dragHolding("shift", 1, 300, 300, 400, 300));
    ASSERT_TRUE(session.waitForChange(still, WHOLE_WINDOW)) << "the drag changed nothing";
    const std::vector<double> orbited = cameraAfterScreenshot(session, "");
    Camera expected;
    orbitCamera(expected, SCENE_CENTRE, 20.0f, 0.0f);
    ASSERT_EQ(orbited.size(), 5u) << session.standardError();
    for (int axis = 0; axis < 3; ++axis)
        EXPECT_NEAR(orbited[axis], expected.position[axis], 1e-4) << axis;
    EXPECT_EQ(orbited[3], 20.0);
    EXPECT_EQ(orbited[4], 0.0);

    ASSERT_TRUE(session.drag(1, 400, 300, 300, 300));
    const std::vector<double> turned =
        cameraAfterScreenshot(session, *waitForShownCommandLine(session));
    ASSERT_EQ(turned.size(), 5u) << session.standardError();
    for (int axis = 0; axis < 3; ++axis)
        EXPECT_EQ(turned[axis], orbited[axis]) << axis;
    EXPECT_EQ(turned[3], 0.0);
}

// Keys change the settings and the view, s logs the command line, and a
// viewer started with it shows the same window, pixel for pixel (the lights
// never moved in either: --no-animation from the start).
TEST(ShownCommandLine, StartsAViewerThatShowsTheSamePixels) {
    Session session;
    session.startViewer({}, {"--no-animation"});
    ASSERT_TRUE(session.waitForWindow()) << session.standardError();
    const std::optional<Bitmap> first = session.waitForFrame();
    ASSERT_TRUE(first) << session.standardError();
    for (const char *key :
         {"t", "plus", "plus", "plus", "p", "p", "o", "bracketright", "c", "2", "s"})
        ASSERT_TRUE(session.pressKey(key));
    const std::optional<std::string> line = waitForShownCommandLine(session);
    ASSERT_TRUE(line) << session.standardError();
    EXPECT_EQ(*line, "parallax-viewer --set rockwall --method occlusion --layers 32 --bias -0.035 "
                     "--shadows --no-animation --compare --view 2");
    const std::optional<Bitmap> keyed = session.capture();
    ASSERT_TRUE(keyed);

    std::vector<std::string> arguments = commandWords(*line);
    arguments.erase(arguments.begin());
    session.startViewer({}, arguments);
    ASSERT_TRUE(session.waitForWindow()) << session.standardError();
    if (!session.waitForMatch(*keyed, WHOLE_WINDOW)) {
        ADD_FAILURE() << "the new viewer does not show the same pixels";
        session.saveImage(*keyed, "keyed");
        if (const std::optional<Bitmap> started = session.capture())
            session.saveImage(*started, "started");
    }
}

} // namespace
} // namespace e2e
