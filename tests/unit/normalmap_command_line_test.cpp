// parallax-normalmap's command line: what each argument list asks for, and its help.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/normalmap/normalmap_command_line.h"

namespace {

// One row of the table: the arguments handed to parseNormalMapCommandLine and every field its
// result must hold. The paths stay empty whenever the action is not Convert.
struct ParseCase {
    std::vector<std::string> arguments;
    NormalMapAction action;
    std::string heightPath;
    std::string outputPath;
    float heightScale;
    std::string error; // for Error, without the pointer to --help
    // Only the rows that pass --depth give this, so every other row expects it false.
    bool depth = false;
};

TEST(NormalMapCommandLine, EachArgumentListAsksForOneThing) {
    const NormalMapAction convert = NormalMapAction::Convert;
    const NormalMapAction error = NormalMapAction::Error;
    // The expected scale for every row that gives no valid --scale, Help, Version and Error rows
    // included, so a rejected value such as "0" must not linger in the result.
    const float builtIn = BUILT_IN_HEIGHT_SCALE;
    const ParseCase cases[] = {
        {{"h.png", "n.png"}, convert, "h.png", "n.png", builtIn, ""},
        {{"h.png", "n.png", "--scale", "2.5"}, convert, "h.png", "n.png", 2.5f, ""},
        {{"--scale", "3", "h.png", "n.png"}, convert, "h.png", "n.png", 3.0f, ""},
        {{"h.png", "--scale", "3", "n.png"}, convert, "h.png", "n.png", 3.0f, ""},
        {{"--help"}, NormalMapAction::Help, "", "", builtIn, ""},
        {{"h.png", "-h"}, NormalMapAction::Help, "", "", builtIn, ""},
        {{"--version", "--help"}, NormalMapAction::Version, "", "", builtIn, ""},
        {{"h.png", "n.png", "--scale=2"}, convert, "h.png", "n.png", 2.0f, ""},
        {{"--depth", "h.jpg", "n.png"}, convert, "h.jpg", "n.png", builtIn, "", true},
        // After "--" every argument is a file.
        {{"--", "-h.png", "--depth"}, convert, "-h.png", "--depth", builtIn, ""},
        {{"--depth=yes", "h.png", "n.png"}, error, "", "", builtIn, "unknown option '--depth=yes'"},
        {{}, error, "", "", builtIn, "missing HEIGHT and OUT.png"},
        {{"h.png"}, error, "", "", builtIn, "missing OUT.png"},
        {{"h.png", "n.png", "x.png"}, error, "", "", builtIn, "unexpected argument 'x.png'"},
        {{"h.png", "n.png", "--scale"}, error, "", "", builtIn, "option '--scale' needs a value"},
        {{"h.png", "n.png", "--scale", "0"},
         error,
         "",
         "",
         builtIn,
         "height scale '0' is not a number above 0 and at most 1000"},
        {{"h.png", "n.png", "--scale="},
         error,
         "",
         "",
         builtIn,
         "height scale '' is not a number above 0 and at most 1000"},
        {{"-", "n.png"}, error, "", "", builtIn, "unknown option '-'"},
        // The first argument that decides wins.
        {{"--bogus", "--help"}, error, "", "", builtIn, "unknown option '--bogus'"},
    };
    for (const ParseCase &c : cases) {
        // Each argument is bracketed so that an empty one, or one with spaces, shows in the
        // failure trace; {"a", "b"} prints "[a] [b] ".
        std::string arguments;
        for (const std::string &argument : c.arguments)
            arguments += "[" + argument + "] ";
        SCOPED_TRACE(arguments);
        const NormalMapCommandLine commandLine = parseNormalMapCommandLine(c.arguments);
        EXPECT_EQ(commandLine.action, c.action);
        EXPECT_EQ(commandLine.heightPath, c.heightPath);
        EXPECT_EQ(commandLine.outputPath, c.outputPath);
        // Comparing floats exactly holds here because 2.5, 3 and 2 are exactly representable as
        // floats.
        EXPECT_EQ(commandLine.heightScale, c.heightScale);
        EXPECT_EQ(commandLine.depth, c.depth);
        // The table holds only the core of each message, and the parser must wrap it: "missing
        // OUT.png" becomes "parallax-normalmap: missing OUT.png (try parallax-normalmap --help)".
        // Any non-error result must leave error empty.
        EXPECT_EQ(commandLine.error, c.error.empty() ? ""
                                                     : "parallax-normalmap: " + c.error +
                                                           " (try parallax-normalmap --help)");
    }
}

TEST(NormalMapCommandLine, UsageNamesTheArgumentsTheDefaultScaleAndTheExitStatuses) {
    const std::string usage = normalMapUsageText();
    // rfind from position 0 can match only at the start, so this checks that the text begins with
    // this exact line, newline included.
    EXPECT_EQ(usage.rfind("Usage: parallax-normalmap HEIGHT OUT.png [--scale S] [--depth]\n", 0),
              0u)
        << usage;
    // Only the opening "(default 8," is checked, so the wording after the comma can change freely.
    EXPECT_NE(usage.find("(default 8,"), std::string::npos) << usage;
    // Each status must begin its own line, indented two spaces and followed by two, so a bare
    // digit in prose does not count.
    for (const char *status : {"\n  0  ", "\n  1  ", "\n  2  "})
        EXPECT_NE(usage.find(status), std::string::npos) << status << " in\n" << usage;
}

} // namespace
