// Entry point of generate-textures: writes the nine material images to a folder.
#include "materials.h"
#include "noise.h"

#include <cstdio>
#include <string>
#include <utility>

#include "platform/image.h"

namespace {

bool writeImage(const std::string &path, int channels, std::vector<unsigned char> samples) {
    return writePngFile(path, Bitmap{TILE_SIZE, TILE_SIZE, channels, std::move(samples)});
}

bool writeSet(const std::string &folder, const std::string &name, const MaterialImages &set) {
    const std::string base = folder + "/" + name;
    return writeImage(base + ".png", 3, quantiseColour(set.colour)) &&
           writeImage(base + "_detail.png", 1, quantiseDetail(set.detail)) &&
           writeImage(base + "_height.png", 1, quantiseHeight(set.height));
}

} // namespace

int main(int argc, char **argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    struct Material {
        const char *name;
        MaterialImages (*make)();
    };
    const Material materials[] = {
        {"brick", makeBrick}, {"rockwall", makeRockwall}, {"roots", makeRoots}};
    for (const Material &material : materials) {
        if (!writeSet(folder, material.name, material.make())) {
            std::fprintf(stderr, "%s: cannot write the %s images to %s\n", argv[0], material.name,
                         folder.c_str());
            return 1;
        }
    }
    return 0;
}
