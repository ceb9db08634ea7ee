// Reading parallax-normalmap's command line and its --help text.
#include "tools/normalmap/normalmap_command_line.h"

#include <cstdio>

namespace {

NormalMapCommandLine only(NormalMapAction action) {
    NormalMapCommandLine commandLine;
    commandLine.action = action;
    return commandLine;
}

NormalMapCommandLine error(const std::string &what) {
    NormalMapCommandLine commandLine = only(NormalMapAction::Error);
    commandLine.error = std::string(NORMALMAP_PROGRAM_NAME) + ": " + what + " (try " +
                        NORMALMAP_PROGRAM_NAME + " --help)";
    return commandLine;
}

} // namespace

NormalMapCommandLine parseNormalMapCommandLine(const std::vector<std::string> &arguments) {
    NormalMapCommandLine commandLine;
    std::vector<std::string> files;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string &argument = arguments[i];
        if (argument == "--help" || argument == "-h") {
            return only(NormalMapAction::Help);
        }
        if (argument == "--version") {
            return only(NormalMapAction::Version);
        }
        if (argument == "--scale") {
            if (++i == arguments.size()) {
                return error("option '--scale' needs a value");
            }
            const std::optional<float> scale = parseHeightScale(arguments[i]);
            if (!scale) {
                return error(badHeightScaleMessage(arguments[i]));
            }
            commandLine.heightScale = *scale;
        } else if (!argument.empty() && argument[0] == '-') {
            return error("unknown option '" + argument + "'");
        } else if (files.size() == 2) {
            return error("unexpected argument '" + argument + "'");
        } else {
            files.push_back(argument);
        }
    }
    if (files.size() < 2) {
        return error(files.empty() ? "missing HEIGHT.png and OUT.png" : "missing OUT.png");
    }
    commandLine.heightPath = files[0];
    commandLine.outputPath = files[1];
    return commandLine;
}

std::string normalMapUsageText() {
    char limits[128];
    std::snprintf(limits, sizeof limits,
                  "  --scale S    height scale, above 0 and at most %g (default %g, that of\n",
                  static_cast<double>(MAX_HEIGHT_SCALE),
                  static_cast<double>(BUILT_IN_HEIGHT_SCALE));
    return std::string("Usage: ") + NORMALMAP_PROGRAM_NAME + " HEIGHT.png OUT.png [--scale S]\n" +
           "       " + NORMALMAP_PROGRAM_NAME + " --help | -h | --version\n\n" +
           "Writes the normal map that parallax-viewer makes of a height image when it\n"
           "loads it: an RGBA PNG of the same size with the unit normal in RGB, each\n"
           "component n stored as n x 127 + 128 (x along the columns, y along the rows,\n"
           "z out of the surface), and the height in alpha. The first sample of each\n"
           "pixel is its height, brighter being higher; the image is taken to tile, so\n"
           "the slopes at its edges look across to the opposite edge.\n\n"
           "Options:\n" +
           limits +
           "               the built-in texture sets); larger makes the same heights steeper\n"
           "  -h, --help   print this help and exit\n"
           "  --version    print the version and exit\n\n"
           "OUT.png is written whole or not at all: into a temporary file in its folder,\n"
           "which then takes its place. An existing OUT.png keeps its permissions; where\n"
           "it is a symbolic link, the file it names is written and the link stays.\n\n"
           "Exit status:\n"
           "  0  the normal map was written\n"
           "  1  HEIGHT.png could not be read or decoded, or OUT.png could not be written\n"
           "  2  the command line was not understood\n";
}
