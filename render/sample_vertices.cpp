// The sample object's vertex data (no GL: testable on its own).
#include "render/sample_vertices.h"

#include <cmath>

namespace {

constexpr int RING_SEGMENTS = 50;
constexpr float RING_ANGLE_STEP = 0.04f; // x pi per segment
constexpr float RING_S_STEP = 0.12f;     // the colour texture repeats six times around

} // namespace

std::vector<SampleVertex> panelVertices() {
    // 3 units wide and 1 high; the texture repeats three times across.
    constexpr float H = OBJECT_HALF_HEIGHT;
    const float corners[4][4] = {
        // x, y, s, t
        {PANEL_LEFT, -H, 0.0f, 0.0f},
        {PANEL_RIGHT, -H, 3.0f, 0.0f},
        {PANEL_LEFT, H, 0.0f, 1.0f},
        {PANEL_RIGHT, H, 3.0f, 1.0f},
    };
    std::vector<SampleVertex> vertices;
    for (const auto &c : corners) {
        vertices.push_back({{c[0], c[1], 0.0f},
                            {0.0f, 0.0f, 1.0f},
                            {c[2], c[3]},
                            {0.0f, 1.0f, 0.0f},
                            {1.0f, 0.0f, 0.0f}});
    }
    return vertices;
}

std::vector<SampleVertex> ringVertices() {
    std::vector<SampleVertex> vertices;
    for (int i = 0; i <= RING_SEGMENTS; ++i) {
        const float fraction = static_cast<float>(i) * RING_ANGLE_STEP;
        const float theta = static_cast<float>(static_cast<double>(fraction) * M_PI);
        const float c = static_cast<float>(std::cos(static_cast<double>(theta)));
        const float s = static_cast<float>(std::sin(static_cast<double>(theta)));
        const float u = static_cast<float>(i) * RING_S_STEP;
        // s grows with the angle, so tangent x bitangent is the inward normal.
        for (float y : {-OBJECT_HALF_HEIGHT, OBJECT_HALF_HEIGHT}) {
            vertices.push_back({{RING_RADIUS * c, y, RING_RADIUS * s},
                                {c, 0.0f, s},
                                {u, y + 0.5f},
                                {0.0f, 1.0f, 0.0f},
                                {-s, 0.0f, c}});
        }
    }
    return vertices;
}
