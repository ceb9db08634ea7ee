// The sample object's vertices, computed without GL: a flat panel and a
// cylinder ring, each a triangle strip with its tangent frame.
#pragma once

#include <vector>

// The object's extents: the panel from x = PANEL_LEFT to PANEL_RIGHT, a unit
// high about y = 0 in z = 0; the ring of unit radius about (RING_CENTRE_X,
// 0, 0), as high as the panel.
constexpr float PANEL_LEFT = -3.0f;
constexpr float PANEL_RIGHT = 0.0f;
constexpr float PANEL_WIDTH = PANEL_RIGHT - PANEL_LEFT;
constexpr float OBJECT_HALF_HEIGHT = 0.5f;
constexpr float RING_CENTRE_X = 2.0f;
constexpr float RING_RADIUS = 1.0f;

struct SampleVertex {
    float position[3];
    float normal[3];
    float texCoord[2];  // sets 0 and 1
    float bitangent[3]; // set 2: direction of increasing t
    float tangent[3];   // set 3: direction of increasing s
};

// The panel's triangle strip: 4 vertices in z = 0, facing +z.
std::vector<SampleVertex> panelVertices();

// The ring's triangle strip: 51 pairs around a unit circle about the origin
// (the list places it at x = 2), facing outward; the last pair closes it.
std::vector<SampleVertex> ringVertices();
