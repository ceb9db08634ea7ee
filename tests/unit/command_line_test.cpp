// The command line: what each argument list asks for, and the texts printed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/command_line.h"
#include "input/controls.h"

namespace {

struct ParseCase {
    std::vector<std::string> arguments;
    CommandLineAction action;
    std::string error; // for Error
};

TEST(CommandLine, EachArgumentListAsksForOneThing) {
    const std::string hint = " (try parallax-viewer --help)";
    const ParseCase cases[] = {
        {{}, CommandLineAction::Run, ""},
        {{"--help"}, CommandLineAction::Help, ""},
        {{"-h"}, CommandLineAction::Help, ""},
        {{"--version"}, CommandLineAction::Version, ""},
        // GLUT's options are left to glutInit, values and all.
        {{"-display", ":3", "-geometry", "800x600+10+10", "-direct", "-indirect", "-iconic",
          "-gldebug", "-sync"},
         CommandLineAction::Run,
         ""},
        {{"-display", ":3", "--help"}, CommandLineAction::Help, ""},
        // A value that looks like an option is still the value.
        {{"-display", "--help"}, CommandLineAction::Run, ""},
        {{"-sync", "--version", "--help"}, CommandLineAction::Version, ""},
        {{"--helpme"},
         CommandLineAction::Error,
         "parallax-viewer: unknown option '--helpme'" + hint},
        {{"-x"}, CommandLineAction::Error, "parallax-viewer: unknown option '-x'" + hint},
        {{"--display=:3"},
         CommandLineAction::Error,
         "parallax-viewer: unknown option '--display=:3'" + hint},
        {{"brick.png"},
         CommandLineAction::Error,
         "parallax-viewer: unexpected argument 'brick.png'" + hint},
        {{""}, CommandLineAction::Error, "parallax-viewer: unexpected argument ''" + hint},
        {{"-"}, CommandLineAction::Error, "parallax-viewer: unknown option '-'" + hint},
        {{"-geometry"},
         CommandLineAction::Error,
         "parallax-viewer: option '-geometry' needs a value" + hint},
        // The first argument that decides wins.
        {{"--bogus", "--help"},
         CommandLineAction::Error,
         "parallax-viewer: unknown option '--bogus'" + hint},
    };
    for (const ParseCase &c : cases) {
        std::string arguments;
        for (const std::string &argument : c.arguments)
            arguments += "[" + argument + "] ";
        SCOPED_TRACE(arguments);
        const CommandLine commandLine = parseCommandLine(c.arguments);
        EXPECT_EQ(commandLine.action, c.action);
        EXPECT_EQ(commandLine.error, c.error);
    }
}

TEST(CommandLine, UsageListsEveryControlTheFoldersAndTheExitStatuses) {
    const std::string usage =
        usageText({"/opt/pv/bin/resources/", "/opt/pv/share/parallax-viewer/"});
    EXPECT_EQ(usage.rfind("Usage: parallax-viewer", 0), 0u) << usage;
    for (const Control &control : CONTROLS) {
        SCOPED_TRACE(control.input);
        // One line each: the input, blanks, the effect.
        const std::size_t input = usage.find(std::string("  ") + control.input + "  ");
        ASSERT_NE(input, std::string::npos) << usage;
        const std::size_t lineEnd = usage.find('\n', input);
        const std::string line = usage.substr(input, lineEnd - input);
        EXPECT_EQ(line.substr(line.size() - std::string(control.effect).size()), control.effect);
    }
    const std::size_t beside = usage.find("    /opt/pv/bin/resources/\n");
    const std::size_t shared = usage.find("    /opt/pv/share/parallax-viewer/\n");
    EXPECT_NE(beside, std::string::npos) << usage;
    EXPECT_GT(shared, beside) << "the folders in the order they are tried";
    for (const char *status : {"\n  0  ", "\n  1  ", "\n  2  "})
        EXPECT_NE(usage.find(status), std::string::npos) << status << " in\n" << usage;
    EXPECT_EQ(usage.back(), '\n');
}

TEST(CommandLine, VersionIsTheProjectsOnOneLine) {
    EXPECT_EQ(versionText(), std::string("parallax-viewer ") + VIEWER_VERSION + "\n");
}

} // namespace
