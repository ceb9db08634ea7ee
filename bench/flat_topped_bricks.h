// A height field of bricks with flat tops at the full height, for the
// benchmarks of the parallax methods: the case where a march must meet the
// top of its range.
#pragma once

#include <algorithm>

#include "bench/reference_march.h"

// Heights of a running bond of 128 x 64 bricks in a 512 x 512 tile: flat
// tops at 255 over half the tile, a 3-texel bevel, mortar at 0.
inline HeightTexels flatToppedBricks() {
    constexpr int SIDE = 512, BRICK_W = 128, BRICK_H = 64, BEVEL = 3;
    constexpr int MORTAR_X = 13, MORTAR_Y = 8; // half the joints, beside the bevel
    HeightTexels field{SIDE, SIDE, std::vector<unsigned char>(SIDE * SIDE)};
    for (int y = 0; y < SIDE; ++y) {
        const int shift = (y / BRICK_H) % 2 ? BRICK_W / 2 : 0;
        const int inCourse = y % BRICK_H;
        const int toEdgeY = std::min(inCourse, BRICK_H - 1 - inCourse) - MORTAR_Y;
        for (int x = 0; x < SIDE; ++x) {
            const int inBrick = (x + shift) % BRICK_W;
            const int toEdgeX = std::min(inBrick, BRICK_W - 1 - inBrick) - MORTAR_X;
            const int inside = std::min(toEdgeX, toEdgeY);
            field.levels[y * SIDE + x] =
                static_cast<unsigned char>(inside >= BEVEL ? 255
                                           : inside <= 0   ? 0
                                                           : 255 * inside / BEVEL);
        }
    }
    return field;
}
