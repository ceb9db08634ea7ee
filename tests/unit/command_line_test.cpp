// The command line: what each argument list asks for, and the texts printed.
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "assets/parallax_methods.h"
#include "input/controls.h"

namespace {

struct ParseCase {
    std::vector<std::string> arguments;
    CommandLineAction action;
    std::string error; // for Error
};

// The user's material as one comparable line.
std::string describe(const std::optional<MaterialArguments> &material) {
    if (!material)
        return "no set";
    std::string text;
    for (const std::string &file : material->files)
        text += file + " ";
    const MaterialOptions &options = material->options;
    text += "x" + std::to_string(material->heightScale) + (options.depth ? " depth" : "");
    if (options.normalMapPath)
        text += " normals " + *options.normalMapPath;
    if (options.normalY)
        text += *options.normalY == NormalY::Up ? " up" : " down";
    return text;
}

TEST(CommandLine, FilesAndTheirOptionsMakeTheUsersMaterial) {
    const struct {
        std::vector<std::string> arguments;
        std::string set;
    } cases[] = {
        {{}, "no set"},
        {{"stone.png", "stone_height.png"}, "stone.png stone_height.png x8.000000"},
        {{"maps/stone.png", "maps/h.png", "maps/grain.png"},
         "maps/stone.png maps/h.png maps/grain.png x8.000000"},
        {{"--height-scale", "2.5", "c.png", "h.png"}, "c.png h.png x2.500000"},
        {{"--height-scale=2.5", "c.png", "h.png"}, "c.png h.png x2.500000"},
        // Among GLUT's options, in any order.
        {{"c.png", "-display", ":3", "h.png", "--height-scale", "20", "-sync"},
         "c.png h.png x20.000000"},
        // A folder or a zip, one image, or any number of files (what * gives).
        {{"Bricks076C_1K-JPG.zip"}, "Bricks076C_1K-JPG.zip x8.000000"},
        {{"photo.jpg", "--depth"}, "photo.jpg x8.000000 depth"},
        {{"a.png", "b.png", "c.png", "d.png", "e.png"}, "a.png b.png c.png d.png e.png x8.000000"},
        // --normal-y also reads a normal map found by its name.
        {{"maps", "--normal-y", "down"}, "maps x8.000000 down"},
        {{"c.jpg", "d.png", "--depth", "--normal-map", "n.png"},
         "c.jpg d.png x8.000000 depth normals n.png"},
        {{"c.jpg", "d.png", "--normal-map=n.png", "--normal-y=down"},
         "c.jpg d.png x8.000000 normals n.png down"},
        {{"c.jpg", "d.png", "--normal-y", "up", "--normal-map", "-n.png"},
         "c.jpg d.png x8.000000 normals -n.png up"},
        // After "--" every argument is a file, even one that looks like an option.
        {{"--", "-c.png", "--depth"}, "-c.png --depth x8.000000"},
    };
    for (const auto &c : cases) {
        const CommandLine commandLine = parseCommandLine(c.arguments);
        EXPECT_EQ(commandLine.action, CommandLineAction::Run) << commandLine.error;
        EXPECT_EQ(describe(commandLine.material), c.set);
    }
}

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
        {{"c.png", "--depth=yes"},
         CommandLineAction::Error,
         "parallax-viewer: option '--depth' takes no value" + hint},
        {{"c.png", "--normal-map", "n.png", "--normal-y", "left"},
         CommandLineAction::Error,
         "parallax-viewer: option '--normal-y' takes up or down, not 'left'" + hint},
        {{"c.png", "--normal-map="},
         CommandLineAction::Error,
         "parallax-viewer: option '--normal-map' needs a file" + hint},
        {{"--depth"},
         CommandLineAction::Error,
         "parallax-viewer: option '--depth' needs an image" + hint},
        {{""}, CommandLineAction::Error, "parallax-viewer: unexpected argument ''" + hint},
        {{"c.png", "h.png", "--height-scale"},
         CommandLineAction::Error,
         "parallax-viewer: option '--height-scale' needs a value" + hint},
        {{"c.png", "h.png", "--height-scale", "-2"},
         CommandLineAction::Error,
         "parallax-viewer: height scale '-2' is not a number above 0 and at most 1000" + hint},
        {{"--height-scale", "2"},
         CommandLineAction::Error,
         "parallax-viewer: option '--height-scale' needs an image" + hint},
        {{"--normal-y", "down"},
         CommandLineAction::Error,
         "parallax-viewer: option '--normal-y' needs an image" + hint},
        // Asking for help with files gets the help.
        {{"c.png", "h.png", "--help"}, CommandLineAction::Help, ""},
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

// -geometry's size is the window's first size, as GLUT documents it; the
// position is left to GLUT. -display's value names the display.
TEST(CommandLine, GeometryGivesTheWindowsSizeAndDisplayIsNoted) {
    const struct {
        std::vector<std::string> arguments;
        int width;
        int height;
    } sizes[] = {
        {{}, 700, 600},
        {{"-geometry", "300x200+10+10"}, 300, 200},
        {{"-geometry", "=300X200"}, 300, 200},
        {{"-geometry", "1x32767-0-0"}, 1, 32767},
        {{"-geometry", "+10+10"}, 700, 600},
        {{"-geometry", "-5+0"}, 700, 600},
        {{"-geometry", "300x200", "-geometry", "+1+1"}, 700, 600}, // the last counts
    };
    for (const auto &c : sizes) {
        SCOPED_TRACE(c.arguments.empty() ? "none" : c.arguments.back());
        const CommandLine commandLine = parseCommandLine(c.arguments);
        EXPECT_EQ(commandLine.action, CommandLineAction::Run) << commandLine.error;
        EXPECT_EQ(commandLine.windowWidth, c.width);
        EXPECT_EQ(commandLine.windowHeight, c.height);
    }

    for (const char *bad :
         {"", "=", "300", "300x", "x200", "300x200+10", "300x200+10+", "300x200*10+10", "0x200",
          "300x0", "32768x200", "300x200 ", "9999999999x1", "+1+1+1", "abc"}) {
        SCOPED_TRACE(bad);
        const CommandLine commandLine = parseCommandLine({"-geometry", bad});
        EXPECT_EQ(commandLine.action, CommandLineAction::Error);
        EXPECT_EQ(commandLine.error, std::string("parallax-viewer: geometry '") + bad +
                                         "' is not WxH+X+Y with W and H from 1 to 32767 (try "
                                         "parallax-viewer --help)");
    }

    EXPECT_EQ(parseCommandLine({}).displayName, "");
    EXPECT_EQ(parseCommandLine({"-display", ":7", "c.png", "h.png"}).displayName, ":7");
}

TEST(CommandLine, UsageListsEveryControlTheFoldersAndTheExitStatuses) {
    const std::string usage =
        usageText({"/opt/pv/bin/resources/", "/opt/pv/share/parallax-viewer/"});
    EXPECT_EQ(
        usage.rfind("Usage: parallax-viewer [FOLDER | ZIP | COLOUR HEIGHT [DETAIL] | IMAGE...]\n"
                    "                       [OPTIONS] [GLUT options]\n",
                    0),
        0u)
        << usage;
    std::string methods;
    for (const ParallaxMethod &method : PARALLAX_METHODS)
        methods += (methods.empty() ? "" : "|") + std::string(method.shortName);
    for (const std::string &option : std::vector<std::string>{
             "--depth", "--height-scale S", "--normal-map FILE", "--normal-y up|down", "--  ",
             "--method " + methods, "--layers N", "--bias B", "--shadows", "--no-detail",
             "--no-animation", "--wireframe", "--compare", "--set brick|rockwall|roots|user",
             "--view N", "--camera X,Y,Z,YAW,PITCH"})
        EXPECT_NE(usage.find("\n  " + option), std::string::npos) << option;
    std::istringstream lines(usage);
    for (std::string line; std::getline(lines, line);)
        EXPECT_LE(line.size(), 80u) << line;
    for (const Control &control : CONTROLS) {
        SCOPED_TRACE(controlInput(control));
        // One line each: the input, blanks, the effect.
        const std::size_t input = usage.find("  " + controlInput(control) + "  ");
        ASSERT_NE(input, std::string::npos) << usage;
        const std::size_t lineEnd = usage.find('\n', input);
        const std::string line = usage.substr(input, lineEnd - input);
        EXPECT_EQ(line.substr(line.size() - std::string(control.effect).size()), control.effect);
    }
    // The methods one a line, in p's order, then the layers and the shadow samples.
    std::size_t previous = 0;
    for (const ParallaxMethod &method : PARALLAX_METHODS) {
        const std::size_t line = usage.find(std::string("\n  ") + method.name);
        EXPECT_GT(line, previous) << method.name << " in\n" << usage;
        previous = line;
    }
    EXPECT_NE(usage.find("4, 8, 16 (the start), 32 or 64 layers"), std::string::npos) << usage;
    EXPECT_NE(usage.find("takes 8 samples toward each light"), std::string::npos) << usage;
    const std::size_t beside = usage.find("    /opt/pv/bin/resources/\n");
    const std::size_t shared = usage.find("    /opt/pv/share/parallax-viewer/\n");
    EXPECT_NE(beside, std::string::npos) << usage;
    EXPECT_GT(shared, beside) << "the folders in the order they are tried";
    for (const char *status : {"\n  0  ", "\n  1  ", "\n  2  ", "\n  3  ", "\n  4  "})
        EXPECT_NE(usage.find(status), std::string::npos) << status << " in\n" << usage;
    EXPECT_EQ(usage.back(), '\n');
}

// glutInit is given GLUT's own options alone, not the files after "--".
TEST(CommandLine, GlutGetsOnlyItsOwnOptions) {
    const CommandLine commandLine =
        parseCommandLine({"-display", ":3", "c.png", "-sync", "--", "-iconic", "-geometry"});
    EXPECT_EQ(commandLine.error, "");
    EXPECT_EQ(commandLine.glutArguments, (std::vector<std::string>{"-display", ":3", "-sync"}));
    EXPECT_EQ(describe(commandLine.material), "c.png -iconic -geometry x8.000000");
}

TEST(CommandLine, VersionIsTheProjectsOnOneLine) {
    EXPECT_EQ(versionText(), std::string("parallax-viewer ") + VIEWER_VERSION + "\n");
}

} // namespace
