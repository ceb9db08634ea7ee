// The camera without GL: looking at a point, orbiting about one, the preset
// views and the rows' layouts they look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "input/camera.h"
#include "render/preset_views.h"
#include "render/rows.h"
#include "render/sample_vertices.h"
#include "tests/same_record.h"

namespace {

double length(const double v[3]) {
    return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
}

TEST(Camera, LookingAtAPointPutsItStraightAheadAtTheDistance) {
    const struct {
        ScenePoint target;
        float yaw, pitch, distance;
    } cases[] = {
        {{0, 0, 0}, 0, 0, 8},  {{-1.5f, -1.5f, 0}, 60, 0, 4.5f}, {{2, 1, -1}, -135, 30, 2},
        {{0, 0, 0}, 90, 0, 1}, {{0.5f, 3, 0}, 10, -89.5f, 6},    {{0, 0, 0}, 720, 90, 3},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.yaw << ", " << c.pitch);
        const Camera camera = cameraLookingAt(c.target, c.yaw, c.pitch, c.distance);
        EXPECT_EQ(camera.yaw, c.yaw);
        EXPECT_EQ(camera.pitch, c.pitch);
        double eye[3];
        eyeCoordinates(camera, c.target, eye);
        EXPECT_NEAR(eye[0], 0.0, 1e-5);
        EXPECT_NEAR(eye[1], 0.0, 1e-5);
        EXPECT_NEAR(eye[2], -c.distance, 1e-5);
    }
}

// The centre keeps its place in eye coordinates (so its pixel and its
// distance), whatever the camera did before; points off the centre move.
TEST(Camera, AnOrbitKeepsTheCentreWhereTheEyeSeesIt) {
    Camera panned;
    panned.position[0] = 1.25f;
    panned.position[1] = -0.5f;
    panned.yaw = 35.0f;
    panned.pitch = -10.0f;
    const struct {
        const char *name;
        Camera start;
        float yawStep, pitchStep;
    } cases[] = {
        {"start view, 20 degrees", Camera(), 20, 0},
        {"start view, down and left", Camera(), -14, 33},
        {"panned and turned", panned, 50, -25},
        {"past the pole", Camera(), 0, 135},
    };
    const ScenePoint centre = SCENE_CENTRE;
    const ScenePoint offCentre = {2.0f, 1.0f, 0.5f};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Camera camera = c.start;
        double before[3], after[3], offBefore[3], offAfter[3];
        eyeCoordinates(camera, centre, before);
        eyeCoordinates(camera, offCentre, offBefore);
        orbitCamera(camera, centre, c.yawStep, c.pitchStep);
        eyeCoordinates(camera, centre, after);
        eyeCoordinates(camera, offCentre, offAfter);
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_NEAR(after[axis], before[axis], 1e-5) << axis;
        EXPECT_EQ(camera.yaw, c.start.yaw + c.yawStep);
        EXPECT_EQ(camera.pitch, c.start.pitch + c.pitchStep);
        const double moved[3] = {offAfter[0] - offBefore[0], offAfter[1] - offBefore[1],
                                 offAfter[2] - offBefore[2]};
        EXPECT_GT(length(moved), 0.1);
    }
    // From the start view the orbit stays on the sphere of its distance.
    Camera camera;
    for (int step = 0; step < 50; ++step)
        orbitCamera(camera, centre, 7.3f, -3.1f);
    double eye[3];
    eyeCoordinates(camera, centre, eye);
    EXPECT_NEAR(eye[2], -8.0, 1e-4);
    EXPECT_NEAR(length(eye), 8.0, 1e-4);
}

// The centre is the middle of the box around every row's panel and ring,
// taken here from the vertices and the rows' offsets.
TEST(Camera, TheSceneCentreIsTheMiddleOfTheRows) {
    float low[3] = {1e9f, 1e9f, 1e9f}, high[3] = {-1e9f, -1e9f, -1e9f};
    const auto include = [&](const SampleVertex &v, float shiftX, float shiftY) {
        const float p[3] = {v.position[0] + shiftX, v.position[1] + shiftY, v.position[2]};
        for (int axis = 0; axis < 3; ++axis) {
            low[axis] = std::min(low[axis], p[axis]);
            high[axis] = std::max(high[axis], p[axis]);
        }
    };
    for (const Row &row : ROWS) {
        for (const SampleVertex &v : panelVertices())
            include(v, 0.0f, row.offsetY);
        for (const SampleVertex &v : ringVertices())
            include(v, RING_CENTRE_X, row.offsetY);
    }
    EXPECT_NEAR(SCENE_CENTRE.x, 0.5f * (low[0] + high[0]), 1e-5f);
    EXPECT_NEAR(SCENE_CENTRE.y, 0.5f * (low[1] + high[1]), 1e-5f);
    EXPECT_NEAR(SCENE_CENTRE.z, 0.5f * (low[2] + high[2]), 1e-5f);
}

