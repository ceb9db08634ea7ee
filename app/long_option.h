// Long options written with their value: "--name=value".
#pragma once

#include <optional>
#include <string>

struct OptionArgument {
    std::string name;                 // "--name", or the whole argument
    std::optional<std::string> value; // what follows the first '=' of a long option
};

// Splits "--name=value" at its first '='; any other argument is a name alone.
OptionArgument splitOption(const std::string &argument);
