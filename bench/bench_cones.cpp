// The cost of a height image's cone map on the CPU: every mipmap level's
// relaxed cones (buildConeLevels), for each built-in height image and the
// flat-topped brick field, and the share of its texels at the widest cone.
// Arguments: [runs].
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "assets/cone_map.h"
#include "assets/cone_texture.h"
#include "bench/bench_timing.h"
#include "bench/flat_topped_bricks.h"
#include "platform/image_decode.h"
#include "platform/resources.h"

namespace {

// The processor time of this process so far: beside the elapsed time, what
// the work itself took on a machine that others share.
double processorMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

void measure(const std::string &name, const HeightField &field, int runs) {
    std::optional<std::vector<Bitmap>> levels;
    std::vector<double> cpu;
    const double ms = medianMilliseconds(runs, [&] {
        const double start = processorMilliseconds();
        levels = buildConeLevels(field);
        cpu.push_back(processorMilliseconds() - start);
    });
    const std::vector<unsigned char> &texels = levels->front().pixels;
    std::size_t widest = 0;
    double sum = 0.0;
    for (std::size_t i = 0; i < texels.size(); i += 2) {
        widest += texels[i] == 255 ? 1 : 0;
        sum += decodeConeRatio(texels[i]);
    }
    const std::size_t count = texels.size() / 2;
    std::printf("  %-20s %dx%d: %7.1f ms (%.1f ms of processor time); level 0: mean cone "
                "%.4f, %.1f%% at the widest\n",
                name.c_str(), field.width, field.height, ms, median(cpu), sum / count,
                100.0 * widest / count);
}

} // namespace

int main(int argc, char **argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    std::printf("cone map, every level, median of %d runs (widest cone %.2f texture "
                "coordinates per unit of height):\n",
                runs, MOST_CONE_RATIO);
    for (const char *name : {"brick_height", "rockwall_height", "roots_height"}) {
        const DecodedImage image = decodeImageFile(resourcePath(std::string(name) + ".png"));
        if (!image.bitmap) {
            std::fprintf(stderr, "bench_cones: cannot load %s\n", name);
            return 1;
        }
        measure(name, *heightFieldOf(*image.bitmap, HeightFrom::FirstSample), runs);
    }
    const HeightTexels bricks = flatToppedBricks();
    HeightField field{bricks.width, bricks.height, {}};
    for (const unsigned char level : bricks.levels)
        field.heights.push_back(static_cast<std::uint16_t>(level * 257));
    measure("flat-topped bricks", field, runs);
    return 0;
}