// View 1 is the start view to the bit, for any rows. The others look at the
// parallax rows' panels (rows 3 and 4, or in compare every row), the slant
// and the grazing view 60 and 80 degrees off their normal, or at the bottom
// row's panel from close by.
TEST(Camera, PresetViewsLookWhereTheySay) {
    const float compareTop = METHOD_ROWS.scale * (METHOD_ROWS.rows[0].offsetY + 0.5f);
    const float compareBottom =
        METHOD_ROWS.scale * (METHOD_ROWS.rows[METHOD_ROWS.count - 1].offsetY - 0.5f);
    const float compareMiddle = 0.5f * (compareTop + compareBottom);
    const float compareHeight = compareTop - compareBottom;
    const struct {
        const char *name;
        const RowLayout &rows;
        int view;
        ScenePoint target;
        float offNormal, distance;
    } cases[] = {
        {"slant", TECHNIQUE_ROWS, 1, {-1.5f, -1.5f, 0.0f}, 60.0f, 4.0f},
        {"grazing", TECHNIQUE_ROWS, 2, {-1.5f, -1.5f, 0.0f}, 80.0f, 2.5f},
        {"close", TECHNIQUE_ROWS, 3, {-1.5f, -2.25f, 0.0f}, 0.0f, 1.6f},
        {"compare's slant",
         METHOD_ROWS,
         1,
         {-1.5f * METHOD_ROWS.scale, compareMiddle, 0.0f},
         60.0f,
         1.6f * compareHeight},
        {"compare's grazing",
         METHOD_ROWS,
         2,
         {-1.5f * METHOD_ROWS.scale, compareMiddle, 0.0f},
         80.0f,
         1.0f * compareHeight},
        {"compare's close",
         METHOD_ROWS,
         3,
         {-1.5f * METHOD_ROWS.scale, compareBottom + 0.5f * METHOD_ROWS.scale, 0.0f},
         0.0f,
         1.6f * METHOD_ROWS.scale},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const PresetViews views = presetViews(c.rows);
        EXPECT_TRUE(sameRecord(views[0], Camera()));
        double eye[3];
        eyeCoordinates(views[c.view], c.target, eye);
        EXPECT_NEAR(eye[0], 0.0, 1e-5);
        EXPECT_NEAR(eye[1], 0.0, 1e-5);
        EXPECT_NEAR(eye[2], -c.distance, 1e-5);
        // The panels' normal (0, 0, 1) in eye coordinates against the view axis.
        const double normal =
            std::cos(views[c.view].yaw * M_PI / 180) * std::cos(views[c.view].pitch * M_PI / 180);
        EXPECT_NEAR(std::acos(normal) * 180 / M_PI, c.offNormal, 1e-4);
        // From the panels' left: the eye's x is left of the target's.
        if (c.offNormal > 0.0f) {
            EXPECT_LT(-views[c.view].position[0], c.target.x);
        }
    }
}

// Compare draws one row per method, each with bumps, labelled by the method,
// spaced as the four rows are and scaled to fit where they fit.
TEST(RowLayouts, CompareHasOneBumpedRowPerMethodWithinTheFourRowsPlace) {
    EXPECT_EQ(&rowLayout(false), &TECHNIQUE_ROWS);
    EXPECT_EQ(&rowLayout(true), &METHOD_ROWS);
    ASSERT_EQ(METHOD_ROWS.count, PARALLAX_METHOD_COUNT);
    std::set<std::string> labels;
    for (int index = 0; index < METHOD_ROWS.count; ++index) {
        const Row &row = METHOD_ROWS.rows[index];
        EXPECT_EQ(row.method, index);
        EXPECT_EQ(PROGRAM_TECHNIQUES[row.technique].parallaxRow, PARALLAX_BUMP);
        labels.insert(rowLabel(row, 0));
        if (index > 0) {
            EXPECT_FLOAT_EQ(METHOD_ROWS.rows[index - 1].offsetY - row.offsetY, ROW_SPACING);
        }
    }
    EXPECT_EQ(labels.size(), static_cast<std::size_t>(PARALLAX_METHOD_COUNT));
    EXPECT_EQ(labels.count("relief bump mapping"), 1u);
    // From the top row's top edge to the last label, within the four rows' span.
    const auto span = [](const RowLayout &layout) {
        const float top = layout.rows[0].offsetY + OBJECT_HALF_HEIGHT;
        const float bottom = labelY(layout.rows[layout.count - 1]);
        return std::make_pair(layout.scale * top, layout.scale * bottom);
    };
    EXPECT_LE(span(METHOD_ROWS).first, span(TECHNIQUE_ROWS).first + 1e-5f);
    EXPECT_GE(span(METHOD_ROWS).second, span(TECHNIQUE_ROWS).second - 1e-5f);
}

} // namespace
