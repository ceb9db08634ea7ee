// Reading the command line and printing --help and --version.
#include "app/command_line.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "app/command_line_errors.h"
#include "app/long_option.h"
#include "assets/height_scale.h"
#include "assets/parallax_methods.h"
#include "input/controls.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "render/preset_views.h"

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
constexpr const char *DEPTH_OPTION = "--depth";
constexpr const char *NORMAL_MAP_OPTION = "--normal-map";
constexpr const char *NORMAL_Y_OPTION = "--normal-y";
constexpr const char *END_OF_OPTIONS = "--";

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
    commandLine.error = commandLineError(PROGRAM_NAME, what);
    return commandLine;
}

std::string padded(const std::string &text, std::size_t width) {
    return text + std::string(width > text.size() ? width - text.size() : 0, ' ');
}

// The set's options as the command line gives them, before its files are known.
struct SetOptions {
    std::optional<float> heightScale;
    MaterialOptions material;
    std::string firstGiven; // the first of them, for a line that says they need images
};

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

// Reads one of the set's options, whose value is given with '=' or is the
// next argument (at index, which it then passes); the error line, if any.
std::optional<std::string> readSetOption(const OptionArgument &option,
                                         const std::vector<std::string> &arguments,
                                         std::size_t &index, SetOptions &options) {
    if (options.firstGiven.empty()) {
        options.firstGiven = option.name;
    }
    if (option.name == DEPTH_OPTION) {
        if (option.value) {
            return optionTakesNoValue(option.name);
        }
        options.material.depth = true;
        return std::nullopt;
    }
    const std::optional<std::string> given = optionValue(option, arguments, index);
    if (!given) {
        return optionNeedsValue(option.name);
    }
    const std::string &value = *given;
    if (option.name == HEIGHT_SCALE_OPTION) {
        options.heightScale = parseHeightScale(value);
        if (!options.heightScale) {
            return badHeightScaleMessage(value);
        }
    } else if (option.name == NORMAL_MAP_OPTION) {
        if (value.empty()) {
            return "option '" + option.name + "' needs a file";
        }
        options.material.normalMapPath = value;
    } else if (value == "up" || value == "down") {
        options.material.normalY = value == "up" ? NormalY::Up : NormalY::Down;
    } else {
        return optionTakes(option.name, listInWords({"up", "down"}), value);
    }
    return std::nullopt;
}

bool isSetOption(const std::string &name) {
    return name == HEIGHT_SCALE_OPTION || name == DEPTH_OPTION || name == NORMAL_MAP_OPTION ||
           name == NORMAL_Y_OPTION;
}

} // namespace

