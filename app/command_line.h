// The viewer's command line: what it asks for, and the texts it prints.
#pragma once

#include <string>
#include <vector>

constexpr const char *PROGRAM_NAME = "parallax-viewer";

// Exit statuses, as the usage text lists them.
constexpr int EXIT_BAD_COMMAND_LINE = 2;

enum class CommandLineAction { Run, Help, Version, Error };

struct CommandLine {
    CommandLineAction action = CommandLineAction::Run;
    std::string error; // for Error: one line naming the argument and pointing to --help
};

// Reads the arguments that follow the program's name, left to right, up to
// the first that decides: --help or -h, --version, or an error (an unknown
// option, an argument that is no option, a GLUT option without its value).
// GLUT's own options (-display NAME, -geometry WxH+X+Y, -direct, -indirect,
// -iconic, -gldebug, -sync) are passed over, values and all: glutInit gets
// the whole argument vector and takes them itself.
CommandLine parseCommandLine(const std::vector<std::string> &arguments);

// The --help text: usage, options, the controls, where the resource folder
// is looked for (the given candidates, in order) and the exit statuses.
std::string usageText(const std::vector<std::string> &resourceFolders);

// The --version text: the program's name and version, one line.
std::string versionText();

// Carries out a command line that does not run the viewer: prints the usage
// or the version on standard output, or the error on standard error.
// Returns the exit status.
int answerCommandLine(const CommandLine &commandLine);
