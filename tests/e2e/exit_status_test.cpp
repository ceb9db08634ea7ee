// End-to-end: when the window system fails the viewer, it ends with one log
// line saying so and the status the README documents for it: 3 when the
// window cannot be opened, 4 when it is lost. (0: the closing tests; 1: the
// missing-extension alert; 2: the command-line tests.)
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "tests/e2e/harness.h"
#include "tests/e2e/x_client.h"

namespace e2e {
namespace {

// Spelled out rather than read from the platform header: these are the
// documented statuses.
constexpr int NO_WINDOW = 3;
constexpr int WINDOW_LOST = 4;

// Every line the viewer wrote is a whole log line: no library's own report.
void expectOneLogLine(const std::string &standardError, const std::string &opening) {
    const std::optional<std::vector<std::string>> messages = logMessages(standardError);
    ASSERT_TRUE(messages) << "not all log lines:\n" << standardError;
    ASSERT_EQ(messages->size(), 1u) << standardError;
    EXPECT_EQ(messages->front().rfind(opening, 0), 0u) << messages->front();
}

TEST(WindowSystemFailure, AWindowThatCannotBeOpenedEndsWithStatus3) {
    Session session; // for a display that answers, but not with indirect GL
    std::vector<std::string> noDisplay = currentEnvironment();
    noDisplay.erase(
        std::remove_if(noDisplay.begin(), noDisplay.end(),
                       [](const std::string &e) { return e.rfind("DISPLAY=", 0) == 0; }),
        noDisplay.end());
    std::vector<std::string> withDisplay = noDisplay;
    withDisplay.push_back("DISPLAY=:" + std::to_string(session.display()));
    const struct {
        const char *name;
        std::vector<std::string> arguments;
        const std::vector<std::string> &environment;
        std::string line;
    } cases[] = {
        {"no display", {}, noDisplay, "Cannot open the window: failed to open display ''"},
        {"a display that is not there",
         {"-display", "unix:" + session.tempDir() + "/none"},
         withDisplay,
         "Cannot open the window: failed to open display 'unix:" + session.tempDir() + "/none'"},
        // Xvfb offers no indirect GL.
        {"-indirect", {"-indirect"}, withDisplay, "Cannot open the window: "},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> command{VIEWER_EXECUTABLE};
        command.insert(command.end(), c.arguments.begin(), c.arguments.end());
        const Outcome outcome = runToEnd(command, c.environment, DEFAULT_DEADLINE);
        EXPECT_EQ(outcome.status, NO_WINDOW);
        EXPECT_EQ(outcome.output, "");
        expectOneLogLine(outcome.errors, c.line);
    }
}

TEST(WindowSystemFailure, ALostWindowEndsWithStatus4) {
    const struct {
        const char *name;
        std::function<void(Session &)> lose;
        std::string line;
    } cases[] = {
        {"destroyed by another program",
         [](Session &session) { EXPECT_TRUE(destroyWindow(session.display(), session.window())); },
         "Lost the window: another program destroyed it"},
        {"its connection killed",
         [](Session &session) {
             EXPECT_TRUE(session.run({"xdotool", "windowkill", session.window()}));
         },
         "Lost the window: the connection to the X server of display :"},
        {"the X server gone", [](Session &session) { session.stopDisplay(); },
         "Lost the window: the connection to the X server of display :"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Session session;
        session.startViewer();
        ASSERT_TRUE(session.waitForWindow()) << session.standardError();
        ASSERT_TRUE(session.waitForFrame());
        c.lose(session);
        EXPECT_EQ(session.waitForExit(), WINDOW_LOST) << session.standardError();
        expectOneLogLine(session.standardError(), c.line);
    }
}

} // namespace
} // namespace e2e
