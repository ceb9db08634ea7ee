// The views that 1 to 4 (and --view) choose: the start view, a slant and a
// grazing view onto the parallax rows, and a close view of the bottom row's
// panel. They look at the rows drawn: rows 3 and 4 of the four techniques,
// or in compare every method's row.
#pragma once

#include "input/keyboard.h"
#include "render/rows.h"

// The turned views look from the panels' left, across them toward the rings,
// at the middle of the parallax rows' panels, from a distance in proportion
// to those panels' height (from the top of the first to the bottom of the
// last): rows 3 and 4 are 2.5 high, so the slant looks from 4 units, the
// grazing view from 2.5.
constexpr float SLANT_YAW = 60.0f;
constexpr float SLANT_DISTANCE_PER_HEIGHT = 1.6f;
constexpr float GRAZING_YAW = 80.0f;
constexpr float GRAZING_DISTANCE_PER_HEIGHT = 1.0f;
// The close view looks straight at the bottom row's panel, from this many
// times the panel's height.
constexpr float CLOSE_DISTANCE_PER_HEIGHT = 1.6f;

// The cameras of the views, in order, for the rows of a layout; the first
// is the start view, the camera's defaults, for any rows.
PresetViews presetViews(const RowLayout &rows);
