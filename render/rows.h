// The four rows of the frame, top to bottom: label, placement and programs.
#pragma once

// A row without programs: the fixed-function pipeline shades it.
constexpr int FIXED_FUNCTION = -1;

struct Row {
    const char *label;
    float offsetY;  // the sample object's placement along y
    int vertexSlot; // into GLObjects::vertexPrograms, or FIXED_FUNCTION
};

inline constexpr Row ROWS[] = {
    {"texture mapping", 2.25f, FIXED_FUNCTION},
    {"bump mapping", 0.75f, 0},
    {"parallax mapping", -0.75f, 1},
    {"parallax bump mapping", -2.25f, 2},
};

// Each row's fragment programs are the (plain, detail) pair of
// GLObjects::fragmentPrograms that starts at twice its vertex slot.
constexpr int fragmentPair(const Row &row) {
    return 2 * row.vertexSlot;
}

// Labels start at the panel's left edge, 0.7 below their row's centre line.
constexpr float LABEL_X = -3.0f;
constexpr double LABEL_BELOW_ROW = 0.7;

// Taken in double precision, so that the label lands on the single-precision
// value nearest to offset - 0.7.
constexpr float labelY(const Row &row) {
    return static_cast<float>(row.offsetY - LABEL_BELOW_ROW);
}
