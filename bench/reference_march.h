// Where an eye ray meets a height field, found on the CPU finely enough to
// judge the parallax methods by: the field filtered as the GL filters one
// mipmap level, the ray marched from the top of the range in many steps,
// then the last step halved many times.
#pragma once

#include <cmath>
#include <vector>

// Heights 0..255 row by row, repeating in both directions.
struct HeightTexels {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> levels;
};

// A pixel's ray: where it meets the polygon, and its (s,t) per unit of z
// toward the eye.
struct PixelRay {
    double s, t, dsdz, dtdz;
};

// The height at (s,t), 0 to 1: bilinear between texel centres, repeating.
inline double filteredHeight(const HeightTexels &field, double s, double t) {
    const double x = s * field.width - 0.5;
    const double y = t * field.height - 0.5;
    const double left = std::floor(x);
    const double bottom = std::floor(y);
    const double fx = x - left;
    const double fy = y - bottom;
    const auto texel = [&](double column, double row) {
        const long c = static_cast<long>(column - field.width * std::floor(column / field.width));
        const long r = static_cast<long>(row - field.height * std::floor(row / field.height));
        return field.levels[static_cast<std::size_t>(r * field.width + c)] / 255.0;
    };
    const double lower = texel(left, bottom) * (1.0 - fx) + texel(left + 1, bottom) * fx;
    const double upper = texel(left, bottom + 1) * (1.0 - fx) + texel(left + 1, bottom + 1) * fx;
    return lower * (1.0 - fy) + upper * fy;
}

constexpr int REFERENCE_STEPS = 1024;
constexpr int REFERENCE_HALVINGS = 40;

// The (s,t) where the ray, coming down from z = scale + bias, first lies on
// or below z = h x scale + bias.
inline void referenceHit(const HeightTexels &field, const PixelRay &ray, double scale, double bias,
                         double &s, double &t) {
    const auto below = [&](double z) {
        return z <=
               filteredHeight(field, ray.s + ray.dsdz * z, ray.t + ray.dtdz * z) * scale + bias;
    };
    const double top = scale + bias;
    double above = top;
    double z = top;
    for (int step = 0; step <= REFERENCE_STEPS; ++step) {
        z = top - scale * step / REFERENCE_STEPS;
        if (below(z))
            break;
        above = z;
    }
    for (int halving = 0; halving < REFERENCE_HALVINGS && above != z; ++halving) {
        const double middle = (above + z) / 2.0;
        (below(middle) ? z : above) = middle;
    }
    s = ray.s + ray.dsdz * z;
    t = ray.t + ray.dtdz * z;
}
