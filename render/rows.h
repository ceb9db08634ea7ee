// The four rows of the frame, top to bottom: placement and technique.
#pragma once

#include <iterator>
#include <string>

#include "assets/program_table.h"

// A row without programs: the fixed-function pipeline shades it.
constexpr int FIXED_FUNCTION = -1;

struct Row {
    float offsetY; // the sample object's placement along y
    int technique; // into PROGRAM_TECHNIQUES, or FIXED_FUNCTION
};

inline constexpr Row ROWS[] = {
    {2.25f, FIXED_FUNCTION},
    {0.75f, 0},
    {-0.75f, 1},
    {-2.25f, 2},
};
constexpr int ROW_COUNT = static_cast<int>(std::size(ROWS));

// The row's label under a parallax method (into PARALLAX_METHODS), without "detail ".
inline std::string rowLabel(const Row &row, int method) {
    if (row.technique == FIXED_FUNCTION)
        return "texture mapping";
    const ProgramTechnique &technique = PROGRAM_TECHNIQUES[row.technique];
    if (technique.parallaxRow == NOT_PARALLAX)
        return technique.label;
    return methodRowLabel(PARALLAX_METHODS[method],
                          static_cast<ParallaxRow>(technique.parallaxRow));
}

// The row's slot in GLObjects::vertexPrograms, and the first of its
// (plain, detail) pair in GLObjects::fragmentPrograms under a method variant.
constexpr int vertexSlot(const Row &row) {
    return row.technique;
}
constexpr int fragmentPair(const Row &row, const MethodVariant &variant) {
    return fragmentPairOf(row.technique, variant);
}

// Labels start at the panel's left edge, 0.7 below their row's centre line.
constexpr float LABEL_X = -3.0f;
constexpr double LABEL_BELOW_ROW = 0.7;

// Taken in double precision, so that the label lands on the single-precision
// value nearest to offset - 0.7.
constexpr float labelY(const Row &row) {
    return static_cast<float>(row.offsetY - LABEL_BELOW_ROW);
}
