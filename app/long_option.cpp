// Splitting "--name=value" arguments.
#include "app/long_option.h"

OptionArgument splitOption(const std::string &argument) {
    const std::size_t equals = argument.find('=');
    if (argument.rfind("--", 0) != 0 || equals == std::string::npos) {
        return {argument, std::nullopt};
    }
    return {argument.substr(0, equals), argument.substr(equals + 1)};
}
