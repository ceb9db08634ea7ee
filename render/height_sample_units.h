// The units the parallax methods read a set's height samples from, and the
// samplers that read their base level on two of them.
#pragma once

#include "assets/gl_objects.h"

// A sampler object with these filters (GLenum values) that repeats the
// texture both ways.
unsigned int repeatingSampler(unsigned int minifying, unsigned int magnifying);

// Made once, at start-up, where the GL has sampler objects.
BaseLevelSamplers makeBaseLevelSamplers();

// Binds the height samples to HEIGHT_SAMPLES_UNIT, UNFILTERED_BASE_UNIT and
// FILTERED_BASE_UNIT, the samplers to the last two, and leaves unit 0 active.
void bindHeightSamples(unsigned int texture, const BaseLevelSamplers &samplers);
