// Fuzz target for the normal-map texels: sizes, stride, 8-bit or 16-bit
// samples, height scale and heights from the input. Every texel must be
// written: its alpha is the pixel's height (a 16-bit one rounded to 8 bits),
// and its normal points out of the surface (z encoded above 128, which stands
// for 0).
#include "assets/normal_map.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

constexpr int MAX_SIDE = 64;
constexpr int MAX_STRIDE = 4;
// Four times the viewer's own height scale.
constexpr float MAX_HEIGHT_SCALE = 32.0f;

template <typename Sample>
void check(FuzzedDataProvider &input, int width, int height, int stride, float heightScale) {
    const std::size_t pixelCount = static_cast<std::size_t>(width) * height;
    // Exactly as many samples as the image has, so that AddressSanitizer
    // catches a read past them; heights the input runs short of are 0.
    const std::size_t sampleCount = pixelCount * stride;
    const std::unique_ptr<Sample[]> samples(new Sample[sampleCount]());
    const std::vector<unsigned char> given = input.ConsumeRemainingBytes<unsigned char>();
    const std::size_t givenSamples = std::min(given.size() / sizeof(Sample), sampleCount);
    if (givenSamples > 0)
        std::memcpy(samples.get(), given.data(), givenSamples * sizeof(Sample));

    const std::vector<unsigned char> texels =
        computeNormalMapTexels(samples.get(), stride, width, height, heightScale);
    if (texels.size() != pixelCount * 4)
        std::abort();
    for (std::size_t pixel = 0; pixel < pixelCount; ++pixel) {
        const unsigned char *texel = &texels[pixel * 4];
        const unsigned sample = samples[pixel * stride];
        const unsigned alpha = sizeof(Sample) == 1 ? sample : (sample * 255 + 32767) / 65535;
        if (texel[3] != alpha || texel[2] <= 128)
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const int width = input.ConsumeIntegralInRange(1, MAX_SIDE);
    const int height = input.ConsumeIntegralInRange(1, MAX_SIDE);
    const int stride = input.ConsumeIntegralInRange(1, MAX_STRIDE);
    const float heightScale = input.ConsumeFloatingPointInRange(0.0f, MAX_HEIGHT_SCALE);
    if (input.ConsumeBool())
        check<std::uint16_t>(input, width, height, stride, heightScale);
    else
        check<unsigned char>(input, width, height, stride, heightScale);
    return 0;
}
