// The sample object's vertices, computed without GL: a flat panel and a
// cylinder ring, each a triangle strip with its tangent frame.
#pragma once

#include <vector>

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
