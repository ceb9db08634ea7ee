// parallax-normalmap's work on a 4096 x 4096 height image, grey and RGBA:
// the whole conversion and its phases (decode, texels, PNG writing).
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "assets/height_scale.h"
#include "assets/normal_map.h"
#include "bench/bench_timing.h"
#include "platform/image_decode.h"
#include "platform/png_write.h"
#include "tools/normalmap/normal_map_file.h"

namespace {

constexpr int SIDE = 4096;
constexpr int RUNS = 5;

// Rolling hills with a little grain: compresses about as a real height image does.
Bitmap hills(int samplesPerPixel) {
    Bitmap image{SIDE, SIDE, samplesPerPixel, {}};
    image.pixels.reserve(static_cast<std::size_t>(SIDE) * SIDE * samplesPerPixel);
    unsigned int grain = 1;
    for (int row = 0; row < SIDE; ++row) {
        for (int column = 0; column < SIDE; ++column) {
            grain = grain * 1103515245u + 12345u;
            const double hill = std::sin(column * 0.011) * std::cos(row * 0.017) +
                                0.5 * std::sin((row + column) * 0.043);
            const auto height = static_cast<unsigned char>(
                std::lround(127.0 + 80.0 * hill + static_cast<double>(grain >> 29)));
            for (int sample = 0; sample < samplesPerPixel; ++sample)
                image.pixels.push_back(sample < 3 ? height : 255);
        }
    }
    return image;
}

void measure(const char *label, int samplesPerPixel, const std::filesystem::path &folder) {
    const std::string input = (folder / "height.png").string();
    const std::string output = (folder / "normals.png").string();
    writePngFile(input, hills(samplesPerPixel));

    const double whole = medianMilliseconds(
        RUNS, [&] { writeNormalMapFile(input, output, BUILT_IN_HEIGHT_SCALE, false); });
    std::optional<Bitmap> heights;
    const double decode =
        medianMilliseconds(RUNS, [&] { heights = decodeImageFile(input).bitmap; });
    // The heights taken out of the image, and their normal map.
    Bitmap normals;
    const double texels = medianMilliseconds(RUNS, [&] {
        normals = *buildNormalMap(*heightFieldOf(*heights, HeightFrom::FirstSample),
                                  BUILT_IN_HEIGHT_SCALE);
    });
    const double write = medianMilliseconds(RUNS, [&] { writePngFile(output, normals); });
    std::printf("%s %dx%d: whole %.0f ms (decode %.0f, texels %.0f, write %.0f), "
                "output %.1f MiB; medians of %d runs\n",
                label, SIDE, SIDE, whole, decode, texels, write,
                std::filesystem::file_size(output) / 1048576.0, RUNS);
}

} // namespace

int main() {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("bench-normalmap-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    measure("grey", 1, folder);
    measure("RGBA", 4, folder);
    std::filesystem::remove_all(folder);
    return 0;
}
