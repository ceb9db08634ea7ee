// CPU-side costs: normal-map texels for one 512x512 height image, and matrix inversion.
#include <cstdio>
#include <vector>

#include "assets/normal_map.h"
#include "bench/bench_timing.h"
#include "input/matrix_inverse.h"

int main() {
    const int side = 512;
    std::vector<unsigned char> heights(side * side);
    for (int i = 0; i < side * side; ++i)
        heights[i] = static_cast<unsigned char>((i * 2654435761u) >> 24);

    volatile unsigned char sink = 0;
    const double normalMap = medianMilliseconds(
        21, [&] { sink = computeNormalMapTexels(heights.data(), 1, side, side, 8.0f)[side]; });
    std::printf("normal map texels, 512x512 grey: median %.2f ms (21 runs)\n", normalMap);

    const float camera[16] = {0.94f, 0.1f,   -0.34f, 0, 0, 0.96f, 0.28f, 0,
                              0.34f, -0.27f, 0.9f,   0, 0, 0,     -8,    1};
    float inverse[16];
    const int inversions = 100000;
    const double batch = medianMilliseconds(11, [&] {
        for (int i = 0; i < inversions; ++i) {
            invertMatrix(camera, inverse);
            sink = sink + static_cast<unsigned char>(inverse[i % 16] > 0);
        }
    });
    std::printf("matrix inversion: median %.1f ns per call (11 batches of %d)\n",
                batch * 1e6 / inversions, inversions);
    return 0;
}
