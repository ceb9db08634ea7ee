// The frame: parallax parameters, labels, wireframe and the light markers.
#include <gtest/gtest.h>

#include <cmath>

#include "app/viewer_state.h"
#include "platform/gl.h"
#include "render/frame.h"
#include "tests/gl/viewer_fixture.h"

namespace {

class Frame : public testing::Test {
  protected:
    void SetUp() override {
        ensureViewerStarted();
        resetViewerInputs();
    }

    // Window pixel (column, row from the top) of a scene point under the camera.
    static void project(const float point[3], double &column, double &row) {
        double modelview[16], projection[16], z;
        GLint viewport[4];
        glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
        glGetDoublev(GL_PROJECTION_MATRIX, projection);
        glGetIntegerv(GL_VIEWPORT, viewport);
        double y;
        gluProject(point[0], point[1], point[2], modelview, projection, viewport, &column, &y, &z);
        row = viewport[3] - y;
    }

    // Screen rows covering the scene's y range [low, high] at z = 0.
    static void bandRows(float low, float high, int &top, int &bottom) {
        const float a[3] = {0, high, 0}, b[3] = {0, low, 0};
        double column, rowTop, rowBottom;
        project(a, column, rowTop);
        project(b, column, rowBottom);
        top = static_cast<int>(std::ceil(rowTop));
        bottom = static_cast<int>(std::floor(rowBottom));
    }

    static const unsigned char *pixel(const Bitmap &frame, int column, int row) {
        return &frame.pixels[(row * frame.width + column) * 3];
    }

    // The rightmost column with a bright pixel between the two rows.
    static int rightmostBright(const Bitmap &frame, int top, int bottom) {
        int rightmost = -1;
        for (int row = top; row <= bottom; ++row)
            for (int column = 0; column < frame.width; ++column)
                if (pixel(frame, column, row)[0] > 128)
                    rightmost = std::max(rightmost, column);
        return rightmost;
    }

    static bool sameRows(const Bitmap &a, const Bitmap &b, int top, int bottom) {
        const std::size_t row = a.width * 3;
        return std::equal(a.pixels.begin() + top * row, a.pixels.begin() + (bottom + 1) * row,
                          b.pixels.begin() + top * row);
    }

