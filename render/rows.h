// The four rows of the frame, top to bottom: placement and technique.
#pragma once

#include <iterator>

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

constexpr const char *rowLabel(const Row &row) {
    return row.technique == FIXED_FUNCTION ? "texture mapping"
                                           : PROGRAM_TECHNIQUES[row.technique].label;
}

// The row's slot in GLObjects::vertexPrograms, and the first of its
// (plain, detail) pair in GLObjects::fragmentPrograms.
constexpr int vertexSlot(const Row &row) {
    return row.technique;
}
constexpr int fragmentPair(const Row &row) {
    return 2 * row.technique;
}

// Labels start at the panel's left edge, 0.7 below their row's centre line.
constexpr float LABEL_X = -3.0f;
constexpr double LABEL_BELOW_ROW = 0.7;

// Taken in double precision, so that the label lands on the single-precision
// value nearest to offset - 0.7.
constexpr float labelY(const Row &row) {
    return static_cast<float>(row.offsetY - LABEL_BELOW_ROW);
}
