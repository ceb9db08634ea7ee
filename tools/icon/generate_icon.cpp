// Entry point of generate-icon: the application icon, the brick set bump-lit
// by the viewer's two lights on a rounded tile.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

#include "assets/height_scale.h"
#include "assets/normal_map.h"
#include "platform/image_decode.h"
#include "platform/png_write.h"

namespace {

constexpr int ICON_SIZE = 128;
// The icon is shaded at this many samples per side of each of its pixels.
constexpr int SUPERSAMPLES = 4;
constexpr int SHADED_SIZE = ICON_SIZE * SUPERSAMPLES;
constexpr double MARGIN = 0.04;        // of the side, around the tile
constexpr double CORNER_RADIUS = 0.16; // of the side
constexpr double AMBIENT = 0.1;
constexpr double FALLOFF = 12.0; // per squared side
constexpr double FALLOFF_GAIN = 1.8;

// The viewer's lights, white and orange, placed over the tile: x to the
// right and y down the image, z toward the viewer, the tile spanning 0..1.
struct Light {
    double position[3];
    double colour[3];
    double markerRadius; // of the side
};
constexpr Light LIGHTS[] = {
    {{0.25, 0.27, 0.16}, {1.0, 1.0, 1.0}, 0.025},
    {{0.76, 0.74, 0.14}, {1.0, 0.5, 0.0}, 0.025},
};

// Whether the point (x, y), in units of the side, lies on the rounded tile.
bool onTile(double x, double y) {
    const double low = MARGIN + CORNER_RADIUS;
    const double high = 1.0 - MARGIN - CORNER_RADIUS;
    const double dx = std::max({low - x, x - high, 0.0});
    const double dy = std::max({low - y, y - high, 0.0});
    return x >= MARGIN && x <= 1.0 - MARGIN && y >= MARGIN && y <= 1.0 - MARGIN &&
           dx * dx + dy * dy <= CORNER_RADIUS * CORNER_RADIUS;
}

// The colour of sample (row, column) of the shaded image, 0..1 per channel.
void shade(const Bitmap &colour, const std::vector<unsigned char> &normals, int row, int column,
           double out[3]) {
    const int imageRow = row * colour.height / SHADED_SIZE;
    const int imageColumn = column * colour.width / SHADED_SIZE;
    const std::size_t pixel = static_cast<std::size_t>(imageRow) * colour.width + imageColumn;
    double normal[3];
    double length = 0.0;
    for (int axis = 0; axis < 3; ++axis) {
        normal[axis] = (normals[pixel * 4 + axis] - 128.0) / 127.0;
        length += normal[axis] * normal[axis];
    }
    const double point[3] = {(column + 0.5) / SHADED_SIZE, (row + 0.5) / SHADED_SIZE, 0.0};
    double light[3] = {AMBIENT, AMBIENT, AMBIENT};
    for (const Light &source : LIGHTS) {
        double toLight[3];
        double distance = 0.0;
        for (int axis = 0; axis < 3; ++axis) {
            toLight[axis] = source.position[axis] - point[axis];
            distance += toLight[axis] * toLight[axis];
        }
        double facing = 0.0;
        for (int axis = 0; axis < 3; ++axis)
            facing += normal[axis] * toLight[axis];
        facing = std::max(0.0, facing / std::sqrt(distance * length));
        // Unlike the viewer's lights these fade with distance, so that each
        // pools on the bricks around it.
        const double strength = facing * FALLOFF_GAIN / (1.0 + FALLOFF * distance);
        for (int channel = 0; channel < 3; ++channel)
            light[channel] += strength * source.colour[channel];
    }
    for (int channel = 0; channel < 3; ++channel) {
        const double texel = colour.pixels[pixel * colour.samplesPerPixel + channel] / 255.0;
        out[channel] = std::min(1.0, texel * light[channel]);
    }
    // The light markers, as the viewer draws its lights as points.
    for (const Light &source : LIGHTS) {
        const double dx = point[0] - source.position[0];
        const double dy = point[1] - source.position[1];
        if (dx * dx + dy * dy <= source.markerRadius * source.markerRadius)
            std::copy(source.colour, source.colour + 3, out);
    }
}

// Averages each SUPERSAMPLES x SUPERSAMPLES block of samples into one icon
// pixel; the share of samples on the tile is its alpha.
Bitmap renderIcon(const Bitmap &colour, const std::vector<unsigned char> &normals) {
    Bitmap icon{ICON_SIZE, ICON_SIZE, 4, {}};
    for (int row = 0; row < ICON_SIZE; ++row) {
        for (int column = 0; column < ICON_SIZE; ++column) {
            double sum[3] = {0.0, 0.0, 0.0};
            int covered = 0;
            for (int r = row * SUPERSAMPLES; r < (row + 1) * SUPERSAMPLES; ++r) {
                for (int c = column * SUPERSAMPLES; c < (column + 1) * SUPERSAMPLES; ++c) {
                    if (!onTile((c + 0.5) / SHADED_SIZE, (r + 0.5) / SHADED_SIZE))
                        continue;
                    double sample[3];
                    shade(colour, normals, r, c, sample);
                    for (int channel = 0; channel < 3; ++channel)
                        sum[channel] += sample[channel];
                    ++covered;
                }
            }
            for (int channel = 0; channel < 3; ++channel)
                icon.pixels.push_back(static_cast<unsigned char>(
                    covered > 0 ? std::lround(255.0 * sum[channel] / covered) : 0));
            icon.pixels.push_back(static_cast<unsigned char>(
                std::lround(255.0 * covered / (SUPERSAMPLES * SUPERSAMPLES))));
        }
    }
    return icon;
}

} // namespace

int main(int argc, char **argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s COLOUR.png HEIGHT.png OUT.png\n", argv[0]);
        return 2;
    }
    const std::optional<Bitmap> colour = decodeImageFile(argv[1]).bitmap;
    const std::optional<Bitmap> heights = decodeImageFile(argv[2]).bitmap;
    if (!colour || !heights || colour->samplesPerPixel < 3 || colour->width != heights->width ||
        colour->height != heights->height) {
        std::fprintf(stderr, "%s: %s and %s must be a colour and a height image of one size\n",
                     argv[0], argv[1], argv[2]);
        return 1;
    }
    const std::vector<unsigned char> normals =
        computeNormalMapTexels(heights->pixels.data(), heights->samplesPerPixel, heights->width,
                               heights->height, BUILT_IN_HEIGHT_SCALE);
    if (!writePngFile(argv[3], renderIcon(*colour, normals))) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[3]);
        return 1;
    }
    return 0;
}
