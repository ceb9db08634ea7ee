// Turning a GL's error position in a program text into a line number.
#pragma once

#include <string_view>

// The 1-based line of text that holds byte position. A position at or past
// the end names the text's last line, the one its final line feed ends, not
// an empty line after it.
int lineAt(std::string_view text, int position);
