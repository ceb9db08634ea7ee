// The height scale: how steep a height image's slopes become in its normal map.
#pragma once

#include <optional>
#include <string>

// The scale of the built-in texture sets, and the default for a user's images.
constexpr float BUILT_IN_HEIGHT_SCALE = 8.0f;

// Above this the normal map no longer changes much: one grey level of rise
// across two pixels already tilts the normal by more than 60 degrees.
constexpr float MAX_HEIGHT_SCALE = 1000.0f;

// The height scale that text spells, a plain decimal number above 0 and at
// most MAX_HEIGHT_SCALE ("8", "2.5", "1e2"); nothing for anything else.
std::optional<float> parseHeightScale(const std::string &text);

// Says why text is no height scale, naming it: one line without a line feed.
std::string badHeightScaleMessage(const std::string &text);
