// The parallax methods that rows 3 and 4 draw with, one entry each: from it
// follow the rows' labels, the program texts and their slots, the help.
#pragma once

#include <iterator>
#include <string>

// How a method finds where the eye ray meets the height field.
enum class RayHit {
    OFFSET_LIMITED, // one shift by the height under the pixel, no march
    LAST_LAYER,     // the first layer of the march below the surface
    SECANT,         // between the last layer above and the first below
    BINARY_SEARCH,  // halving the interval of those two layers
    CONE_STEPS,     // stepping by the cone map's cones, then halving the step that crosses
};

// The layer counts of the layered marches, which [ and ] halve and double,
// the start's in the middle.
inline constexpr int LAYER_COUNTS[] = {4, 8, 16, 32, 64};
constexpr int LAYER_CHOICE_COUNT = static_cast<int>(std::size(LAYER_COUNTS));
constexpr int START_LAYERS = 16;
// Cone step mapping's steps at the same choices: a step's sample waits on the
// one before it and costs about 4 / 3 of a layer's, so three quarters as many
// keep it near relief mapping's cost, and 12 already land nearer than its 16
// layers (bench_peer).
inline constexpr int CONE_STEP_COUNTS[LAYER_CHOICE_COUNT] = {3, 6, 12, 24, 48};

struct ParallaxMethod {
    const char *name;       // as the help names it
    const char *shortName;  // as --method takes it
    const char *labelWords; // row 3 reads "<words> mapping", row 4 "<words> bump mapping"
    const char *textStem;   // its texts are named "<stem>_parallax....fp"; "" for none
    RayHit rayHit;
    const char *countWord; // what [ and ] halve and double: "layers", "steps"; "" for none
    const int *counts;     // their counts at each of the LAYER_CHOICE_COUNT choices
};

inline constexpr ParallaxMethod PARALLAX_METHODS[] = {
    {"offset limiting", "offset", "parallax", "", RayHit::OFFSET_LIMITED, "", LAYER_COUNTS},
    {"steep parallax mapping", "steep", "steep parallax", "steep", RayHit::LAST_LAYER, "layers",
     LAYER_COUNTS},
    {"parallax occlusion mapping", "occlusion", "parallax occlusion", "occlusion", RayHit::SECANT,
     "layers", LAYER_COUNTS},
    {"relief mapping", "relief", "relief", "relief", RayHit::BINARY_SEARCH, "layers", LAYER_COUNTS},
    {"cone step mapping", "cone", "cone step", "cone", RayHit::CONE_STEPS, "steps",
     CONE_STEP_COUNTS},
};
constexpr int PARALLAX_METHOD_COUNT = static_cast<int>(std::size(PARALLAX_METHODS));

constexpr bool marches(const ParallaxMethod &method) {
    return method.rayHit != RayHit::OFFSET_LIMITED;
}

// Samples along the way to each light when self-shadowing is on.
constexpr int SHADOW_SAMPLES = 8;
// Binary search steps after the march, each halving the interval.
constexpr int BINARY_SEARCH_STEPS = 5;
// Cone step mapping's last steps, which read the height samples filtered:
// steps before them only steer toward the surface.
constexpr int CONE_FILTERED_STEPS = 7;

// The index into LAYER_COUNTS of a count it holds; -1 for any other.
constexpr int layerChoice(int layers) {
    for (int choice = 0; choice < LAYER_CHOICE_COUNT; ++choice) {
        if (LAYER_COUNTS[choice] == layers)
            return choice;
    }
    return -1;
}

// The two rows that follow the method: row 3 without bumps, row 4 with.
enum ParallaxRow { PARALLAX_ONLY = 0, PARALLAX_BUMP = 1 };
constexpr int PARALLAX_ROW_COUNT = 2;

// What a method's program variant is drawn with besides the row and detail.
struct MethodVariant {
    int method; // into PARALLAX_METHODS
    int layers; // one of LAYER_COUNTS: the choice of [ and ]; ignored by offset limiting
    bool shadows;
};

// The layers, or cone steps, that a marching variant takes: its method's
// count at its choice of LAYER_COUNTS.
constexpr int marchCount(const MethodVariant &variant) {
    return PARALLAX_METHODS[variant.method].counts[layerChoice(variant.layers)];
}

// Variants in slot order, method by method: shadows off and on for offset
// limiting, and for each layer count for the others. Offset limiting without
// shadows comes first.
constexpr int variantIndex(const MethodVariant &variant) {
    int index = 0;
    for (int method = 0; method < variant.method; ++method) {
        index += 2 * (marches(PARALLAX_METHODS[method]) ? LAYER_CHOICE_COUNT : 1);
    }
    const int choice = marches(PARALLAX_METHODS[variant.method]) ? layerChoice(variant.layers) : 0;
    return index + 2 * choice + (variant.shadows ? 1 : 0);
}

constexpr int methodVariantCount() {
    int count = 0;
    for (const ParallaxMethod &method : PARALLAX_METHODS) {
        count += 2 * (marches(method) ? LAYER_CHOICE_COUNT : 1);
    }
    return count;
}
constexpr int METHOD_VARIANT_COUNT = methodVariantCount();

// The variant at an index of variantIndex's order.
MethodVariant variantAt(int index);

// A row's label under the method, without "detail ".
std::string methodRowLabel(const ParallaxMethod &method, ParallaxRow row);

// The file name of a variant's fragment program text for a row, detail off
// or on: "[stem_][bump_]parallax[_detail][_shadows][_layers].fp", so that
// offset limiting without shadows keeps the names "parallax.fp",
// "parallax_detail.fp", "bump_parallax.fp" and "bump_parallax_detail.fp".
std::string methodTextName(const MethodVariant &variant, ParallaxRow row, int detail);
