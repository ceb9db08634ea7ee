// The roots material: thick, tangled, streaked roots lying over dark soil.
#include "materials.h"
#include "noise.h"
#include "root_paths.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr std::uint32_t SEED = 0x2007u;
constexpr int MAIN_ROOTS = 10;
constexpr int SIDE_ROOTS_PER_MAIN = 5;
constexpr int ROOTLETS = 18;

constexpr RootSizes MAIN_SIZES{9.0f, 16.0f, 450.0f, 700.0f, 0.45f};
constexpr RootSizes SIDE_SIZES{2.5f, 4.0f, 120.0f, 300.0f, 0.3f};
constexpr RootSizes ROOTLET_SIZES{1.0f, 1.6f, 70.0f, 200.0f, 0.6f};

struct Canvas {
    Raster colour{TILE_SIZE, 3};
    Raster height{TILE_SIZE, 1};
};

void paintSoil(Canvas &canvas) {
    const float soil[3] = {0.28f, 0.195f, 0.125f};
    const float crumbColour[3] = {0.33f, 0.25f, 0.17f};
    const float pebbleColour[3] = {0.38f, 0.31f, 0.24f};
    for (int y = 0; y < TILE_SIZE; ++y) {
        for (int x = 0; x < TILE_SIZE; ++x) {
            const float fx = static_cast<float>(x);
            const float fy = static_cast<float>(y);
            const float clump = fractalNoise(fx, fy, 16, 5, SEED + 1);
            const float grain = fractalNoise(fx, fy, 128, 2, SEED + 5);
            const float light = flecks(fx, fy, 8, 0.3f, 1.5f, SEED + 2);
            const float dark = flecks(fx, fy, 8, 0.3f, 1.8f, SEED + 6);
            // Warping the pebbles' coordinates makes them irregular, not discs.
            const Warp warp = warpNoise(fx, fy, 64, 2, 2.5f, SEED + 7);
            const float pebble = domes(fx + warp.dx, fy + warp.dy, 32, 0.35f, 6.0f, SEED + 3);
            const float pebbleShade = 0.55f + 0.45f * pebble + 0.15f * grain;
            const float shade = 0.85f + 0.3f * clump + 0.15f * grain - 0.35f * dark;
            for (int c = 0; c < 3; ++c) {
                const float ground = mix(soil[c] * shade, crumbColour[c], 0.7f * light);
                canvas.colour.at(x, y, c) =
                    mix(ground, pebbleColour[c] * pebbleShade, smoothstep(0.0f, 0.3f, pebble));
            }
            canvas.height.at(x, y) =
                0.6f * clump + 0.2f * grain + 0.3f * (light - dark) + 2.5f * pebble;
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

// Arc length over the root's round surface from its top line to a point seen
// at `ratio` of the radius off the centre line, as a fraction of the radius:
// asin(ratio) by a polynomial (Abramowitz and Stegun 4.4.45), so no library
// trigonometry can vary between machines.
float arcAcross(float ratio) {
    const float r = std::min(ratio, 1.0f);
    const float poly = 1.5707288f + r * (-0.2121144f + r * (0.074261f + r * -0.0187293f));
    return 1.5707963f - std::sqrt(1.0f - r) * poly;
}

struct BarkPoint {
    float along;   // pixels along the root
    float across;  // signed pixels off the centre line
    float profile; // height of the round cross-section, 1 on top, 0 at the sides
    float radius;
};

void barkColour(std::uint32_t seed, const BarkPoint &p, float out[3]) {
    const float tan[3] = {0.78f, 0.61f, 0.42f};
    const float brown[3] = {0.56f, 0.4f, 0.25f};
    const float blend = hashUnit(seed, 1);
    const float brightness = 0.88f + 0.24f * hashUnit(seed, 2);
    // Measured over the surface, streaks crowd together towards the sides as
    // on a real cylinder.
    const float ratio = std::abs(p.across) / p.radius;
    const float surface = (p.across < 0.0f ? -1.0f : 1.0f) * p.radius * arcAcross(ratio);
    // Streaks run along the root: noise stretched about ten times along it.
    const float streak = fractalNoise(p.along * 0.15f, surface * 1.5f, 64, 3, seed + 3);
    // Grooves follow the zero lines of another stretched noise, so they too
    // run lengthwise, branch and merge like cracks in bark; a third noise
    // makes them come and go.
    const float line = std::abs(gradientNoise(p.along * 0.06f, surface * 1.4f, 64, seed + 5));
    const float fade = smoothstep(-0.3f, 0.4f, gradientNoise(p.along, surface, 32, seed + 6));
    const float groove = fade * (1.0f - smoothstep(0.0f, 0.15f, line));
    const float patch = fractalNoise(p.along * 0.5f, surface, 16, 3, seed + 4);
    // Lit from above: brightest along the top line, darker down the sides.
    const float top = p.profile * p.profile;
    const float round = 0.4f + 0.55f * p.profile + 0.15f * top * top;
    const float shade =
        brightness * (0.92f + 0.3f * streak + 0.15f * patch) * (1.0f - 0.5f * groove) * round;
    for (int c = 0; c < 3; ++c) {
        out[c] = mix(tan[c], brown[c], blend) * shade;
    }
}

// How deeply a root is buried near its two ends: 0 away from them, rising to
// 1 at the very tips, so that it dives into the soil (or under its parent
// root) instead of ending bluntly.
float burial(float along, float radius, float total) {
    const float fromEnd = std::min(along, total - along);
    return 1.0f - smoothstep(0.0f, 10.0f + 7.0f * radius, fromEnd);
}

// Paints one root as a chain of tapered capsules with a semicircular
// cross-section; each pixel keeps whichever surface is highest.
void paintRoot(Canvas &canvas, const std::vector<RootVertex> &path, std::uint32_t seed) {
    // A root lying across another sags onto it rather than resting on top.
    constexpr float DRAPE = 0.6f;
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
                const float along = mix(a.along, b.along, t);
                const float buried = burial(along, mix(a.radius, b.radius, t), total);
                // Narrowing where it dives points the root's ends.
                const float radius = mix(a.radius, b.radius, t) * (1.0f - 0.35f * buried);
                if (distance >= radius) {
                    continue;
                }
                const float ratio = distance / radius;
                const float profile = std::sqrt(1.0f - ratio * ratio);
                const float surface = DRAPE * mix(ground[i], ground[i + 1], t) + radius * profile -
                                      (1.2f * radius + 1.0f) * buried;
                const int wx = wrapPixel(px);
                const int wy = wrapPixel(py);
                if (surface <= canvas.height.at(wx, wy)) {
                    continue;
                }
                canvas.height.at(wx, wy) = surface;
                // Signed distance across the root, from the side of the segment.
                const float across = (sx * qy - sy * qx) / length;
                float bark[3];
                barkColour(seed, {along, across, profile, radius}, bark);
                // Where the root dives, soil still clings to it; the outermost
                // pixel ring is blended by coverage to soften jagged rims.
                const float soiled = std::min(1.0f, 1.2f * buried);
                const float coverage = clamp01(radius - distance);
                for (int c = 0; c < 3; ++c) {
                    float &colour = canvas.colour.at(wx, wy, c);
                    colour = mix(colour, mix(bark[c], colour, soiled), coverage);
                }
            }
        }
    }
}

