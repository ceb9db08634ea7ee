// The texture of the parallax methods' height samples: each texel's height
// and, beside it, its cone for cone step mapping, at every mipmap level.
#pragma once

#include <optional>
#include <vector>

#include "assets/height_field.h"
#include "platform/bitmap.h"

// The levels from the largest down to 1 x 1 (an odd side halving rounds
// down), two bytes a texel: the encoded cone ratio (encodeConeRatio) and the
// height as the normal map's alpha holds it. Each smaller level's heights
// are the rounded means of 2 x 2 of the level above, and its cones are those
// of its own heights, so that at every level the cones hold for the heights
// they stand beside. Nothing when the levels cannot be allocated.
std::optional<std::vector<Bitmap>> buildConeLevels(const HeightField &field);

// The same levels with every cone 0 (no wider than a point), made at once
// for the first frames while the cones are worked out.
std::optional<std::vector<Bitmap>> buildHeightLevels(const HeightField &field);
