// The roots material: tangled, streaked roots lying over dark soil.
#include "materials.h"
#include "noise.h"
#include "root_paths.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr std::uint32_t SEED = 0x2007u;
constexpr int MAIN_ROOTS = 11;
constexpr int ROOTLETS = 26;

struct Canvas {
    Raster colour{TILE_SIZE, 3};
    Raster height{TILE_SIZE, 1};
};

void paintSoil(Canvas &canvas) {
    for (int y = 0; y < TILE_SIZE; ++y) {
        for (int x = 0; x < TILE_SIZE; ++x) {
            const float fx = static_cast<float>(x);
            const float fy = static_cast<float>(y);
            const float clump = fractalNoise(fx, fy, 16, 5, SEED + 1);
            const float pebble = flecks(fx, fy, 16, 0.3f, 2.2f, SEED + 2);
            const float crumb = 0.04f * (hashUnit(SEED, x, y) - 0.5f);
            const float shade = 0.8f + 0.35f * clump + crumb;
            const float soil[3] = {0.19f, 0.13f, 0.085f};
            for (int c = 0; c < 3; ++c) {
                canvas.colour.at(x, y, c) = mix(soil[c] * shade, 0.3f - 0.04f * c, 0.5f * pebble);
            }
            canvas.height.at(x, y) = 1.5f * clump + 1.5f * pebble;
        }
    }
}

// The height of whatever already lies under each vertex, widened and smoothed
// along the path so the new root drapes over earlier roots instead of cutting
// through them.
std::vector<float> groundUnder(const Canvas &canvas, const std::vector<RootVertex> &path) {
    const int count = static_cast<int>(path.size());
    std::vector<float> raw(count);
    for (int i = 0; i < count; ++i) {
        raw[i] = canvas.height.at(wrapPixel(static_cast<int>(std::floor(path[i].x))),
                                  wrapPixel(static_cast<int>(std::floor(path[i].y))));
    }
    std::vector<float> widened(count);
    std::vector<float> smooth(count);
    for (int i = 0; i < count; ++i) {
        const int reach = static_cast<int>(path[i].radius / ROOT_STEP) + 2;
        float highest = raw[i];
        for (int j = std::max(0, i - reach); j <= std::min(count - 1, i + reach); ++j) {
            highest = std::max(highest, raw[j]);
        }
        widened[i] = highest;
    }
    for (int i = 0; i < count; ++i) {
        const int reach = static_cast<int>(path[i].radius / ROOT_STEP) + 3;
        float sum = 0.0f;
        int taken = 0;
        for (int j = std::max(0, i - reach); j <= std::min(count - 1, i + reach); ++j) {
            sum += widened[j];
            ++taken;
        }
        smooth[i] = sum / static_cast<float>(taken);
    }
    return smooth;
}

void barkColour(std::uint32_t seed, float along, float across, float profile, float out[3]) {
    const float tan[3] = {0.58f, 0.43f, 0.29f};
    const float brown[3] = {0.38f, 0.26f, 0.17f};
    const float blend = hashUnit(seed, 1);
    const float brightness = 0.85f + 0.3f * hashUnit(seed, 2);
    // Streaks run along the root: noise stretched six times along its length.
    const float streak = fractalNoise(along, across * 6.0f, 64, 3, seed + 3);
    const float patch = fractalNoise(along, across, 8, 2, seed + 4);
    const float shade =
        brightness * (0.82f + 0.3f * streak + 0.1f * patch) * (0.45f + 0.55f * profile);
    for (int c = 0; c < 3; ++c) {
        out[c] = mix(tan[c], brown[c], blend) * shade;
    }
}

// How far a root sinks below its resting height near its two ends, so that
// it dives into the soil (or under its parent root) instead of ending bluntly.
float burial(float along, float total, float radius) {
    constexpr float DIVE = 40.0f;
    const float fromEnd = std::min(along, total - along);
    return 5.0f * std::sqrt(radius) * (1.0f - smoothstep(0.0f, DIVE, fromEnd));
}

// Paints one root as a chain of tapered capsules with a round cross-section;
// each pixel keeps whichever surface is highest.
void paintRoot(Canvas &canvas, const std::vector<RootVertex> &path, std::uint32_t seed) {
    const std::vector<float> ground = groundUnder(canvas, path);
    const float total = path.back().along;
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        const RootVertex &a = path[i];
        const RootVertex &b = path[i + 1];
        const float sx = b.x - a.x;
        const float sy = b.y - a.y;
        const float length = std::sqrt(sx * sx + sy * sy);
        const float reach = std::max(a.radius, b.radius) + 1.0f;
        const int x0 = static_cast<int>(std::floor(std::min(a.x, b.x) - reach));
        const int x1 = static_cast<int>(std::ceil(std::max(a.x, b.x) + reach));
        const int y0 = static_cast<int>(std::floor(std::min(a.y, b.y) - reach));
        const int y1 = static_cast<int>(std::ceil(std::max(a.y, b.y) + reach));
        for (int py = y0; py <= y1; ++py) {
            for (int px = x0; px <= x1; ++px) {
                const float qx = static_cast<float>(px) + 0.5f - a.x;
                const float qy = static_cast<float>(py) + 0.5f - a.y;
                const float t = clamp01((qx * sx + qy * sy) / (length * length));
                const float ex = qx - t * sx;
                const float ey = qy - t * sy;
                const float distance = std::sqrt(ex * ex + ey * ey);
                const float radius = mix(a.radius, b.radius, t);
                if (distance >= radius) {
                    continue;
                }
                const float ratio = distance / radius;
                const float profile = std::sqrt(1.0f - ratio * ratio);
                const float along = mix(a.along, b.along, t);
                // Relief grows with the square root of the radius, so that thick
                // roots do not flatten the rootlets once heights are normalised.
                const float surface = mix(ground[i], ground[i + 1], t) +
                                      3.0f * std::sqrt(radius) * profile -
                                      burial(along, total, radius);
                const int wx = wrapPixel(px);
                const int wy = wrapPixel(py);
                if (surface <= canvas.height.at(wx, wy)) {
                    continue;
                }
                canvas.height.at(wx, wy) = surface;
                // Signed distance across the root, from the side of the segment.
                const float across = (sx * qy - sy * qx) / length;
                float bark[3];
                barkColour(seed, along, across, profile, bark);
                for (int c = 0; c < 3; ++c) {
                    canvas.colour.at(wx, wy, c) = bark[c];
                }
            }
        }
    }
}

