// Entry point of generate-textures: writes the nine material images to a folder.
#include "materials.h"
#include "noise.h"

#include <cstdio>
#include <string>

namespace {

bool writeSet(const std::string &folder, const std::string &name, const TextureSet &set) {
    const std::string base = folder + "/" + name;
    return writePng(base + ".png", TILE_SIZE, 3, quantiseColour(set.colour)) &&
           writePng(base + "_detail.png", TILE_SIZE, 1, quantiseDetail(set.detail)) &&
           writePng(base + "_height.png", TILE_SIZE, 1, quantiseHeight(set.height));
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
        TextureSet (*make)();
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
