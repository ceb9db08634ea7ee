// Integer hashing and periodic gradient noise for the texture generator.
#include "noise.h"

#include <algorithm>
#include <cmath>

namespace {

std::uint32_t mix32(std::uint32_t h) {
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    return h;
}

// Sixteen unit directions, tabulated instead of computed with sin/cos so that
// no library maths can make results differ between machines.
constexpr float GRADIENTS[16][2] = {
    {1.0f, 0.0f},  {0.92388f, 0.38268f},   {0.70711f, 0.70711f},   {0.38268f, 0.92388f},
    {0.0f, 1.0f},  {-0.38268f, 0.92388f},  {-0.70711f, 0.70711f},  {-0.92388f, 0.38268f},
    {-1.0f, 0.0f}, {-0.92388f, -0.38268f}, {-0.70711f, -0.70711f}, {-0.38268f, -0.92388f},
    {0.0f, -1.0f}, {0.38268f, -0.92388f},  {0.70711f, -0.70711f},  {0.92388f, -0.38268f},
};

float quintic(float t) {
    return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

int wrapIndex(int i, int n) {
    return ((i % n) + n) % n;
}

float corner(int ix, int iy, float fx, float fy, std::uint32_t seed) {
    const float *g = GRADIENTS[hash(seed, ix, iy) & 15u];
    return g[0] * fx + g[1] * fy;
}

} // namespace

std::uint32_t hash(std::uint32_t seed, std::int32_t a, std::int32_t b, std::int32_t c) {
    std::uint32_t h = mix32(seed ^ 0x9e3779b9u);
    h = mix32(h ^ static_cast<std::uint32_t>(a));
    h = mix32((h + 0x85ebca6bu) ^ static_cast<std::uint32_t>(b));
    h = mix32((h + 0xc2b2ae35u) ^ static_cast<std::uint32_t>(c));
    return h;
}

float hashUnit(std::uint32_t seed, std::int32_t a, std::int32_t b, std::int32_t c) {
    return static_cast<float>(hash(seed, a, b, c) >> 8) * (1.0f / 16777216.0f);
}

float gradientNoise(float x, float y, int cells, std::uint32_t seed) {
    const float scale = static_cast<float>(cells) / static_cast<float>(TILE_SIZE);
    const float px = x * scale;
    const float py = y * scale;
    const float flx = std::floor(px);
    const float fly = std::floor(py);
    const float fx = px - flx;
    const float fy = py - fly;
    const int x0 = wrapIndex(static_cast<int>(flx), cells);
    const int y0 = wrapIndex(static_cast<int>(fly), cells);
    const int x1 = (x0 + 1) % cells;
    const int y1 = (y0 + 1) % cells;
    const float n00 = corner(x0, y0, fx, fy, seed);
    const float n10 = corner(x1, y0, fx - 1.0f, fy, seed);
    const float n01 = corner(x0, y1, fx, fy - 1.0f, seed);
    const float n11 = corner(x1, y1, fx - 1.0f, fy - 1.0f, seed);
    const float u = quintic(fx);
    const float v = quintic(fy);
    // Plain 2D gradient noise peaks near +-0.7; scale it to about +-1.
    return 1.41421f * mix(mix(n00, n10, u), mix(n01, n11, u), v);
}

float fractalNoise(float x, float y, int cells, int octaves, std::uint32_t seed) {
    float sum = 0.0f;
    float weight = 1.0f;
    float total = 0.0f;
    for (int octave = 0; octave < octaves; ++octave) {
        sum += weight * gradientNoise(x, y, cells, hash(seed, octave));
        total += weight;
        weight *= 0.5f;
        cells *= 2;
    }
    return sum / total;
}

namespace {

// The largest value shape(dx, dy, radiusHash) takes over the discs scattered
// near (x, y): the tile is cut into cells, a cell holds a disc with
// probability density, at a hashed place. A disc near a cell corner can
// reach into the neighbouring cells, so those are visited too.
template <typename Shape>
float scatteredDiscs(float x, float y, int cellSize, float density, std::uint32_t seed,
                     Shape shape) {
    const int cells = TILE_SIZE / cellSize;
    const float size = static_cast<float>(cellSize);
    const int cx = static_cast<int>(std::floor(x / size));
    const int cy = static_cast<int>(std::floor(y / size));
    float highest = 0.0f;
    for (int j = cy - 1; j <= cy + 1; ++j) {
        for (int i = cx - 1; i <= cx + 1; ++i) {
            const int wi = wrapIndex(i, cells);
            const int wj = wrapIndex(j, cells);
            if (hashUnit(seed, wi, wj, 0) >= density) {
                continue;
            }
            const float dx = x - (static_cast<float>(i) + hashUnit(seed, wi, wj, 1)) * size;
            const float dy = y - (static_cast<float>(j) + hashUnit(seed, wi, wj, 2)) * size;
            highest = std::max(highest, shape(dx, dy, hashUnit(seed, wi, wj, 3)));
        }
    }
    return highest;
}

} // namespace

float flecks(float x, float y, int cellSize, float density, float maxRadius, std::uint32_t seed) {
    return scatteredDiscs(x, y, cellSize, density, seed, [maxRadius](float dx, float dy, float h) {
        const float radius = maxRadius * (0.6f + 0.4f * h);
        return clamp01(radius + 0.5f - std::sqrt(dx * dx + dy * dy));
    });
}

float domes(float x, float y, int cellSize, float density, float maxRadius, std::uint32_t seed) {
    return scatteredDiscs(x, y, cellSize, density, seed, [maxRadius](float dx, float dy, float h) {
        const float radius = maxRadius * (0.5f + 0.5f * h);
        const float squared = 1.0f - (dx * dx + dy * dy) / (radius * radius);
        return squared > 0.0f ? std::sqrt(squared) : 0.0f;
    });
}

Warp warpNoise(float x, float y, int cells, int octaves, float amplitude, std::uint32_t seed) {
    return {amplitude * fractalNoise(x, y, cells, octaves, hash(seed, 1)),
            amplitude * fractalNoise(x, y, cells, octaves, hash(seed, 2))};
}

float clamp01(float v) {
    return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}

float mix(float a, float b, float t) {
    return a + (b - a) * t;
}

float smoothstep(float edge0, float edge1, float v) {
    const float t = clamp01((v - edge0) / (edge1 - edge0));
    return t * t * (3.0f - 2.0f * t);
}

float roundedRise(float t) {
    const float c = clamp01(t);
    return std::sqrt(1.0f - (1.0f - c) * (1.0f - c));
}

int wrapPixel(int v) {
    return wrapIndex(v, TILE_SIZE);
}

float wrapCoordinate(float v) {
    const float size = static_cast<float>(TILE_SIZE);
    return v - size * std::floor(v / size);
}

float torusDelta(float from, float to) {
    const float size = static_cast<float>(TILE_SIZE);
    float d = to - from;
    d -= size * std::floor(d / size + 0.5f);
    return d;
}
