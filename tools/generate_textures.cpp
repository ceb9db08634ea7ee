// Entry point of generate-textures: writes the nine material images to a folder.
#include "materials.h"
#include "noise.h"

#include <cstdio>
#include <string>
#include <utility>

#include "assets/texture_sets.h"
#include "platform/png_write.h"

namespace {

bool writeImage(const std::string &path, int channels, std::vector<unsigned char> samples) {
    return writePngFile(path, Bitmap{TILE_SIZE, TILE_SIZE, channels, std::move(samples)});
}

// Writes a material's images under the names the texture set table gives them.
bool writeSet(const std::string &folder, const TextureSet &set, const MaterialImages &images) {
    const auto path = [&](TextureRole role) {
        return folder + "/" + set.images[role].name + ".png";
    };
    return writeImage(path(TEXTURE_COLOUR), 3, quantiseColour(images.colour)) &&
           writeImage(path(TEXTURE_DETAIL), 1, quantiseDetail(images.detail)) &&
           writeImage(path(TEXTURE_HEIGHT), 1, quantiseHeight(images.height));
}

// One material per texture set, in the table's order.
MaterialImages (*const MATERIALS[TEXTURE_SET_COUNT])() = {makeBrick, makeRockwall, makeRoots};

} // namespace

int main(int argc, char **argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    for (int set = 0; set < TEXTURE_SET_COUNT; ++set) {
        if (!writeSet(folder, TEXTURE_SETS[set], MATERIALS[set]())) {
            std::fprintf(stderr, "%s: cannot write the %s images to %s\n", argv[0],
                         TEXTURE_SETS[set].images[TEXTURE_COLOUR].name, folder.c_str());
            return 1;
        }
    }
    return 0;
}
