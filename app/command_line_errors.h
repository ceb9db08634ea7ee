// The lines that answer a command line that is not understood, the same for
// the viewer and parallax-normalmap: one line naming the argument.
#pragma once

#include <string>

// "PROGRAM: WHAT (try PROGRAM --help)", without a line feed.
std::string commandLineError(const char *program, const std::string &what);

// The whats of the faults both command lines can have.
std::string unknownOption(const std::string &argument);
std::string optionNeedsValue(const std::string &name);
std::string unexpectedArgument(const std::string &argument);
std::string optionTakesNoValue(const std::string &name);
// "option 'NAME' takes WHAT, not 'VALUE'".
std::string optionTakes(const std::string &name, const std::string &what, const std::string &value);
