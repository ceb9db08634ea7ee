// Turning a GL's error position in a program text into a line number (no GL:
// testable on its own).
#include "assets/program_error_line.h"

#include <algorithm>
#include <cstddef>

int lineAt(std::string_view text, int position) {
    std::size_t end = std::min(static_cast<std::size_t>(std::max(position, 0)), text.size());
    // The line feed that ends the text ends its last line; nothing follows it.
    if (end == text.size() && end > 0 && text[end - 1] == '\n')
        --end;
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + end, '\n'));
}
