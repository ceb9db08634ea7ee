// Growing meandering, tapering root centre lines from hashed random numbers.
#include "root_paths.h"

#include "noise.h"

#include <algorithm>
#include <cmath>

std::vector<RootVertex> growRoot(const RootShape &shape, std::uint32_t seed) {
    std::vector<RootVertex> path;
    float x = shape.x;
    float y = shape.y;
    float dx = shape.dx;
    float dy = shape.dy;
    float curvature = 0.0f; // radians per pixel
    // Thin rootlets wander more than thick roots.
    const float wiggle = std::clamp(6.0f / shape.startRadius, 1.0f, 3.0f);
    const int steps = static_cast<int>(shape.length / ROOT_STEP);
    for (int i = 0; i <= steps; ++i) {
        const float along = static_cast<float>(i) * ROOT_STEP;
        const float taper = mix(shape.startRadius, shape.endRadius, along / shape.length);
        const float swell = 1.0f + 0.12f * gradientNoise(along, 0.0f, 16, seed);
        path.push_back({x, y, taper * swell, along});

        // A random walk on the curvature, pulled back towards straight, gives
        // long smooth bends instead of jitter.
        curvature = 0.96f * curvature + 0.004f * wiggle * (hashUnit(seed, i) - 0.5f);
        curvature = std::clamp(curvature, -0.02f * wiggle, 0.02f * wiggle);
        // Rotating by a small angle: add a bit of the perpendicular and renormalise.
        const float turn = curvature * ROOT_STEP;
        const float nx = dx - turn * dy;
        const float ny = dy + turn * dx;
        const float norm = std::sqrt(nx * nx + ny * ny);
        dx = nx / norm;
        dy = ny / norm;
        x += dx * ROOT_STEP;
        y += dy * ROOT_STEP;
    }
    return path;
}

namespace {

// The seed's random number `which` in [0, 1), or the attempt-th of a series.
float draw(std::uint32_t seed, int which, int attempt = 0) {
    return hashUnit(seed, 0, which, attempt);
}

float sizeBetween(float low, float high, std::uint32_t seed, int which) {
    return mix(low, high, draw(seed, which));
}

} // namespace

RootShape randomRootShape(std::uint32_t seed, const RootSizes &sizes) {
    const float size = static_cast<float>(TILE_SIZE);
    // Rejection sampling in the unit disc gives a uniform direction without
    // trigonometry.
    float dx = 1.0f;
    float dy = 0.0f;
    for (int attempt = 0; attempt < 64; ++attempt) {
        const float cx = 2.0f * draw(seed, 10, attempt) - 1.0f;
        const float cy = 2.0f * draw(seed, 11, attempt) - 1.0f;
        const float squared = cx * cx + cy * cy;
        if (squared > 0.04f && squared <= 1.0f) {
            const float norm = std::sqrt(squared);
            dx = cx / norm;
            dy = cy / norm;
            break;
        }
    }
    const float radius = sizeBetween(sizes.minRadius, sizes.maxRadius, seed, 3);
    return {size * draw(seed, 1),
            size * draw(seed, 2),
            dx,
            dy,
            sizeBetween(sizes.minLength, sizes.maxLength, seed, 4),
            radius,
            radius * sizes.tipRatio};
}

RootShape branchShape(const std::vector<RootVertex> &parent, std::uint32_t seed,
                      const RootSizes &sizes) {
    // Side roots leave between a tenth and four fifths of the way along, where
    // the parent is still thick enough to carry them.
    const std::size_t count = parent.size();
    const std::size_t first = count / 10;
    const std::size_t span = std::max<std::size_t>(1, count * 7 / 10);
    const std::size_t at = std::min(count - 2, first + hash(seed, 0) % span);
    const RootVertex &from = parent[at];
    const RootVertex &next = parent[at + 1];
    const float dx = (next.x - from.x) / ROOT_STEP;
    const float dy = (next.y - from.y) / ROOT_STEP;
    // Adding the perpendicular scaled by tan(angle) and renormalising turns
    // the direction without trigonometry.
    const float tangent = 0.6f + 1.5f * hashUnit(seed, 1);
    const float side = (hash(seed, 2) & 1u) ? tangent : -tangent;
    const float bx = dx - side * dy;
    const float by = dy + side * dx;
    const float norm = std::sqrt(bx * bx + by * by);
    const float radius = sizeBetween(sizes.minRadius, sizes.maxRadius, seed, 3);
    return {from.x,
            from.y,
            bx / norm,
            by / norm,
            sizeBetween(sizes.minLength, sizes.maxLength, seed, 4),
            radius,
            radius * sizes.tipRatio};
}
