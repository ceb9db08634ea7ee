// Names that follow from the parallax method table: labels and text names.
#include "assets/parallax_methods.h"

MethodVariant variantAt(int index) {
    for (int method = 0; method < PARALLAX_METHOD_COUNT; ++method) {
        const int layerChoices = marches(PARALLAX_METHODS[method]) ? LAYER_CHOICE_COUNT : 1;
        if (index < 2 * layerChoices) {
            const int layers =
                marches(PARALLAX_METHODS[method]) ? LAYER_COUNTS[index / 2] : START_LAYERS;
            return {method, layers, index % 2 == 1};
        }
        index -= 2 * layerChoices;
    }
    return {0, START_LAYERS, false};
}

std::string methodRowLabel(const ParallaxMethod &method, ParallaxRow row) {
    return std::string(method.labelWords) + (row == PARALLAX_BUMP ? " bump mapping" : " mapping");
}

std::string methodTextName(const MethodVariant &variant, ParallaxRow row, int detail) {
    const ParallaxMethod &method = PARALLAX_METHODS[variant.method];
    std::string name = method.textStem;
    if (!name.empty())
        name += "_";
    name += row == PARALLAX_BUMP ? "bump_parallax" : "parallax";
    if (detail)
        name += "_detail";
    if (variant.shadows)
        name += "_shadows";
    if (marches(method))
        name += "_" + std::to_string(marchCount(variant));
    return name + ".fp";
}
