// The frame: parallax parameters, labels, wireframe and the light markers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/display.h"
#include "app/input_callbacks.h"
#include "app/viewer_state.h"
#include "platform/gl.h"
#include "render/rows.h"
#include "tests/gl/viewer_fixture.h"

namespace {

constexpr float HALF_PI = static_cast<float>(M_PI / 2);

class Frame : public testing::Test {
  protected:
    void SetUp() override {
        ensureViewerStarted();
        resetViewerInputs();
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
        viewer.settings.textureSet = c.textureSet;
        viewer.settings.parallaxBias = c.bias;
        drawFrame();
        float parameter[4];
        glGetProgramEnvParameterfvARB(GL_FRAGMENT_PROGRAM_ARB, 0, parameter);
        for (int i = 0; i < 4; ++i)
            EXPECT_FLOAT_EQ(parameter[i], c.expected[i]) << "set " << c.textureSet << ", " << i;
    }
}

// Under each row its label starts below the panel's left edge; with detail
// on, the same label follows a prefix, the same one in every row.
TEST_F(Frame, LabelsStartAtThePanelAndGainTheSamePrefixWithDetail) {
    holdLights(HALF_PI, 0.0f); // both markers above the rows, clear of every label
    viewer.settings.showDetail = false;
    const Bitmap plain = drawFrame();
    viewer.settings.showDetail = true;
    const Bitmap detailed = drawFrame();

    std::vector<int> firstPrefix;
    for (const Row &row : ROWS) {
        SCOPED_TRACE(rowLabel(row, viewer.settings.parallaxMethod));
        const Area area = labelArea(row);
        const Ink label = ink(plain, area);
        const Ink withPrefix = ink(detailed, area);
        ASSERT_GT(label.count, 100) << "no label: " << saveForInspection(plain, "labels_plain");

        // The panel's left edge as drawn is its first lit column.
        EXPECT_NEAR(label.first, ink(plain, panelArea(row), LIT).first, 3)
            << saveForInspection(plain, "labels_plain");
        EXPECT_EQ(withPrefix.first, label.first) << saveForInspection(detailed, "labels_detail");

        // Right of the prefix stands the plain label, column for column.
        const int width = withPrefix.last - label.last;
        ASSERT_GT(width, 20) << saveForInspection(detailed, "labels_detail");
        const std::vector<int> plainColumns = inkPerColumn(plain, area);
        const std::vector<int> detailColumns = inkPerColumn(detailed, area);
        int moved = 0;
        for (int column = label.first; column <= label.last; ++column)
            moved += std::abs(detailColumns[column + width] - plainColumns[column]);
        EXPECT_LE(moved, label.count / 20) << saveForInspection(detailed, "labels_detail");

        // The prefix reads the same in every row.
        const std::vector<int> prefix(detailColumns.begin() + label.first,
                                      detailColumns.begin() + label.first + width);
        if (firstPrefix.empty())
            firstPrefix = prefix;
        ASSERT_EQ(prefix.size(), firstPrefix.size());
        int differs = 0, total = 0;
        for (std::size_t i = 0; i < prefix.size(); ++i) {
            differs += std::abs(prefix[i] - firstPrefix[i]);
            total += firstPrefix[i];
        }
        EXPECT_LE(differs, total / 5) << saveForInspection(detailed, "labels_detail");
    }
}

TEST_F(Frame, WireframeChangesTheRowsButNotTheLabels) {
    holdLights(HALF_PI, 0.0f);
    const Bitmap filled = drawFrame();
    viewer.settings.wireframe = true;
    const Bitmap lines = drawFrame();

    for (const Row &row : ROWS) {
        SCOPED_TRACE(rowLabel(row, viewer.settings.parallaxMethod));
        EXPECT_TRUE(sameArea(filled, lines, labelArea(row)))
            << saveForInspection(lines, "wireframe");
        EXPECT_FALSE(sameArea(filled, lines, panelArea(row)));
    }
}

// Each method changes rows 3 and 4 and their labels and leaves rows 1 and 2
// alone; p four times, through every method, gives the start's pixels back.
TEST_F(Frame, ParallaxMethodsChangeRowsThreeAndFourAndComeBackAround) {
    holdLights(1.0f, 2.0f);
    keyboard('+', 0, 0); // a stronger relief, where the methods differ more
    const Bitmap start = drawFrame();
    for (int method = 1; method < PARALLAX_METHOD_COUNT; ++method) {
        SCOPED_TRACE(PARALLAX_METHODS[method].name);
        keyboard('p', 0, 0);
        const Bitmap frame = drawFrame();
        for (int row = 0; row < ROW_COUNT; ++row) {
            EXPECT_EQ(sameArea(start, frame, panelArea(ROWS[row])), row < 2) << "row " << row + 1;
            EXPECT_EQ(sameArea(start, frame, labelArea(ROWS[row])), row < 2) << "row " << row + 1;
        }
    }
    keyboard('p', 0, 0);
    EXPECT_EQ(viewer.settings.parallaxMethod, 0);
    const Bitmap back = drawFrame();
    EXPECT_EQ(start.pixels, back.pixels) << saveForInspection(back, "methods_around");
}

// Self-shadowing and the layers change rows 3 and 4 only.
TEST_F(Frame, ShadowsAndLayersChangeOnlyTheMethodsRows) {
    holdLights(1.0f, 2.0f);
    keyboard('p', 0, 0);
    keyboard('p', 0, 0);
    const Bitmap occlusion = drawFrame();
    for (const char *keys : {"o", "[", "]]"}) {
        SCOPED_TRACE(keys);
        resetViewerInputs();
        holdLights(1.0f, 2.0f);
        keyboard('p', 0, 0);
        keyboard('p', 0, 0);
        for (const char *key = keys; *key != '\0'; ++key)
            keyboard(static_cast<unsigned char>(*key), 0, 0);
        const Bitmap frame = drawFrame();
        for (int row = 0; row < ROW_COUNT; ++row)
            EXPECT_EQ(sameArea(occlusion, frame, panelArea(ROWS[row])), row < 2)
                << "row " << row + 1 << ": " << saveForInspection(frame, "shadows_layers");
    }
}

TEST_F(Frame, LightMarkersSitAtTheirPositionsAndHoldStill) {
    // Light 0 at angle pi / 2 is at (0, 2, 1.5); light 1 at angle pi / 2 at (0, 0, 1.5).
    holdLights(HALF_PI, HALF_PI);
    const Bitmap first = drawFrame();
    const Bitmap second = drawFrame();
    EXPECT_EQ(viewer.lights.angle0, HALF_PI);
    EXPECT_EQ(viewer.lights.angle1, HALF_PI);
    EXPECT_EQ(first.pixels, second.pixels);

    const ScreenPoint markers[2] = {project({2 * std::cos(HALF_PI), 2, 1.5}),
                                    project({0, 3 * std::cos(HALF_PI), 1.5})};
    for (const ScreenPoint &marker : markers) {
        const unsigned char *p =
            pixel(first, static_cast<int>(marker.column), static_cast<int>(marker.row));
        EXPECT_GE(p[0], 250) << saveForInspection(first, "markers");
        EXPECT_GE(p[1], 250);
        EXPECT_GE(p[2], 250);
    }

    // Moved elsewhere, the markers leave those pixels.
    holdLights(0.0f, 0.0f);
    const Bitmap moved = drawFrame();
    EXPECT_LT(
        pixel(moved, static_cast<int>(markers[1].column), static_cast<int>(markers[1].row))[2],
        250);
}

TEST_F(Frame, LightsAdvanceEveryFrameAndStayInOneTurn) {
    drawFrame();
    EXPECT_FLOAT_EQ(viewer.lights.angle0, 0.015f);
    EXPECT_FLOAT_EQ(viewer.lights.angle1, 0.02f);

    viewer.lights.angle0 = 6.28f;
    viewer.lights.angle1 = 6.27f;
    drawFrame();
    const float twoPi = static_cast<float>(2 * M_PI);
    EXPECT_NEAR(viewer.lights.angle0, 6.295f - twoPi, 1e-5f);
    EXPECT_NEAR(viewer.lights.angle1, 6.29f - twoPi, 1e-5f);
    EXPECT_GE(viewer.lights.angle0, 0.0f);

    // The position the GL keeps is in eye space: the scene's (2 cos a0, 2 sin a0, 1.5)
    // seen 8 units ahead.
    float position[4];
    glGetLightfv(GL_LIGHT0, GL_POSITION, position);
    EXPECT_NEAR(position[0], 2 * std::cos(viewer.lights.angle0), 1e-5f);
    EXPECT_NEAR(position[1], 2 * std::sin(viewer.lights.angle0), 1e-5f);
    EXPECT_NEAR(position[2], 1.5f - 8.0f, 1e-5f);
    EXPECT_EQ(position[3], 1.0f);
}

// The first frame draws the geometry while compiling it, later frames replay
// it; a viewer whose geometry is not compiled yet shows how both look. The
// process's first frame (each test runs in a process of its own) also
// compiles the labels, before the geometry: neither list may take the
// other's name, with detail off or on.
TEST_F(Frame, FirstAndLaterDrawsOfTheGeometryLookTheSame) {
    holdLights(1.0f, 2.0f);
    for (bool detail : {false, true}) {
        SCOPED_TRACE(detail);
        viewer.settings.showDetail = detail;
        viewer.gl.geometryListBuilt = false;
        const Bitmap first = drawFrame();
        const Bitmap later = drawFrame();
        EXPECT_EQ(first.pixels, later.pixels) << saveForInspection(first, "first_draw");
    }
}

// A label is never wider than its panel: those that would be are scaled
// down, under every method, with and without detail, in the four rows and
// in compare.
TEST_F(Frame, NoLabelRunsPastItsPanel) {
    holdLights(HALF_PI, 0.0f); // both markers above the rows, clear of every label
    for (bool compare : {false, true})
        for (int method = 0; method < PARALLAX_METHOD_COUNT; ++method)
            for (bool detail : {false, true}) {
                SCOPED_TRACE(testing::Message() << compare << ", " << method << ", " << detail);
                viewer.settings.compare = compare;
                viewer.settings.parallaxMethod = method;
                viewer.settings.showDetail = detail;
                const Bitmap frame = drawFrame();
                const RowLayout &rows = rowLayout(compare);
                for (int index = 0; index < rows.count; ++index) {
                    const Row &row = rows.rows[index];
                    const Ink label = ink(frame, labelArea(row, rows.scale));
                    const double panelRight =
                        project({PANEL_RIGHT * rows.scale, rows.scale * row.offsetY, 0}).column;
                    ASSERT_GT(label.count, 100) << saveForInspection(frame, "labels");
                    EXPECT_LE(label.last, panelRight + 1)
                        << rowLabel(row, method) << ": " << saveForInspection(frame, "labels");
                }
            }
}

} // namespace
