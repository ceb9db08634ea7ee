// Reading the command line and printing --help and --version.
#include "app/command_line.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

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

const GlutOption *findGlutOption(const std::string &argument) {
    for (const GlutOption &option : GLUT_OPTIONS) {
        if (argument == option.name) {
            return &option;
        }
    }
    return nullptr;
}

CommandLine error(const std::string &what) {
    return {CommandLineAction::Error,
            std::string(PROGRAM_NAME) + ": " + what + " (try " + PROGRAM_NAME + " --help)"};
}

std::string padded(const std::string &text, std::size_t width) {
    return text + std::string(width > text.size() ? width - text.size() : 0, ' ');
}

} // namespace

CommandLine parseCommandLine(const std::vector<std::string> &arguments) {
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string &argument = arguments[i];
        if (argument == "--help" || argument == "-h") {
            return {CommandLineAction::Help, ""};
        }
        if (argument == "--version") {
            return {CommandLineAction::Version, ""};
        }
        if (const GlutOption *option = findGlutOption(argument)) {
            if (option->takesValue && ++i == arguments.size()) {
                return error("option '" + argument + "' needs a value");
            }
            continue;
        }
        if (!argument.empty() && argument[0] == '-') {
            return error("unknown option '" + argument + "'");
        }
        return error("unexpected argument '" + argument + "'");
    }
    return {};
}

std::string usageText(const std::vector<std::string> &resourceFolders) {
    std::string text = std::string("Usage: ") + PROGRAM_NAME + " [GLUT options]\n" + "       " +
                       PROGRAM_NAME + " --help | -h | --version\n\n" +
                       "Shows one textured sample object in four rows: texture mapping, bump\n"
                       "mapping, parallax mapping and parallax bump mapping, lit by two moving\n"
                       "lights.\n\n"
                       "Options:\n"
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

    text += "Resources:\n  The images and program texts are read from the first of these folders\n"
            "  that exists:\n";
    for (const std::string &folder : resourceFolders) {
        text += "    " + folder + "\n";
    }
    text += "  A program text in the working directory takes precedence.\n\n"
            "Exit status:\n"
            "  0  the window was closed or the viewer was quit\n"
            "  1  the GL lacks a required extension\n"
            "  2  the command line was not understood\n";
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
