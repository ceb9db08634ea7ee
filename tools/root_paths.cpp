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

RootShape randomRootShape(std::uint32_t seed, int index, float minRadius, float maxRadius,
                          float minLength, float maxLength) {
    const float size = static_cast<float>(TILE_SIZE);
    // Rejection sampling in the unit disc gives a uniform direction without
    // trigonometry.
    float dx = 1.0f;
    float dy = 0.0f;
    for (int attempt = 0; attempt < 64; ++attempt) {
        const float cx = 2.0f * hashUnit(seed, index, 10, attempt) - 1.0f;
        const float cy = 2.0f * hashUnit(seed, index, 11, attempt) - 1.0f;
        const float squared = cx * cx + cy * cy;
        if (squared > 0.04f && squared <= 1.0f) {
            const float norm = std::sqrt(squared);
            dx = cx / norm;
            dy = cy / norm;
            break;
        }
    }
    const float radius = mix(minRadius, maxRadius, hashUnit(seed, index, 3));
    return {size * hashUnit(seed, index, 1),
            size * hashUnit(seed, index, 2),
            dx,
            dy,
            mix(minLength, maxLength, hashUnit(seed, index, 4)),
            radius,
            std::max(1.0f, radius * 0.3f)};
}
