// The GL objects the viewer draws with, named once and kept to the end.
#pragma once

#include "assets/program_table.h"
#include "assets/texture_sets.h"

// GL object names are GLuint, which is unsigned int; spelled out so that
// GL-free code can include this.

// The samplers that read the height samples' base level for cone step
// mapping's march, without and with filtering; 0 where the GL has no
// sampler objects.
struct BaseLevelSamplers {
    unsigned int unfiltered = 0;
    unsigned int filtered = 0;
};

struct GLObjects {
    unsigned int textureNames[MOST_TEXTURE_SETS][TEXTURE_ROLE_COUNT] = {};
    // Each set's height samples for the parallax methods: its heights with
    // their cones, made from the height image beside its normal map.
    unsigned int heightSampleTextures[MOST_TEXTURE_SETS] = {};
    BaseLevelSamplers baseLevelSamplers;
    unsigned int vertexPrograms[VERTEX_PROGRAM_COUNT] = {};
    unsigned int fragmentPrograms[FRAGMENT_PROGRAM_COUNT] = {}; // pairs of (plain, detail)
    // Set once a fragment slot's text has been handed to the GL (or failed to
    // load): a method's texts are loaded the first time a row draws with them.
    bool fragmentProgramLoaded[FRAGMENT_PROGRAM_COUNT] = {};
    bool geometryListBuilt = false;
    // The first of the labels' display lists, two per parallax method (without
    // and with "detail "), compiled on the first frame; 0 before.
    unsigned int labelLists = 0;
};
