// The viewer's command line: what it asks for, and the texts it prints.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/start_options.h"
#include "app/viewer_state.h"
#include "app/window.h"
#include "assets/user_material.h"

// Exit statuses, as the usage text lists them.
constexpr int EXIT_BAD_COMMAND_LINE = 2;

enum class CommandLineAction { Run, Help, Version, Error };

// The user's material as the command line gives it: resolveUserMaterial
// makes it a texture set once the files can be looked at.
struct MaterialArguments {
    std::vector<std::string> files; // a folder, a zip, or image files; at least one
    MaterialOptions options;
    float heightScale = BUILT_IN_HEIGHT_SCALE;
};

struct CommandLine {
    CommandLineAction action = CommandLineAction::Run;
    std::string error; // for Error: one line naming the argument and pointing to --help
    // For Run: the files and options of the user's material, if any.
    std::optional<MaterialArguments> material;
    // For Run: the window's first size, -geometry's when it gives one.
    int windowWidth = WINDOW_WIDTH;
    int windowHeight = WINDOW_HEIGHT;
    // For Run: -display's value; empty: GLUT's default display.
    std::string displayName;
    // For Run: GLUT's own options, values and all, for glutInit.
    std::vector<std::string> glutArguments;
    // For Run: what the options that set what the keys set ask for.
    StartOptions start;
    // For Run: the arguments that make the user's set, files and options as
    // given, in order ("--" too): a command line that shows the same set.
    std::vector<std::string> setArguments;
};

// The largest window side -geometry may ask for (the X protocol's limit).
constexpr int MAX_WINDOW_SIDE = 32767;

// Reads the arguments that follow the program's name, left to right, up to
// the first that decides: --help or -h, --version, or an error (an unknown
// option, an empty file name, an option without its value, a bad value or
// geometry); then checks that the set's options and --set user come with
// files. The files are the material's (resolveUserMaterial says what they
// are). The options that set what the keys set (start_options.h) may come
// anywhere before "--". The set's
// options take their value as the next argument or after '=' (--height-scale=2);
// "--" ends the options, so that every argument after it is a file. GLUT's own
// options (-display NAME, -geometry WxH+X+Y, -direct, -indirect, -iconic,
// -gldebug, -sync) are collected for glutInit, values and all; the size in
// -geometry's X geometry ([=][WxH][{+-}X{+-}Y]) and -display's value are
// noted too.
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

// Starts state with what the options that set what the keys set ask for:
// their settings and camera, the texture set --set names (the one shown so
// far, the user's once added, when it names none, or a user's set that
// could not be used), and the arguments that made the user's set.
void applyStartOptions(ViewerState &state, const CommandLine &commandLine);