    // Lights fixed away from the labels' band, so frames can be compared.
    static void holdLights(float angle0, float angle1) {
        viewer.animateLights = 0;
        viewer.lightAngle0 = angle0;
        viewer.lightAngle1 = angle1;
    }
};

TEST_F(Frame, ParallaxParametersFollowBiasAndTextureSet) {
    const struct {
        int textureSet;
        float bias;
        float expected[4];
    } cases[] = {
        {0, -0.02f, {0.04f, -0.02f, 13, 0}},
        {1, -0.1f, {0.2f, -0.1f, 15, 0}},
        {2, 0.0f, {0, 0, 9, 0}},
    };
    for (const auto &c : cases) {
        viewer.textureSet = c.textureSet;
        viewer.parallaxBias = c.bias;
        drawFrame();
        float parameter[4];
        glGetProgramEnvParameterfvARB(GL_FRAGMENT_PROGRAM_ARB, 0, parameter);
        for (int i = 0; i < 4; ++i)
            EXPECT_FLOAT_EQ(parameter[i], c.expected[i]) << "set " << c.textureSet << ", " << i;
    }
}

TEST_F(Frame, LabelsGrowByTheDetailPrefix) {
    holdLights(0.0f, 0.0f);
    // The first label's band, between the first two rows.
    int top, bottom;
    bandRows(1.47f, 1.72f, top, bottom);

    viewer.showDetail = 0;
    const Bitmap plain = drawFrame();
    viewer.showDetail = 1;
    const Bitmap detailed = drawFrame();

    const int plainEnd = rightmostBright(plain, top, bottom);
    const int detailedEnd = rightmostBright(detailed, top, bottom);
    ASSERT_GT(plainEnd, 0) << saveForInspection(plain, "labels_plain");

    const float prefix =
        glutStrokeLength(GLUT_STROKE_ROMAN, reinterpret_cast<const unsigned char *>("detail ")) *
        0.0015f;
    const float start[3] = {-3, 1.55f, 0}, end[3] = {-3 + prefix, 1.55f, 0};
    double startColumn, endColumn, row;
    project(start, startColumn, row);
    project(end, endColumn, row);
    EXPECT_NEAR(detailedEnd - plainEnd, endColumn - startColumn, 2.0)
        << saveForInspection(detailed, "labels_detail");
}

// The toggle stores 0 or 1, but the flag may hold any non-zero value for
// on; the rows must not take it as an offset past their program pairs.
TEST_F(Frame, AnyNonZeroDetailFlagDrawsLikeOne) {
    holdLights(1.0f, 2.0f);
    viewer.showDetail = 1;
    const Bitmap one = drawFrame();
    viewer.showDetail = 2;
    const Bitmap two = drawFrame();
    EXPECT_EQ(one.pixels, two.pixels) << saveForInspection(two, "detail_flag_two");
}

TEST_F(Frame, WireframeChangesTheRowsButNotTheLabels) {
    holdLights(0.0f, 0.0f);
    const Bitmap filled = drawFrame();
    viewer.wireframe = 1;
    const Bitmap lines = drawFrame();

    int labelTop, labelBottom, rowTop, rowBottom;
    bandRows(1.47f, 1.72f, labelTop, labelBottom);
    bandRows(0.3f, 1.2f, rowTop, rowBottom); // inside the second row's panel
    EXPECT_TRUE(sameRows(filled, lines, labelTop, labelBottom))
        << saveForInspection(lines, "wireframe");
    EXPECT_FALSE(sameRows(filled, lines, rowTop, rowBottom));
}

TEST_F(Frame, LightMarkersSitAtTheirPositionsAndHoldStill) {
    // Light 0 at angle pi / 2 is at (0, 2, 1.5); light 1 at angle pi / 2 at (0, 0, 1.5).
    const float half = static_cast<float>(M_PI / 2);
    holdLights(half, half);
    const Bitmap first = drawFrame();
    const Bitmap second = drawFrame();
    EXPECT_EQ(viewer.lightAngle0, half);
    EXPECT_EQ(viewer.lightAngle1, half);
    EXPECT_EQ(first.pixels, second.pixels);

    const float markers[2][3] = {{static_cast<float>(2 * std::cos(M_PI / 2)), 2, 1.5f},
                                 {0, static_cast<float>(3 * std::cos(M_PI / 2)), 1.5f}};
    for (const auto &marker : markers) {
        double column, row;
        project(marker, column, row);
        const unsigned char *p = pixel(first, static_cast<int>(column), static_cast<int>(row));
        EXPECT_GE(p[0], 250) << saveForInspection(first, "markers");
        EXPECT_GE(p[1], 250);
        EXPECT_GE(p[2], 250);
    }

    // Moved elsewhere, the markers leave those pixels.
    holdLights(0.0f, 0.0f);
    const Bitmap moved = drawFrame();
    double column, row;
    project(markers[1], column, row);
    EXPECT_LT(pixel(moved, static_cast<int>(column), static_cast<int>(row))[2], 250);
}

TEST_F(Frame, LightsAdvanceEveryFrameAndStayInOneTurn) {
    drawFrame();
    EXPECT_FLOAT_EQ(viewer.lightAngle0, 0.015f);
    EXPECT_FLOAT_EQ(viewer.lightAngle1, 0.02f);

    viewer.lightAngle0 = 6.28f;
    viewer.lightAngle1 = 6.27f;
    drawFrame();
    const float twoPi = static_cast<float>(2 * M_PI);
    EXPECT_NEAR(viewer.lightAngle0, 6.295f - twoPi, 1e-5f);
    EXPECT_NEAR(viewer.lightAngle1, 6.29f - twoPi, 1e-5f);
    EXPECT_GE(viewer.lightAngle0, 0.0f);

    // The position the GL keeps is in eye space: the scene's (2 cos a0, 2 sin a0, 1.5)
    // seen 8 units ahead.
    float position[4];
    glGetLightfv(GL_LIGHT0, GL_POSITION, position);
    EXPECT_NEAR(position[0], 2 * std::cos(viewer.lightAngle0), 1e-5f);
    EXPECT_NEAR(position[1], 2 * std::sin(viewer.lightAngle0), 1e-5f);
    EXPECT_NEAR(position[2], 1.5f - 8.0f, 1e-5f);
    EXPECT_EQ(position[3], 1.0f);
}

TEST_F(Frame, FirstAndLaterDrawsOfTheGeometryLookTheSame) {
    holdLights(1.0f, 2.0f);
    const Bitmap a = drawFrame();
    const Bitmap b = drawFrame();
    EXPECT_EQ(viewer.geometryListBuilt, 1);
    EXPECT_TRUE(glIsList(1));
    EXPECT_EQ(a.pixels, b.pixels);
}

} // namespace
