// The state record's instance.
#include "app/viewer_state.h"

ViewerState viewer;

void addUserTextureSet(ViewerState &state, const UserTextureSet &set) {
    state.textureSets.user = set;
    state.textureSets.count = MOST_TEXTURE_SETS;
    state.settings.textureSet = USER_TEXTURE_SET;
}

MethodVariant methodVariant(const Settings &settings) {
    // Any non-zero flag means on; a layer count outside the list, which no
    // key sets, draws with the start's.
    const int layers = layerChoice(settings.marchLayers) >= 0 ? settings.marchLayers : START_LAYERS;
    return {settings.parallaxMethod, layers, settings.shadows ? 1 : 0};
}
