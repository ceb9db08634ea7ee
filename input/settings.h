// What the keys set: the texture set, the parallax bias and method, and the
// switches the frame is drawn with.
#pragma once

#include "assets/parallax_methods.h"

struct Settings {
    int textureSet = 0;
    float parallaxBias = -0.02f; // the parallax scale is -2 x bias
    bool animateLights = true;
    bool showDetail = true; // also picks the detail member of each fragment-program pair
    bool wireframe = false;
    bool showHelp = false;
    bool fullScreen = false; // wanted; WindowPlacement::fullScreenShown is what the window is
    int parallaxMethod = 0;  // rows 3 and 4, into PARALLAX_METHODS
    bool shadows = false;    // self-shadowing in rows 3 and 4
    int marchLayers = START_LAYERS; // of the marching methods, one of LAYER_COUNTS
    bool compare = false;           // a row per parallax method instead of the four techniques
};

// The variant of a parallax method (into PARALLAX_METHODS) that a row draws
// with under the settings: their layers and self-shadowing.
MethodVariant methodVariant(const Settings &settings, int method);

// The variant that rows 3 and 4 draw with: the settings' own method.
MethodVariant methodVariant(const Settings &settings);
