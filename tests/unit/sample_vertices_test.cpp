// The sample object's vertex data: extents, tangent frames and the closed ring.
#include <gtest/gtest.h>

#include <cmath>

#include "render/sample_vertices.h"

namespace {

float dot(const float a[3], const float b[3]) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

void cross(const float a[3], const float b[3], float out[3]) {
    out[0] = a[1] * b[2] - a[2] * b[1];
    out[1] = a[2] * b[0] - a[0] * b[2];
    out[2] = a[0] * b[1] - a[1] * b[0];
}

// Unit, perpendicular vectors with tangent x bitangent = handedness x normal.
void expectTangentFrame(const SampleVertex &v, float handedness) {
    EXPECT_NEAR(dot(v.normal, v.normal), 1.0f, 1e-6f);
    EXPECT_NEAR(dot(v.tangent, v.tangent), 1.0f, 1e-6f);
    EXPECT_NEAR(dot(v.bitangent, v.bitangent), 1.0f, 1e-6f);
    EXPECT_NEAR(dot(v.normal, v.tangent), 0.0f, 1e-6f);
    EXPECT_NEAR(dot(v.normal, v.bitangent), 0.0f, 1e-6f);
    float c[3];
    cross(v.tangent, v.bitangent, c);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(c[i], handedness * v.normal[i], 1e-6f);
}

// The winding of strip triangle i as seen from its first vertex's normal.
float windingAlongNormal(const std::vector<SampleVertex> &strip, std::size_t i) {
    const float *a = strip[i].position, *b = strip[i + 1].position, *c = strip[i + 2].position;
    float ab[3], ac[3], n[3];
    for (int k = 0; k < 3; ++k) {
        ab[k] = b[k] - a[k];
        ac[k] = c[k] - a[k];
    }
    cross(ab, ac, n);
    const float sign = (i % 2 == 0) ? 1.0f : -1.0f; // odd strip triangles flip
    return sign * dot(n, strip[i].normal);
}

TEST(SampleGeometry, PanelSpansThreeByOneFacingPlusZ) {
    const std::vector<SampleVertex> panel = panelVertices();
    ASSERT_EQ(panel.size(), 4u);
    const float expected[4][4] = {
        {-3, -0.5f, 0, 0}, {0, -0.5f, 3, 0}, {-3, 0.5f, 0, 1}, {0, 0.5f, 3, 1}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(panel[i].position[0], expected[i][0]);
        EXPECT_EQ(panel[i].position[1], expected[i][1]);
        EXPECT_EQ(panel[i].position[2], 0.0f);
        EXPECT_EQ(panel[i].texCoord[0], expected[i][2]);
        EXPECT_EQ(panel[i].texCoord[1], expected[i][3]);
        expectTangentFrame(panel[i], 1.0f);
    }
    EXPECT_GT(windingAlongNormal(panel, 0), 0.0f);
    EXPECT_GT(windingAlongNormal(panel, 1), 0.0f);
}

TEST(SampleGeometry, RingIsClosedOutwardAndMirrored) {
    const std::vector<SampleVertex> ring = ringVertices();
    ASSERT_EQ(ring.size(), 102u);
    for (std::size_t i = 0; i < ring.size(); ++i) {
        SCOPED_TRACE(i);
        const SampleVertex &v = ring[i];
        EXPECT_NEAR(std::hypot(v.position[0], v.position[2]), 1.0f, 1e-6f);
        EXPECT_EQ(v.position[1], i % 2 == 0 ? -0.5f : 0.5f);
        EXPECT_EQ(v.texCoord[1], i % 2 == 0 ? 0.0f : 1.0f);
        EXPECT_FLOAT_EQ(v.texCoord[0], static_cast<float>(i / 2) * 0.12f);
        // The normal points outward, and s grows with the angle: tangent x
        // bitangent is the inward normal.
        EXPECT_NEAR(v.normal[0], v.position[0], 1e-6f);
        EXPECT_NEAR(v.normal[2], v.position[2], 1e-6f);
        expectTangentFrame(v, -1.0f);
        if (i + 2 < ring.size()) {
            EXPECT_GT(windingAlongNormal(ring, i), 0.0f);
        }
    }
    // The last pair lies on the first, with s = 6 instead of 0.
    for (int k = 0; k < 2; ++k) {
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_NEAR(ring[100 + k].position[axis], ring[k].position[axis], 1e-6f);
        EXPECT_FLOAT_EQ(ring[100 + k].texCoord[0], 6.0f);
    }
    // At the ring's front (facing +z) s grows toward -x.
    const SampleVertex &front = ring[2 * 12 + 1]; // theta = 0.48 pi, close to +z
    EXPECT_LT(front.tangent[0], -0.99f);
}

} // namespace
