// Taking the normals of a ready normal map (no GL: testable on its own).
#include "assets/ready_normal_map.h"

#include <cstddef>

void replaceNormals(Bitmap &texels, const Bitmap &readyMap, NormalY normalY) {
    const std::size_t pixels = static_cast<std::size_t>(texels.width) * texels.height;
    const std::size_t stride = static_cast<std::size_t>(readyMap.samplesPerPixel);
    for (std::size_t pixel = 0; pixel < pixels; ++pixel) {
        const unsigned char *normal = &readyMap.pixels[pixel * stride];
        unsigned char *texel = &texels.pixels[pixel * 4];
        texel[0] = normal[0];
        texel[1] = normalY == NormalY::Up ? normal[1] : static_cast<unsigned char>(255 - normal[1]);
        texel[2] = normal[2];
    }
}
