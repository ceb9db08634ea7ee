// Reading a height scale from the command line (no GL).
#include "assets/height_scale.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

std::optional<float> parseHeightScale(const std::string &text) {
    // strtod would also skip leading blanks and read "inf", "nan" and hex.
    if (text.empty() || !(std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '.'))
        return std::nullopt;
    if (text.find_first_of("xXpP") != std::string::npos)
        return std::nullopt;
    char *end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    const float scale = static_cast<float>(value);
    // A value too small for a float becomes 0.
    if (end != text.c_str() + text.size() || !std::isfinite(value) || !(scale > 0.0f) ||
        value > MAX_HEIGHT_SCALE)
        return std::nullopt;
    return scale;
}

std::string badHeightScaleMessage(const std::string &text) {
    char limit[16];
    std::snprintf(limit, sizeof limit, "%g", static_cast<double>(MAX_HEIGHT_SCALE));
    return "height scale '" + text + "' is not a number above 0 and at most " + limit;
}