CommandLine parseCommandLine(const std::vector<std::string> &arguments) {
    CommandLine commandLine; // Run, with what -display and -geometry ask for
    std::vector<std::string> files;
    SetOptions options;
    std::vector<std::string> glutArguments;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string &argument = arguments[i];
        const std::size_t first = i;
        if (!optionsEnded && !argument.empty() && argument[0] == '-') {
            const OptionArgument option = splitOption(argument);
            if (argument == END_OF_OPTIONS) {
                optionsEnded = true;
                commandLine.setArguments.push_back(argument);
            } else if (argument == "--help" || argument == "-h") {
                return only(CommandLineAction::Help);
            } else if (argument == "--version") {
                return only(CommandLineAction::Version);
            } else if (const GlutOption *glut = findGlutOption(argument)) {
                glutArguments.push_back(argument);
                if (glut->takesValue) {
                    if (++i == arguments.size()) {
                        return error(optionNeedsValue(argument));
                    }
                    glutArguments.push_back(arguments[i]);
                }
            } else if (isSetOption(option.name)) {
                if (const std::optional<std::string> problem =
                        readSetOption(option, arguments, i, options)) {
                    return error(*problem);
                }
                commandLine.setArguments.insert(commandLine.setArguments.end(),
                                                arguments.begin() + first,
                                                arguments.begin() + i + 1);
            } else if (isStartOption(option.name)) {
                if (const std::optional<std::string> problem =
                        readStartOption(option, arguments, i, commandLine.start)) {
                    return error(*problem);
                }
            } else {
                return error(unknownOption(argument));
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
        if (argument.empty()) {
            return error(unexpectedArgument(argument));
        }
        files.push_back(argument);
        commandLine.setArguments.push_back(argument);
    }
    if (files.empty() && !options.firstGiven.empty()) {
        return error("option '" + options.firstGiven + "' needs an image");
    }
    if (files.empty() && commandLine.start.userSetAsked) {
        return error(std::string("option '--set ") + USER_SET_NAME + "' needs an image");
    }
    commandLine.glutArguments = glutArguments;
    if (!files.empty()) {
        commandLine.material = MaterialArguments{
            files, options.material, options.heightScale.value_or(BUILT_IN_HEIGHT_SCALE)};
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
        " [FOLDER | ZIP | COLOUR HEIGHT [DETAIL] | IMAGE...]\n" +
        "                       [OPTIONS] [GLUT options]\n" + "       " + PROGRAM_NAME +
        " --help | -h | --version\n\n" +
        "Shows one textured sample object in four rows: texture mapping, bump\n"
        "mapping, parallax mapping and parallax bump mapping, lit by two moving\n"
        "lights.\n\n"
        "Options:\n"
        "  FOLDER | ZIP a material as texture sites ship it (a zip is read without\n"
        "               extracting it): each file's role from its name, as in\n"
        "               Name_Color.jpg, Name_Displacement.png, Name_NormalGL.png;\n"
        "               depth maps are inverted, NormalDX maps read with y down,\n"
        "               roughness and the like left out. The log says which file\n"
        "               fills each role, and why others were left out\n"
        "  IMAGE...     four or more files (what * gives), by their names as well\n"
        "  COLOUR HEIGHT [DETAIL]\n"
        "               a texture set of your own PNG or JPEG files, shown first and\n"
        "               upright; t steps on to brick, rock wall and roots. Brighter\n"
        "               is higher in the height image (16-bit ones keep their\n"
        "               precision); without DETAIL, no detail grain; a third image\n"
        "               that is plainly a normal map is the normal map\n"
        "  IMAGE        one image as the colour, its luminance as a rough height\n"
        "  --depth      the height image is a depth map: white is deep\n"
        "  --height-scale S\n" +
        heightScales +
        "  --normal-map FILE\n"
        "               a ready tangent-space normal map for the normals; the height\n"
        "               image still gives the parallax\n"
        "  --normal-y up|down\n"
        "               its green points to the image's top (up, OpenGL's convention,\n"
        "               the default and what parallax-normalmap writes) or bottom\n"
        "               (down, DirectX's), whichever map fills the role\n"
        "  What the keys set, set from the start (the key in brackets):\n" +
        startOptionsUsage() +
        "  --           ends the options: every argument after it is a file\n"
        "  -h, --help   print this help and exit\n"
        "  --version    print the version and exit\n"
        "  Options with a value also take it as --name=value.\n"
        "  GLUT's own options go to GLUT: -display NAME, -geometry WxH+X+Y,\n"
        "  -direct, -indirect, -iconic, -gldebug, -sync\n\n"
        "Controls:\n";
    std::size_t inputWidth = 0;
    for (const Control &control : CONTROLS) {
        inputWidth = std::max(inputWidth, controlInput(control).size());
    }
    for (const Control &control : CONTROLS) {
        text += "  " + padded(controlInput(control), inputWidth + 2) + control.effect + "\n";
    }
    text += std::string("  ") + CONTROLS_NOTE + "\n\n";

    text += "Parallax methods of rows 3 and 4, in the order p steps through them:\n";
    for (const ParallaxMethod &method : PARALLAX_METHODS) {
        text += std::string("  ") + method.name +
                (&method == PARALLAX_METHODS ? " (the start)" : "") + "\n";
    }
    // "4, 8, 16 (the start), 32 or 64" for a method's counts.
    const auto counts = [](const int *counts) {
        std::string list;
        for (int choice = 0; choice < LAYER_CHOICE_COUNT; ++choice) {
            list += std::to_string(counts[choice]) +
                    (LAYER_COUNTS[choice] == START_LAYERS ? " (the start)" : "");
            list += choice == LAYER_CHOICE_COUNT - 2  ? " or "
                    : choice < LAYER_CHOICE_COUNT - 1 ? ", "
                                                      : "";
        }
        return list;
    };
    text += "  The layered marches take " + counts(LAYER_COUNTS) + " layers;\n" +
            "  cone step mapping takes " + counts(CONE_STEP_COUNTS) + " steps;\n" +
            "  self-shadowing, off at the start, takes " + std::to_string(SHADOW_SAMPLES) +
            " samples toward each light.\n\n";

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

void applyStartOptions(ViewerState &state, const CommandLine &commandLine) {
    const int shownSet = state.settings.textureSet;
    state.settings = commandLine.start.settings;
    // --set user of a material that could not be used shows what it would have.
    const int asked = commandLine.start.textureSet.value_or(shownSet);
    state.settings.textureSet = asked < state.textureSets.count ? asked : shownSet;
    state.camera = commandLine.start.view
                       ? presetViews(rowLayout(state.settings.compare))[*commandLine.start.view]
                       : commandLine.start.camera;
    state.setArguments = commandLine.setArguments;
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
        // A control character in an argument must not split the line or
        // reach the terminal.
        std::fprintf(stderr, "%s\n", escapeForLog(commandLine.error).c_str());
        return EXIT_BAD_COMMAND_LINE;
    case CommandLineAction::Run:
        break;
    }
    return 0;
}
