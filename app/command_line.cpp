// Reading the command line and printing --help and --version.
#include "app/command_line.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "assets/height_scale.h"
#include "assets/parallax_methods.h"
#include "input/controls.h"
#include "platform/resources.h"

namespace {

struct GlutOption {
    const char *name;
    bool takesValue;
};

const GlutOption GLUT_OPTIONS[] = {
    {"-display", true}, {"-geometry", true}, {"-direct", false}, {"-indirect", false},
    {"-iconic", false}, {"-gldebug", false}, {"-sync", false},
};

constexpr const char *HEIGHT_SCALE_OPTION = "--height-scale";

const GlutOption *findGlutOption(const std::string &argument) {
    for (const GlutOption &option : GLUT_OPTIONS) {
        if (argument == option.name) {
            return &option;
        }
    }
    return nullptr;
}

CommandLine only(CommandLineAction action) {
    CommandLine commandLine;
    commandLine.action = action;
    return commandLine;
}

CommandLine error(const std::string &what) {
    CommandLine commandLine = only(CommandLineAction::Error);
    commandLine.error =
        std::string(PROGRAM_NAME) + ": " + what + " (try " + PROGRAM_NAME + " --help)";
    return commandLine;
}

// What the help calls the set: the colour image's file name without its
// folder and extension (the whole name when that leaves nothing).
std::string setName(const std::string &colourPath) {
    const std::filesystem::path path(colourPath);
    const std::string stem = path.stem().string();
    if (!stem.empty())
        return stem;
    const std::string name = path.filename().string();
    return name.empty() ? colourPath : name;
}

// COLOUR.png HEIGHT.png [DETAIL.png] as a set.
UserTextureSet userTextureSet(const std::vector<std::string> &files, float heightScale) {
    UserTextureSet set;
    set.name = setName(files[0]);
    set.colourPath = files[0];
    set.heightPath = files[1];
    set.detailPath = files.size() > 2 ? files[2] : "";
    set.heightScale = heightScale;
    return set;
}

// Reads the decimal digits from text[at] on into value, moving at past them;
// false when there are none, or more than nine.
bool readNumber(const std::string &text, std::size_t &at, long &value) {
    constexpr std::size_t MAX_DIGITS = 9;
    const std::size_t start = at;
    value = 0;
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])) &&
           at - start < MAX_DIGITS) {
        value = value * 10 + (text[at] - '0');
        ++at;
    }
    return at > start && (at == text.size() || !std::isdigit(static_cast<unsigned char>(text[at])));
}

// An X geometry, [=][W{xX}H][{+-}X{+-}Y], as glutInit reads -geometry: its
// size goes to commandLine, the viewer's own when it has none; false when
// text is no such geometry or its size is not from 1 to MAX_WINDOW_SIDE on
// each side.
bool readGeometry(const std::string &text, CommandLine &commandLine) {
    // As in glutInit, the last -geometry is the one that counts.
    commandLine.windowWidth = WINDOW_WIDTH;
    commandLine.windowHeight = WINDOW_HEIGHT;
    std::size_t at = text.rfind('=', 0) == 0 ? 1 : 0;
    const std::size_t start = at;
    if (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) {
        long width = 0;
        long height = 0;
        if (!readNumber(text, at, width) || at == text.size() ||
            (text[at] != 'x' && text[at] != 'X') || !readNumber(text, ++at, height) || width < 1 ||
            width > MAX_WINDOW_SIDE || height < 1 || height > MAX_WINDOW_SIDE) {
            return false;
        }
        commandLine.windowWidth = static_cast<int>(width);
        commandLine.windowHeight = static_cast<int>(height);
    }
    if (at < text.size()) {
        for (int offset = 0; offset < 2; ++offset) {
            long ignored = 0;
            if (at == text.size() || (text[at] != '+' && text[at] != '-') ||
                !readNumber(text, ++at, ignored)) {
                return false;
            }
        }
    }
    return at == text.size() && at > start;
}

std::string padded(const std::string &text, std::size_t width) {
    return text + std::string(width > text.size() ? width - text.size() : 0, ' ');
}

} // namespace

CommandLine parseCommandLine(const std::vector<std::string> &arguments) {
    CommandLine commandLine; // Run, with what -display and -geometry ask for
    std::vector<std::string> files;
    std::optional<float> heightScale;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string &argument = arguments[i];
        if (argument == "--help" || argument == "-h") {
            return only(CommandLineAction::Help);
        }
        if (argument == "--version") {
            return only(CommandLineAction::Version);
        }
        if (const GlutOption *option = findGlutOption(argument)) {
            if (option->takesValue && ++i == arguments.size()) {
                return error("option '" + argument + "' needs a value");
            }
            if (argument == "-display") {
                commandLine.displayName = arguments[i];
            } else if (argument == "-geometry" && !readGeometry(arguments[i], commandLine)) {
                return error("geometry '" + arguments[i] +
                             "' is not WxH+X+Y with W and H from 1 to " +
                             std::to_string(MAX_WINDOW_SIDE));
            }
            continue;
        }
        if (argument == HEIGHT_SCALE_OPTION) {
            if (++i == arguments.size()) {
                return error("option '" + argument + "' needs a value");
            }
            heightScale = parseHeightScale(arguments[i]);
            if (!heightScale) {
                return error(badHeightScaleMessage(arguments[i]));
            }
            continue;
        }
        if (!argument.empty() && argument[0] == '-') {
            return error("unknown option '" + argument + "'");
        }
        if (argument.empty() || files.size() == 3) {
            return error("unexpected argument '" + argument + "'");
        }
        files.push_back(argument);
    }
    if (files.size() == 1) {
        return error("missing HEIGHT.png after '" + files[0] + "'");
    }
    if (files.empty() && heightScale) {
        return error(std::string("option '") + HEIGHT_SCALE_OPTION +
                     "' needs COLOUR.png and HEIGHT.png");
    }
    if (!files.empty()) {
        commandLine.userTextureSet =
            userTextureSet(files, heightScale.value_or(BUILT_IN_HEIGHT_SCALE));
    }
    return commandLine;
}

