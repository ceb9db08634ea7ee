// Mouse navigation and reshape, checked on the GL's own matrices.
#include <gtest/gtest.h>

#include <cmath>

#include "app/input_callbacks.h"
#include "app/viewer_state.h"
#include "app/window.h"
#include "app/window_requests.h"
#include "input/mouse.h"
#include "platform/gl.h"
#include "render/rows.h"
#include "tests/gl/gl_context.h"

namespace {

// Starts each case from the defaults and gives the shared state record back
// afterwards.
class Navigation : public testing::Test {
  protected:
    const ViewerState usualViewer = viewer;

    void SetUp() override {
        ensureGLWindow();
        viewer = ViewerState();
        motion(0, 0); // the start-up camera
    }
    void TearDown() override { viewer = usualViewer; }

    // A press as the mouse callback notes it, Shift held or not: GLUT tells
    // the callback of Shift only within an event of its own.
    static void press(int button, int x, int y, bool shiftHeld = false) {
        pressMouseButton(viewer.input, button, GLUT_DOWN, x, y, shiftHeld);
    }

    static void drag(int button, int fromX, int fromY, int toX, int toY, bool shiftHeld = false) {
        press(button, fromX, fromY, shiftHeld);
        motion(toX, toY);
        mouse(button, GLUT_UP, toX, toY);
    }

    // Where the GL's matrices put a scene point: window column, row and depth.
    static void windowPosition(const ScenePoint &point, double out[3]) {
        double modelview[16], projection[16];
        GLint viewport[4];
        glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
        glGetDoublev(GL_PROJECTION_MATRIX, projection);
        glGetIntegerv(GL_VIEWPORT, viewport);
        gluProject(point.x, point.y, point.z, modelview, projection, viewport, &out[0], &out[1],
                   &out[2]);
    }

