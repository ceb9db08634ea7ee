// End-to-end: --help, -h and --version answer without a display, a wrong
// argument gets one line and status 2, and GLUT's own options reach GLUT.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "input/controls.h"
#include "tests/e2e/harness.h"

namespace e2e {
namespace {

// Runs the viewer with these arguments and no display at all.
Outcome runWithoutDisplay(const std::vector<std::string> &arguments) {
    std::vector<std::string> environment = currentEnvironment();
    environment.erase(
        std::remove_if(environment.begin(), environment.end(),
                       [](const std::string &entry) { return entry.rfind("DISPLAY=", 0) == 0; }),
        environment.end());
    std::vector<std::string> command{VIEWER_EXECUTABLE};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return runToEnd(command, environment, DEFAULT_DEADLINE);
}

TEST(CommandLine, HelpPrintsUsageControlsFoldersAndStatusesWithoutADisplay) {
    const Outcome help = runWithoutDisplay({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.errors, "");
    EXPECT_EQ(help.output.rfind("Usage: parallax-viewer", 0), 0u) << help.output;
    for (const Control &control : CONTROLS) {
        EXPECT_NE(help.output.find(controlInput(control)), std::string::npos)
            << controlInput(control);
        EXPECT_NE(help.output.find(control.effect), std::string::npos) << control.effect;
    }
    const std::string besideTheViewer =
        (std::filesystem::path(VIEWER_EXECUTABLE).parent_path() / "resources").string() + "/";
    EXPECT_NE(help.output.find("    " + besideTheViewer + "\n"), std::string::npos) << help.output;
    EXPECT_NE(help.output.find("Exit status"), std::string::npos);

    const Outcome h = runWithoutDisplay({"-h"});
    EXPECT_EQ(h.status, 0);
    EXPECT_EQ(h.output, help.output);
}

TEST(CommandLine, VersionPrintsTheProjectsVersionWithoutADisplay) {
    const Outcome version = runWithoutDisplay({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.output, std::string("parallax-viewer ") + VIEWER_VERSION + "\n");
    EXPECT_EQ(version.errors, "");
}

TEST(CommandLine, AWrongArgumentGetsOneLineNamingItAndStatus2) {
    const struct {
        std::vector<std::string> arguments;
        const char *line;
    } cases[] = {
        {{"--frobnicate"},
         "parallax-viewer: unknown option '--frobnicate' (try parallax-viewer --help)\n"},
        {{"--normal-y", "down"},
         "parallax-viewer: option '--normal-y' needs an image (try parallax-viewer --help)\n"},
        {{"c.png", "h.png", "--height-scale", "0"},
         "parallax-viewer: height scale '0' is not a number above 0 and at most 1000 (try "
         "parallax-viewer --help)\n"},
        {{"-display"},
         "parallax-viewer: option '-display' needs a value (try parallax-viewer --help)\n"},
        {{"-geometry", "0x0"},
         "parallax-viewer: geometry '0x0' is not WxH+X+Y with W and H from 1 to 32767 (try "
         "parallax-viewer --help)\n"},
        // Control characters are written as the log writes them, so that the
        // line stays one and nothing reaches the terminal.
        {{"c.jpg", "h.png", "--normal-map", "n.png", "--normal-y", "\x1b[31mX\nY"},
         "parallax-viewer: option '--normal-y' takes up or down, not '\\x1b[31mX\\nY' (try "
         "parallax-viewer --help)\n"},
        {{"--\x1b[2Jboom"},
         "parallax-viewer: unknown option '--\\x1b[2Jboom' (try parallax-viewer --help)\n"},
        {{"--compare", "--layers", "6"},
         "parallax-viewer: option '--layers' takes 4, 8, 16, 32 or 64, not '6' (try "
         "parallax-viewer --help)\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.arguments.back());
        const Outcome wrong = runWithoutDisplay(c.arguments);
        EXPECT_EQ(wrong.status, 2);
        EXPECT_EQ(wrong.errors, c.line);
        EXPECT_EQ(wrong.output, "");
    }
}

// With DISPLAY empty, only -display can tell GLUT where to open the window.
TEST(CommandLine, GlutOptionsReachGlut) {
    Session session;
    session.startViewer({VIEWER_EXECUTABLE, "", {"DISPLAY="}},
                        {"-display", ":" + std::to_string(session.display()), "-sync", "-direct"});
    ASSERT_TRUE(session.waitForWindow()) << session.standardError();
    session.expectDrawingAndAnimating();
}

} // namespace
} // namespace e2e