// A main root over its side roots, which come out from under it. The starts
// cycle through a 3 x 3 grid so that no part of the tile is left bare.
void paintMainRoot(Canvas &canvas, int index) {
    const std::uint32_t seed = hash(SEED, index, 1);
    RootShape shape = randomRootShape(seed, MAIN_SIZES);
    const float cell = static_cast<float>(TILE_SIZE) / 3.0f;
    shape.x = cell * (static_cast<float>(index % 3) + hashUnit(seed, 5));
    shape.y = cell * (static_cast<float>(index / 3 % 3) + hashUnit(seed, 6));
    const std::vector<RootVertex> path = growRoot(shape, seed);
    for (int branch = 0; branch < SIDE_ROOTS_PER_MAIN; ++branch) {
        const std::uint32_t branchSeed = hash(seed, 3, branch);
        const RootShape side = branchShape(path, branchSeed, SIDE_SIZES);
        paintRoot(canvas, growRoot(side, branchSeed), branchSeed);
    }
    paintRoot(canvas, path, seed);
}

void paintRootlet(Canvas &canvas, int index) {
    const std::uint32_t seed = hash(SEED, index, 4);
    paintRoot(canvas, growRoot(randomRootShape(seed, ROOTLET_SIZES), seed), seed);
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
            const float light = 1.0f - 0.45f * clamp01(depth / 8.0f);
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