    // Where the modelview matrix puts a scene point, in eye coordinates.
    static void eyePosition(const float point[3], float eye[3]) {
        float m[16];
        glGetFloatv(GL_MODELVIEW_MATRIX, m);
        for (int r = 0; r < 3; ++r)
            eye[r] = m[r] * point[0] + m[4 + r] * point[1] + m[8 + r] * point[2] + m[12 + r];
    }
};

TEST_F(Navigation, StartUpCameraIsATranslationByMinusEight) {
    float m[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    const float expected[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, -8, 1};
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(m[i], expected[i]) << i;
    EXPECT_EQ(viewer.input.lastMouseX, 0);
    EXPECT_EQ(viewer.input.lastMouseY, 0);
}

TEST_F(Navigation, DragsTurnPanAndDolly) {
    const float origin[3] = {0, 0, 0};
    const float s20 = static_cast<float>(std::sin(20 * M_PI / 180));
    const float c20 = static_cast<float>(std::cos(20 * M_PI / 180));
    const struct {
        const char *name;
        int button, toX, toY;
        float yaw;
        float position[3];
        float originInEye[3];
    } cases[] = {
        {"left 100 right", GLUT_LEFT_BUTTON, 400, 300, 20, {0, 0, -8}, {-8 * s20, 0, -8 * c20}},
        {"right 100 down", GLUT_RIGHT_BUTTON, 300, 400, 0, {0, 0, -7}, {0, 0, -7}},
        {"middle 100 right", GLUT_MIDDLE_BUTTON, 400, 300, 0, {1, 0, -8}, {1, 0, -8}},
        {"middle 100 up", GLUT_MIDDLE_BUTTON, 300, 200, 0, {0, 1, -8}, {0, 1, -8}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        drag(c.button, 300, 300, c.toX, c.toY);
        EXPECT_EQ(viewer.camera.yaw, c.yaw);
        float eye[3];
        eyePosition(origin, eye);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(viewer.camera.position[axis], c.position[axis], 1e-6f) << axis;
            EXPECT_NEAR(eye[axis], c.originInEye[axis], 1e-5f) << axis;
        }
    }
}

TEST_F(Navigation, PanAndDollyFollowTheScreenAfterATurn) {
    // A quarter turn, which a pivot-free inversion would call singular.
    drag(GLUT_LEFT_BUTTON, 0, 0, 450, 0);
    ASSERT_EQ(viewer.camera.yaw, 90.0f);
    const float origin[3] = {0, 0, 0};
    const struct {
        int button, toX, toY;
        float shift[3]; // of the scene origin, in eye coordinates
    } cases[] = {
        {GLUT_MIDDLE_BUTTON, 100, 0, {1, 0, 0}},
        {GLUT_MIDDLE_BUTTON, 0, -100, {0, 1, 0}},
        {GLUT_RIGHT_BUTTON, 0, 100, {0, 0, 1}},
    };
    for (const auto &c : cases) {
        float before[3], after[3];
        eyePosition(origin, before);
        drag(c.button, 0, 0, c.toX, c.toY);
        eyePosition(origin, after);
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_NEAR(after[axis] - before[axis], c.shift[axis], 1e-5f) << axis;
    }
}

TEST_F(Navigation, FirstMotionMeasuresFromTheLatestPress) {
    mouse(GLUT_MIDDLE_BUTTON, GLUT_DOWN, 10, 10);
    press(GLUT_LEFT_BUTTON, 200, 100);
    motion(250, 100);
    EXPECT_EQ(viewer.camera.yaw, 10.0f);
    // The pan of the same event already follows the turned view's right axis.
    const double yaw = 10 * M_PI / 180;
    EXPECT_NEAR(viewer.camera.position[0], 0.5 * std::cos(yaw), 1e-6);
    EXPECT_NEAR(viewer.camera.position[2], -8 + 0.5 * std::sin(yaw), 1e-6);
}

// After a turn, so that the dolly follows the view axis: a notch up moves
// the camera as a right drag of WHEEL_NOTCH_PIXELS downward does, to the bit.
TEST_F(Navigation, AWheelNotchDolliesAsARightDragOfAFixedLength) {
    const struct {
        const char *name;
        int direction, dragY;
    } cases[] = {
        {"up", 1, WHEEL_NOTCH_PIXELS},
        {"down", -1, -WHEEL_NOTCH_PIXELS},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        drag(GLUT_LEFT_BUTTON, 100, 100, 250, 160);
        const ViewerState turned = viewer;
        drag(GLUT_RIGHT_BUTTON, 300, 300, 300, 300 + c.dragY);
        float dragged[16];
        glGetFloatv(GL_MODELVIEW_MATRIX, dragged);
        const ViewerState afterDrag = viewer;

        viewer = turned;
        mouseWheel(0, c.direction, 20, 30);
        float wheeled[16];
        glGetFloatv(GL_MODELVIEW_MATRIX, wheeled);
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_EQ(viewer.camera.position[axis], afterDrag.camera.position[axis]) << axis;
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ(wheeled[i], dragged[i]) << i;
        // The wheel is no pointer event: a drag in progress goes on from its last position.
        EXPECT_EQ(viewer.input.lastMouseX, turned.input.lastMouseX);
        EXPECT_EQ(viewer.input.lastMouseY, turned.input.lastMouseY);
        EXPECT_EQ(viewer.camera.yaw, turned.camera.yaw);
    }
}

TEST_F(Navigation, OtherWheelsDoNothing) {
    mouseWheel(1, 1, 0, 0);
    mouseWheel(1, -1, 0, 0);
    for (int axis = 0; axis < 3; ++axis)
        EXPECT_EQ(viewer.camera.position[axis], ViewerState().camera.position[axis]);
}

// Reset: the start camera's matrix comes back at the next frame's requests,
// loaded as at start-up, even while a button is held; the settings stay.
TEST_F(Navigation, ResetViewLoadsTheStartCameraAndKeepsTheSettings) {
    float start[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, start);
    drag(GLUT_LEFT_BUTTON, 0, 0, 130, -70);
    drag(GLUT_MIDDLE_BUTTON, 0, 0, 40, 25);
    keyboard('t', 0, 0);
    mouse(GLUT_RIGHT_BUTTON, GLUT_DOWN, 321, 123);
    motion(330, 150);

    keyboard('r', 0, 0);
    actOnRequests();
    float reset[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, reset);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(reset[i], start[i]) << i;
    EXPECT_FALSE(viewer.requests.cameraReload);
    EXPECT_EQ(viewer.settings.textureSet, 1);
    EXPECT_TRUE(viewer.input.rightButtonDown);
    EXPECT_EQ(viewer.input.lastMouseX, 330);

    // The held drag goes on from where it was, now from the start view.
    motion(330, 250);
    EXPECT_NEAR(viewer.camera.position[2], -7.0f, 1e-6f);
}

// Shift + left drag turns the scene about its centre: the centre stays on
// its pixel at its depth, from the start view or after a turn and a pan,
// while the angles turn as a plain left drag turns them; the next drag
// without Shift turns about the eye again.
TEST_F(Navigation, AnOrbitKeepsTheScenesCentreOnItsPixel) {
    reshape(WINDOW_WIDTH, WINDOW_HEIGHT);
    const struct {
        const char *name;
        void (*before)();
        int toX, toY;
    } cases[] = {
        {"from the start view, 100 px right", [] {}, 400, 300},
        {"from the start view, up and left", [] {}, 230, 160},
        {"after a turn and a pan",
         [] {
             drag(GLUT_LEFT_BUTTON, 300, 300, 380, 260);
             drag(GLUT_MIDDLE_BUTTON, 300, 300, 200, 350);
         },
         520, 420},
        {"over the top", [] {}, 300, 900},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        c.before();
        const Camera before = viewer.camera;
        double centreBefore[3], cornerBefore[3];
        windowPosition(SCENE_CENTRE, centreBefore);
        windowPosition({-3.0f, 2.75f, 0.0f}, cornerBefore);

        drag(GLUT_LEFT_BUTTON, 300, 300, c.toX, c.toY, true);
        double centreAfter[3], cornerAfter[3];
        windowPosition(SCENE_CENTRE, centreAfter);
        windowPosition({-3.0f, 2.75f, 0.0f}, cornerAfter);
        EXPECT_NEAR(centreAfter[0], centreBefore[0], 0.01);
        EXPECT_NEAR(centreAfter[1], centreBefore[1], 0.01);
        EXPECT_NEAR(centreAfter[2], centreBefore[2], 1e-6);
        EXPECT_FLOAT_EQ(viewer.camera.yaw, before.yaw + 0.2f * (c.toX - 300));
        EXPECT_FLOAT_EQ(viewer.camera.pitch, before.pitch + 0.2f * (c.toY - 300));
        EXPECT_GT(std::hypot(cornerAfter[0] - cornerBefore[0], cornerAfter[1] - cornerBefore[1]),
                  20.0)
            << "the scene did not turn about its centre";
    }
    // Without Shift the next drag turns about the eye: the camera stays put.
    const Camera orbited = viewer.camera;
    drag(GLUT_LEFT_BUTTON, 300, 300, 350, 300);
    for (int axis = 0; axis < 3; ++axis)
        EXPECT_EQ(viewer.camera.position[axis], orbited.position[axis]);
}

TEST_F(Navigation, ReshapeKeepsTheAspectAndSurvivesZeroHeight) {
    const struct {
        int width, height;
        float aspect;
    } cases[] = {{700, 600, 700.0f / 600.0f}, {300, 600, 0.5f}, {640, 0, 640.0f}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        reshape(c.width, c.height);
        float p[16];
        glGetFloatv(GL_PROJECTION_MATRIX, p);
        const float f = static_cast<float>(1.0 / std::tan(22.5 * M_PI / 180.0));
        EXPECT_NEAR(p[5], f, 1e-5f);
        EXPECT_NEAR(p[0], f / c.aspect, 1e-5f);
        for (float v : p)
            EXPECT_TRUE(std::isfinite(v));
    }
    reshape(WINDOW_WIDTH, WINDOW_HEIGHT);
}

} // namespace
