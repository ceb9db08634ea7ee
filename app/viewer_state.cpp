// The state record's instance and the texture set table.
#include "app/viewer_state.h"

#include "assets/height_scale.h"

ViewerState viewer;

const TextureSet TEXTURE_SETS[TEXTURE_SET_COUNT] = {
    {"brick", {"brick", "brick_detail", "brick_height"}, 13.0f, BUILT_IN_HEIGHT_SCALE},
    {"rock wall", {"rockwall", "rockwall_detail", "rockwall_height"}, 15.0f, BUILT_IN_HEIGHT_SCALE},
    {"roots", {"roots", "roots_detail", "roots_height"}, 9.0f, BUILT_IN_HEIGHT_SCALE},
};
