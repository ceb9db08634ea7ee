// parallax-normalmap's command line: what it asks for, and the texts it prints.
#pragma once

#include <string>
#include <vector>

#include "assets/height_scale.h"

constexpr const char *NORMALMAP_PROGRAM_NAME = "parallax-normalmap";

// Exit statuses, as the usage text lists them.
constexpr int NORMALMAP_EXIT_NOT_WRITTEN = 1;
constexpr int NORMALMAP_EXIT_BAD_COMMAND_LINE = 2;

enum class NormalMapAction { Convert, Help, Version, Error };

struct NormalMapCommandLine {
    NormalMapAction action = NormalMapAction::Convert;
    std::string heightPath; // for Convert
    std::string outputPath;
    float heightScale = BUILT_IN_HEIGHT_SCALE;
    bool depth = false; // the height image is a depth map: white is deep
    std::string error;  // for Error: one line naming the argument and pointing to --help
};

// Reads the arguments that follow the program's name: HEIGHT OUT.png,
// --scale S (or --scale=S) and --depth in any order, or --help, -h or
// --version, the first of which decides. "--" ends the options.
NormalMapCommandLine parseNormalMapCommandLine(const std::vector<std::string> &arguments);

// The --help text: usage, what is written, the options and the exit statuses.
std::string normalMapUsageText();
