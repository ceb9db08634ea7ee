// The viewer's command line: what it asks for, and the texts it prints.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/viewer_state.h"
#include "app/window.h"

// Exit statuses, as the usage text lists them.
constexpr int EXIT_BAD_COMMAND_LINE = 2;

enum class CommandLineAction { Run, Help, Version, Error };

struct CommandLine {
    CommandLineAction action = CommandLineAction::Run;
    std::string error; // for Error: one line naming the argument and pointing to --help
    // For Run: the set of COLOUR.png HEIGHT.png [DETAIL.png] [--height-scale S].
    std::optional<UserTextureSet> userTextureSet;
    // For Run: the window's first size, -geometry's when it gives one.
    int windowWidth = WINDOW_WIDTH;
    int windowHeight = WINDOW_HEIGHT;
    // For Run: -display's value; empty: GLUT's default display.
    std::string displayName;
};

// The largest window side -geometry may ask for (the X protocol's limit).
constexpr int MAX_WINDOW_SIDE = 32767;

// Reads the arguments that follow the program's name, left to right, up to
// the first that decides: --help or -h, --version, or an error (an unknown
// option, a fourth file, a GLUT option or --height-scale without its value,
// a bad height scale or geometry); then checks that the files, if any, are
// two or three and that --height-scale comes with them. GLUT's own options
// (-display NAME, -geometry WxH+X+Y, -direct, -indirect, -iconic, -gldebug,
// -sync) are passed over, values and all: glutInit gets the whole argument
// vector and takes them itself, leaving the rest. The size in -geometry's X
// geometry ([=][WxH][{+-}X{+-}Y]) and -display's value are noted too.
CommandLine parseCommandLine(const std::vector<std::string> &arguments);

// The --help text: usage, options, the user's texture set, the controls,
// where the resource folder is looked for (the given candidates, in order)
// and the exit statuses.
std::string usageText(const std::vector<std::string> &resourceFolders);

// The --version text: the program's name and version, one line.
std::string versionText();

// Carries out a command line that does not run the viewer: prints the usage
// or the version on standard output, or the error on standard error.
// Returns the exit status.
int answerCommandLine(const CommandLine &commandLine);
