// The three procedural materials and the fine detail grain they share.
#pragma once

#include "raster.h"

#include <cstdint>

MaterialImages makeBrick();
MaterialImages makeRockwall();
MaterialImages makeRoots();

// How a detail image's grain is built: a blend of per-pixel grain and
// gradient noise on a fine and a coarse lattice.
struct DetailStyle {
    std::uint32_t seed;
    float pixelGrain;  // weight of independent per-pixel noise
    float fineNoise;   // weight of noise with features of a few pixels
    float coarseNoise; // weight of noise with features of tens of pixels
    int fineCells;     // lattice of the fine noise over the tile
    float amplitude;   // standard deviation of the result, in 0..1 units
};

// Grey grain around zero with the given standard deviation; quantiseDetail
// centres it on 128.
Raster makeDetail(const DetailStyle &style);