// A main root with a few side branches, each branch painted after (above) it.
void paintMainRoot(Canvas &canvas, int index) {
    const std::uint32_t seed = hash(SEED, index, 1);
    const RootShape shape = randomRootShape(seed, 0, 6.0f, 12.0f, 350.0f, 750.0f);
    const std::vector<RootVertex> path = growRoot(shape, seed);
    paintRoot(canvas, path, seed);
    const int branches = 1 + static_cast<int>(hash(seed, 2) % 3);
    for (int branch = 0; branch < branches; ++branch) {
        const std::uint32_t branchSeed = hash(seed, 3, branch);
        const RootVertex &from = path[hash(branchSeed, 0) % (path.size() * 2 / 3)];
        const RootVertex &next =
            path[std::min(path.size() - 1, &from - path.data() + std::size_t{1})];
        // Branches leave at an angle to one side or the other of the parent.
        const float side = (hash(branchSeed, 1) & 1u) ? 0.9f : -0.9f;
        const float dx = (next.x - from.x) / ROOT_STEP;
        const float dy = (next.y - from.y) / ROOT_STEP;
        const float bx = dx - side * dy;
        const float by = dy + side * dx;
        const float norm = std::sqrt(bx * bx + by * by);
        const float radius = from.radius * (0.4f + 0.2f * hashUnit(branchSeed, 2));
        const RootShape shoot{
            from.x, from.y, bx / norm, by / norm, 120.0f + 200.0f * hashUnit(branchSeed, 3),
            radius, 1.0f};
        paintRoot(canvas, growRoot(shoot, branchSeed), branchSeed);
    }
}

void paintRootlet(Canvas &canvas, int index) {
    const std::uint32_t seed = hash(SEED, index, 4);
    paintRoot(canvas, growRoot(randomRootShape(seed, 0, 1.5f, 3.5f, 100.0f, 320.0f), seed), seed);
}

// Darkens hollows: pixels lower than their surroundings get less light.
void applyOcclusion(Canvas &canvas) {
    constexpr int RADIUS = 7;
    Raster rows(TILE_SIZE, 1);
    Raster blurred(TILE_SIZE, 1);
    for (int y = 0; y < TILE_SIZE; ++y) {
        for (int x = 0; x < TILE_SIZE; ++x) {
            float sum = 0.0f;
            for (int d = -RADIUS; d <= RADIUS; ++d) {
                sum += canvas.height.at(wrapPixel(x + d), y);
            }
            rows.at(x, y) = sum / (2 * RADIUS + 1);
        }
    }
    for (int y = 0; y < TILE_SIZE; ++y) {
        for (int x = 0; x < TILE_SIZE; ++x) {
            float sum = 0.0f;
            for (int d = -RADIUS; d <= RADIUS; ++d) {
                sum += rows.at(x, wrapPixel(y + d));
            }
            blurred.at(x, y) = sum / (2 * RADIUS + 1);
        }
    }
    for (int y = 0; y < TILE_SIZE; ++y) {
        for (int x = 0; x < TILE_SIZE; ++x) {
            const float depth = blurred.at(x, y) - canvas.height.at(x, y);
            const float light = 1.0f - 0.55f * clamp01(depth / 6.0f);
            for (int c = 0; c < 3; ++c) {
                canvas.colour.at(x, y, c) *= light;
            }
        }
    }
}

} // namespace

MaterialImages makeRoots() {
    Canvas canvas;
    paintSoil(canvas);
    // Half the fine rootlets lie under the main roots and half above them.
    for (int i = 0; i < ROOTLETS / 2; ++i) {
        paintRootlet(canvas, i);
    }
    for (int i = 0; i < MAIN_ROOTS; ++i) {
        paintMainRoot(canvas, i);
    }
    for (int i = ROOTLETS / 2; i < ROOTLETS; ++i) {
        paintRootlet(canvas, i);
    }
    applyOcclusion(canvas);
    return {canvas.colour, makeDetail({SEED + 100, 0.8f, 0.8f, 0.25f, 160, 0.05f}), canvas.height};
}