std::string usageText(const std::vector<std::string> &resourceFolders) {
    char heightScales[160];
    std::snprintf(heightScales, sizeof heightScales,
                  "               how steep its height image's slopes become: above 0 and\n"
                  "               at most %g, %g by default\n",
                  static_cast<double>(MAX_HEIGHT_SCALE),
                  static_cast<double>(BUILT_IN_HEIGHT_SCALE));
    std::string text =
        std::string("Usage: ") + PROGRAM_NAME +
        " [COLOUR.png HEIGHT.png [DETAIL.png]] [--height-scale S] [GLUT options]\n" + "       " +
        PROGRAM_NAME + " --help | -h | --version\n\n" +
        "Shows one textured sample object in four rows: texture mapping, bump\n"
        "mapping, parallax mapping and parallax bump mapping, lit by two moving\n"
        "lights.\n\n"
        "Options:\n"
        "  COLOUR.png HEIGHT.png [DETAIL.png]\n"
        "               a texture set of your own PNG files, shown first; t steps on\n"
        "               to brick, rock wall and roots. Brighter is higher in the\n"
        "               height image; without DETAIL.png, brick's detail image\n"
        "  --height-scale S\n" +
        heightScales +
        "  -h, --help   print this help and exit\n"
        "  --version    print the version and exit\n"
        "  GLUT's own options go to GLUT: -display NAME, -geometry WxH+X+Y,\n"
        "  -direct, -indirect, -iconic, -gldebug, -sync\n\n"
        "Controls:\n";
    std::size_t inputWidth = 0;
    for (const Control &control : CONTROLS) {
        inputWidth = std::max(inputWidth, std::strlen(control.input));
    }
    for (const Control &control : CONTROLS) {
        text += "  " + padded(control.input, inputWidth + 2) + control.effect + "\n";
    }
    text += std::string("  ") + CONTROLS_NOTE + "\n\n";

    text += "Parallax methods of rows 3 and 4, in the order p steps through them:\n";
    for (const ParallaxMethod &method : PARALLAX_METHODS) {
        text += std::string("  ") + method.name +
                (&method == PARALLAX_METHODS ? " (the start)" : "") + "\n";
    }
    text += "  The marching methods take";
    for (int choice = 0; choice < LAYER_CHOICE_COUNT; ++choice) {
        const int layers = LAYER_COUNTS[choice];
        text += " " + std::to_string(layers) + (layers == START_LAYERS ? " (the start)" : "");
        text += choice == LAYER_CHOICE_COUNT - 2  ? " or"
                : choice < LAYER_CHOICE_COUNT - 1 ? ","
                                                  : "";
    }
    text += " layers;\n  self-shadowing, off at the start, takes " +
            std::to_string(SHADOW_SAMPLES) + " samples toward each light.\n\n";

    text += "Resources:\n  The images and program texts are read from the first of these folders\n"
            "  that exists:\n";
    for (const std::string &folder : resourceFolders) {
        text += "    " + folder + "\n";
    }
    text += "  A program text in the working directory takes precedence.\n\n"
            "Exit status:\n"
            "  0  the window was closed or the viewer was quit\n"
            "  1  the GL lacks a required extension\n"
            "  2  the command line was not understood\n"
            "  3  no window could be opened: no display, or none that gives the GL\n"
            "     window asked for (-indirect where the X server offers no indirect GL)\n"
            "  4  the window was lost: the X server went away, the connection to it was\n"
            "     killed, or another program destroyed the window\n";
    return text;
}

std::string versionText() {
    return std::string(PROGRAM_NAME) + " " + VIEWER_VERSION + "\n";
}

int answerCommandLine(const CommandLine &commandLine) {
    switch (commandLine.action) {
    case CommandLineAction::Help:
        std::fputs(usageText(resourceFolderCandidates()).c_str(), stdout);
        return 0;
    case CommandLineAction::Version:
        std::fputs(versionText().c_str(), stdout);
        return 0;
    case CommandLineAction::Error:
        std::fprintf(stderr, "%s\n", commandLine.error.c_str());
        return EXIT_BAD_COMMAND_LINE;
    case CommandLineAction::Run:
        break;
    }
    return 0;
}
