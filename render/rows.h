// The rows of the frame, top to bottom: the four techniques, or one row per
// parallax method to compare them; placement, technique and label.
#pragma once

#include <algorithm>
#include <iterator>
#include <string>

#include "assets/program_table.h"
#include "input/camera.h"
#include "input/settings.h"
#include "render/sample_vertices.h"

// A row without programs: the fixed-function pipeline shades it.
constexpr int FIXED_FUNCTION = -1;
// A parallax row that draws with the method p picks (Settings::parallaxMethod).
constexpr int METHOD_OF_SETTINGS = -1;

struct Row {
    float offsetY;                   // the sample object's placement along y
    int technique;                   // into PROGRAM_TECHNIQUES, or FIXED_FUNCTION
    int method = METHOD_OF_SETTINGS; // of a parallax technique, into PARALLAX_METHODS
};

inline constexpr Row ROWS[] = {
    {2.25f, FIXED_FUNCTION},
    {0.75f, 0},
    {-0.75f, 1},
    {-2.25f, 2},
};
constexpr int ROW_COUNT = static_cast<int>(std::size(ROWS));
constexpr float ROW_SPACING = ROWS[0].offsetY - ROWS[1].offsetY;
constexpr int MOST_ROWS = std::max(ROW_COUNT, PARALLAX_METHOD_COUNT);

// The technique of row 4: parallax with bumps, under the method.
constexpr int parallaxBumpTechnique() {
    for (int technique = 0; technique < PROGRAM_TECHNIQUE_COUNT; ++technique) {
        if (PROGRAM_TECHNIQUES[technique].parallaxRow == PARALLAX_BUMP)
            return technique;
    }
    return FIXED_FUNCTION;
}

// The rows a frame draws, and the scale about the scene's centre that their
// placement and labels take so that they fit where the four rows do.
struct RowLayout {
    int count;
    float scale;
    Row rows[MOST_ROWS];
};

constexpr RowLayout techniqueRows() {
    RowLayout layout{ROW_COUNT, 1.0f, {}};
    for (int row = 0; row < ROW_COUNT; ++row)
        layout.rows[row] = ROWS[row];
    return layout;
}

// One row per parallax method, each shaded as row 4 (with bumps), spaced as
// the four rows are about the same centre line, and with more than four
// scaled down until the top row's top edge is where the first row's is (the
// last label then stays above the fourth's).
constexpr RowLayout methodRows() {
    const float topRowCentre = 0.5f * ROW_SPACING * static_cast<float>(PARALLAX_METHOD_COUNT - 1);
    RowLayout layout{PARALLAX_METHOD_COUNT,
                     std::min(1.0f, (ROWS[0].offsetY + OBJECT_HALF_HEIGHT) /
                                        (topRowCentre + OBJECT_HALF_HEIGHT)),
                     {}};
    for (int method = 0; method < PARALLAX_METHOD_COUNT; ++method) {
        layout.rows[method] = {topRowCentre - ROW_SPACING * static_cast<float>(method),
                               parallaxBumpTechnique(), method};
    }
    return layout;
}

inline constexpr RowLayout TECHNIQUE_ROWS = techniqueRows();
inline constexpr RowLayout METHOD_ROWS = methodRows();

// The rows that compare (c) asks for: one per method, or the four techniques.
constexpr const RowLayout &rowLayout(bool compare) {
    return compare ? METHOD_ROWS : TECHNIQUE_ROWS;
}

// The method a row draws with under the settings.
constexpr int rowMethod(const Row &row, const Settings &settings) {
    return row.method == METHOD_OF_SETTINGS ? settings.parallaxMethod : row.method;
}

// The row's label under a parallax method (into PARALLAX_METHODS) for a
// row that follows the settings, without "detail ".
inline std::string rowLabel(const Row &row, int method) {
    if (row.technique == FIXED_FUNCTION)
        return "texture mapping";
    const ProgramTechnique &technique = PROGRAM_TECHNIQUES[row.technique];
    if (technique.parallaxRow == NOT_PARALLAX)
        return technique.label;
    return methodRowLabel(PARALLAX_METHODS[row.method == METHOD_OF_SETTINGS ? method : row.method],
                          static_cast<ParallaxRow>(technique.parallaxRow));
}

// The row's slot in GLObjects::vertexPrograms, and the first of its
// (plain, detail) pair in GLObjects::fragmentPrograms under a method
// variant, or under the settings (with the row's method).
constexpr int vertexSlot(const Row &row) {
    return row.technique;
}
constexpr int fragmentPair(const Row &row, const MethodVariant &variant) {
    return fragmentPairOf(row.technique, variant);
}
inline int fragmentPairUnder(const Row &row, const Settings &settings) {
    return fragmentPair(row, methodVariant(settings, rowMethod(row, settings)));
}

// Labels start at the panel's left edge, 0.7 below their row's centre line.
constexpr float LABEL_X = PANEL_LEFT;
constexpr double LABEL_BELOW_ROW = 0.7;

// Taken in double precision, so that the label lands on the single-precision
// value nearest to offset - 0.7.
constexpr float labelY(const Row &row) {
    return static_cast<float>(row.offsetY - LABEL_BELOW_ROW);
}

// The sample object's centre, which Shift + left drag orbits: the middle of
// the box around every row's panel and ring (the origin).
inline constexpr ScenePoint SCENE_CENTRE = {
    0.5f * (std::min(PANEL_LEFT, RING_CENTRE_X - RING_RADIUS) +
            std::max(PANEL_RIGHT, RING_CENTRE_X + RING_RADIUS)),
    0.5f * (ROWS[0].offsetY + ROWS[ROW_COUNT - 1].offsetY),
    0.0f, // the ring reaches as far in front of the panels as behind them
};
