// The parallax method variants the settings ask for.
#include "input/settings.h"

MethodVariant methodVariant(const Settings &settings, int method) {
    // A layer count outside the list, which no key sets, draws with the start's.
    const int layers = layerChoice(settings.marchLayers) >= 0 ? settings.marchLayers : START_LAYERS;
    return {method, layers, settings.shadows};
}

MethodVariant methodVariant(const Settings &settings) {
    return methodVariant(settings, settings.parallaxMethod);
}
