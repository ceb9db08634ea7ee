// The rockwall material: irregular rounded stones with dark gaps between them.
#include "materials.h"
#include "noise.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr std::uint32_t SEED = 0x70c3u;
constexpr int STONES = 30;
// Stone centres keep at least this far apart, which keeps stone sizes even.
constexpr float MIN_SPACING = 66.0f;
constexpr float GAP_HALF = 3.5f; // half the gap width between stones
constexpr float DOME = 22.0f;    // distance over which a stone rises from the gap

struct Point {
    float x;
    float y;
};

// Scatters stone centres over the torus by dart throwing with hashed
// candidates, so the layout is the same on every run.
std::vector<Point> scatterStones() {
    std::vector<Point> stones;
    const float size = static_cast<float>(TILE_SIZE);
    for (int attempt = 0; static_cast<int>(stones.size()) < STONES && attempt < 10000; ++attempt) {
        const Point candidate{size * hashUnit(SEED, attempt, 0), size * hashUnit(SEED, attempt, 1)};
        const bool isolated = std::all_of(stones.begin(), stones.end(), [&](const Point &s) {
            const float dx = torusDelta(s.x, candidate.x);
            const float dy = torusDelta(s.y, candidate.y);
            return dx * dx + dy * dy >= MIN_SPACING * MIN_SPACING;
        });
        if (isolated) {
            stones.push_back(candidate);
        }
    }
    return stones;
}

struct Cell {
    int id;       // index of the nearest stone centre
    float border; // Euclidean distance to the nearest cell border
    float centre; // distance to the stone centre
};

// Nearest stone centre and the exact distance to its Voronoi border, with
// all distances measured on the torus so that cells wrap across the edges.
Cell locateCell(const std::vector<Point> &stones, float x, float y) {
    std::vector<Point> offsets(stones.size());
    int nearest = 0;
    float nearestSquared = 1e30f;
    for (std::size_t i = 0; i < stones.size(); ++i) {
        offsets[i] = {torusDelta(x, stones[i].x), torusDelta(y, stones[i].y)};
        const float squared = offsets[i].x * offsets[i].x + offsets[i].y * offsets[i].y;
        if (squared < nearestSquared) {
            nearestSquared = squared;
            nearest = static_cast<int>(i);
        }
    }
    // The border with stone j is the perpendicular bisector of the two centres.
    float border = 1e30f;
    const Point &a = offsets[nearest];
    for (std::size_t j = 0; j < stones.size(); ++j) {
        if (static_cast<int>(j) == nearest) {
            continue;
        }
        const Point &b = offsets[j];
        const float squared = b.x * b.x + b.y * b.y;
        const float dx = b.x - a.x;
        const float dy = b.y - a.y;
        border =
            std::min(border, (squared - nearestSquared) / (2.0f * std::sqrt(dx * dx + dy * dy)));
    }
    return {nearest, border, std::sqrt(nearestSquared)};
}

void stoneColour(float x, float y, int id, float rim, float out[3]) {
    // A grey of random lightness, tinted towards brown, ochre or slate.
    const float grey = 0.32f + 0.22f * hashUnit(SEED, id, 2);
    const float tints[4][3] = {
        {1.0f, 1.0f, 1.0f}, {1.08f, 0.99f, 0.88f}, {1.1f, 1.02f, 0.84f}, {0.95f, 0.99f, 1.04f}};
    const float *tint = tints[hash(SEED, id, 3) % 4];
    const float mottle = 0.2f * fractalNoise(x, y, 8, 6, hash(SEED, id, 4)) +
                         0.1f * fractalNoise(x, y, 64, 2, hash(SEED, id, 5));
    // Lichen-like darker blotches and small bright mineral grains.
    const float stain = smoothstep(0.1f, 0.6f, fractalNoise(x, y, 16, 4, hash(SEED, id, 7)));
    const float mineral = flecks(x, y, 4, 0.25f, 0.9f, SEED + 6);
    const float shade =
        (1.0f + mottle) * (1.0f - 0.25f * stain) * (1.0f + 0.2f * mineral) * (0.5f + 0.5f * rim);
    for (int c = 0; c < 3; ++c) {
        out[c] = grey * tint[c] * shade;
    }
}

} // namespace

MaterialImages makeRockwall() {
    const std::vector<Point> stones = scatterStones();
    MaterialImages set{Raster(TILE_SIZE, 3), makeDetail({SEED + 100, 0.8f, 1.0f, 0.3f, 96, 0.055f}),
                       Raster(TILE_SIZE, 1)};
    for (int y = 0; y < TILE_SIZE; ++y) {
        for (int x = 0; x < TILE_SIZE; ++x) {
            const float fx = static_cast<float>(x);
            const float fy = static_cast<float>(y);
            // Warping the lookup turns the straight Voronoi borders into
            // irregular, knobbly stone outlines.
            const Warp warp = warpNoise(fx, fy, 8, 3, 9.0f, SEED + 7);
            const Cell cell = locateCell(stones, fx + warp.dx, fy + warp.dy);
            const float inside = cell.border - GAP_HALF -
                                 1.5f * fractalNoise(fx, fy, 16, 2, SEED + 13) +
                                 1.5f * fractalNoise(fx, fy, 64, 2, SEED + 8);
            const float rim = roundedRise(inside / DOME);
            // The whole stone bulges too: the rise follows how far the pixel
            // lies from the border relative to the stone's extent there.
            const float bulge = roundedRise(inside / (inside + cell.centre + 1.0f));

            const float stone = 0.4f + 0.35f * rim + 0.25f * bulge +
                                0.12f * (hashUnit(SEED, cell.id, 9) - 0.5f) +
                                0.05f * fractalNoise(fx, fy, 16, 6, SEED + 10);
            const float gap = 0.05f * fractalNoise(fx, fy, 64, 2, SEED + 11);
            const float coverage = smoothstep(-0.5f, 1.5f, inside);
            set.height.at(x, y) = mix(gap, stone, coverage);

            float rock[3];
            stoneColour(fx, fy, cell.id, rim, rock);
            const float dirt = 0.07f + 0.03f * fractalNoise(fx, fy, 32, 3, SEED + 12);
            const float soil[3] = {dirt * 1.15f, dirt, dirt * 0.85f};
            for (int c = 0; c < 3; ++c) {
                set.colour.at(x, y, c) = mix(soil[c], rock[c], coverage);
            }
        }
    }
    return set;
}
