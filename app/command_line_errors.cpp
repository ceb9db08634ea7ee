// The command lines' error lines.
#include "app/command_line_errors.h"

std::string commandLineError(const char *program, const std::string &what) {
    return std::string(program) + ": " + what + " (try " + program + " --help)";
}

std::string unknownOption(const std::string &argument) {
    return "unknown option '" + argument + "'";
}

std::string optionNeedsValue(const std::string &name) {
    return "option '" + name + "' needs a value";
}

std::string unexpectedArgument(const std::string &argument) {
    return "unexpected argument '" + argument + "'";
}

std::string optionTakesNoValue(const std::string &name) {
    return "option '" + name + "' takes no value";
}

std::string optionTakes(const std::string &name, const std::string &what,
                        const std::string &value) {
    return "option '" + name + "' takes " + what + ", not '" + value + "'";
}
