// The brick material: running-bond bricks in recessed light mortar.
#include "materials.h"
#include "noise.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr std::uint32_t SEED = 0xb51c4u;
constexpr float BRICK_WIDTH = 128.0f; // 4 bricks per course across the tile
constexpr float BRICK_HEIGHT = 64.0f; // 8 courses, an even count so the bond repeats
constexpr float MORTAR_HALF = 4.0f;   // half the joint width, taken from each brick
constexpr float CORNER_RADIUS = 6.0f;
constexpr float BEVEL = 9.0f; // width of the worn, rounded rim of each brick

constexpr float PALETTE[4][3] = {
    {0.62f, 0.27f, 0.18f}, // red
    {0.52f, 0.31f, 0.21f}, // brown
    {0.70f, 0.39f, 0.25f}, // orange
    {0.43f, 0.21f, 0.16f}, // dark, over-fired
};

struct BrickSample {
    int id;       // which brick, 0..31, repeating with the tile
    float inside; // distance into the brick face from its rim; negative in mortar
};

// Locates the brick under pixel position (x, y) in running bond: odd courses
// shift by half a brick.
BrickSample locateBrick(float x, float y) {
    const int row = static_cast<int>(std::floor(y / BRICK_HEIGHT));
    const float shifted = wrapCoordinate(x + (row % 2 == 1 ? BRICK_WIDTH * 0.5f : 0.0f));
    const int column = static_cast<int>(std::floor(shifted / BRICK_WIDTH));
    // Rounded-box signed distance from the brick centre.
    const float px = std::fabs(shifted - (column + 0.5f) * BRICK_WIDTH);
    const float py = std::fabs(y - (row + 0.5f) * BRICK_HEIGHT);
    const float inset = MORTAR_HALF + CORNER_RADIUS;
    const float qx = px - (BRICK_WIDTH * 0.5f - inset);
    const float qy = py - (BRICK_HEIGHT * 0.5f - inset);
    const float ox = std::max(qx, 0.0f);
    const float oy = std::max(qy, 0.0f);
    const float distance =
        std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - CORNER_RADIUS;
    const int columns = static_cast<int>(TILE_SIZE / BRICK_WIDTH);
    return {row * columns + column, -distance};
}

void brickColour(float x, float y, int id, float rim, float out[3]) {
    const float *a = PALETTE[hash(SEED, id, 1) % 4];
    const float *b = PALETTE[hash(SEED, id, 2) % 4];
    const float blend = hashUnit(SEED, id, 3);
    const float brightness = 0.85f + 0.3f * hashUnit(SEED, id, 4);
    const float mottle = 1.0f + 0.10f * fractalNoise(x, y, 16, 4, hash(SEED, id, 5));
    // Darker, sooty patches and small dark and light flecks in the clay.
    const float soot = smoothstep(0.15f, 0.7f, fractalNoise(x, y, 8, 3, hash(SEED, id, 6)));
    const float darkFleck = flecks(x, y, 8, 0.35f, 1.6f, SEED + 7);
    const float lightFleck = flecks(x, y, 8, 0.2f, 1.2f, SEED + 8);
    const float shade = brightness * mottle * (1.0f - 0.3f * soot) * (1.0f - 0.35f * darkFleck) *
                        (0.82f + 0.18f * rim);
    for (int c = 0; c < 3; ++c) {
        const float clay = mix(a[c], b[c], blend) * shade;
        out[c] = mix(clay, 0.75f - 0.08f * c, 0.3f * lightFleck);
    }
}

void mortarColour(float x, float y, float out[3]) {
    const float grain = 0.06f * fractalNoise(x, y, 128, 2, SEED + 9) +
                        0.04f * fractalNoise(x, y, 16, 3, SEED + 10) +
                        0.05f * (hashUnit(SEED, static_cast<int>(x), static_cast<int>(y)) - 0.5f);
    const float base[3] = {0.74f, 0.72f, 0.68f};
    for (int c = 0; c < 3; ++c) {
        out[c] = base[c] + grain;
    }
}

} // namespace

MaterialImages makeBrick() {
    MaterialImages set{Raster(TILE_SIZE, 3), makeDetail({SEED + 100, 1.0f, 0.6f, 0.2f, 128, 0.05f}),
                       Raster(TILE_SIZE, 1)};
    for (int y = 0; y < TILE_SIZE; ++y) {
        for (int x = 0; x < TILE_SIZE; ++x) {
            const float fx = static_cast<float>(x);
            const float fy = static_cast<float>(y);
            // A slight warp and ragged rim make the edges look handmade and worn.
            const Warp warp = warpNoise(fx, fy, 16, 2, 1.5f, SEED + 11);
            const BrickSample brick =
                locateBrick(wrapCoordinate(fx + warp.dx), wrapCoordinate(fy + warp.dy));
            const float inside = brick.inside + 2.0f * fractalNoise(fx, fy, 64, 3, SEED + 12);
            const float rim = roundedRise(inside / BEVEL); // from the mortar to the face

            const float face = 1.0f + 0.06f * (hashUnit(SEED, brick.id, 13) - 0.5f) +
                               0.04f * fractalNoise(fx, fy, 32, 4, SEED + 14) -
                               0.1f * flecks(fx, fy, 16, 0.3f, 2.5f, SEED + 15);
            const float mortar = 0.12f + 0.03f * fractalNoise(fx, fy, 64, 3, SEED + 16);
            set.height.at(x, y) = mix(mortar, face, rim);

            float clay[3];
            float joint[3];
            brickColour(fx, fy, brick.id, rim, clay);
            mortarColour(fx, fy, joint);
            const float coverage = smoothstep(-1.0f, 1.0f, inside);
            for (int c = 0; c < 3; ++c) {
                set.colour.at(x, y, c) = mix(joint[c], clay[c], coverage);
            }
        }
    }
    return set;
}
