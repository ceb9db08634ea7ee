// The gl tests' started viewer.
#include "tests/gl/viewer_fixture.h"

#include <algorithm>

#include "app/init_gl.h"
#include "app/viewer_state.h"
#include "app/window.h"
#include "input/mouse.h"
#include "platform/gl.h"
#include "render/frame.h"
#include "tests/gl/gl_context.h"

void ensureViewerStarted() {
    static bool started = false;
    ensureGLWindow();
    if (started) {
        return;
    }
    reshape(WINDOW_WIDTH, WINDOW_HEIGHT);
    initGL();
    started = true;
}

void resetViewerInputs() {
    ViewerState fresh;
    for (int set = 0; set < TEXTURE_SET_COUNT; ++set)
        for (int role = 0; role < TEXTURE_ROLE_COUNT; ++role)
            fresh.textureNames[set][role] = viewer.textureNames[set][role];
    for (int i = 0; i < VERTEX_PROGRAM_COUNT; ++i)
        fresh.vertexPrograms[i] = viewer.vertexPrograms[i];
    for (int i = 0; i < FRAGMENT_PROGRAM_COUNT; ++i)
        fresh.fragmentPrograms[i] = viewer.fragmentPrograms[i];
    fresh.geometryListBuilt = viewer.geometryListBuilt;
    fresh.labelLists = viewer.labelLists;
    // Set by initGL, and a timer that may still be pending in GLUT.
    fresh.paceFrames = viewer.paceFrames;
    fresh.refreshPeriodMs = viewer.refreshPeriodMs;
    fresh.frameTimerPending = viewer.frameTimerPending;
    fresh.rowTimersSetUp = viewer.rowTimersSetUp;
    fresh.rowTimersSupported = viewer.rowTimersSupported;
    std::copy_n(&viewer.rowTimerQueries[0][0], ROW_TIMER_RING * ROW_COUNT,
                &fresh.rowTimerQueries[0][0]);
    viewer = fresh;
    motion(0, 0);
}

void holdLights(float angle0, float angle1) {
    viewer.animateLights = 0;
    viewer.lightAngle0 = angle0;
    viewer.lightAngle1 = angle1;
}

Bitmap drawFrame() {
    display();
    glFinish();
    Bitmap frame;
    frame.width = WINDOW_WIDTH;
    frame.height = WINDOW_HEIGHT;
    frame.samplesPerPixel = 3;
    frame.pixels.resize(WINDOW_WIDTH * WINDOW_HEIGHT * 3);
    std::vector<unsigned char> bottomUp(frame.pixels.size());
    // display() has swapped already; Mesa's llvmpipe copies on swap, so the
    // back buffer still holds the frame (the front one reads back black
    // under Xvfb).
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, WINDOW_WIDTH, WINDOW_HEIGHT, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    const std::size_t row = WINDOW_WIDTH * 3;
    for (int y = 0; y < WINDOW_HEIGHT; ++y)
        std::copy_n(&bottomUp[(WINDOW_HEIGHT - 1 - y) * row], row, &frame.pixels[y * row]);
    return frame;
}

ScreenPoint project(const std::array<double, 3> &point, bool identityModelview) {
    double modelview[16], projection[16], x, y, z;
    GLint viewport[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    if (identityModelview) {
        std::fill(modelview, modelview + 16, 0.0);
        modelview[0] = modelview[5] = modelview[10] = modelview[15] = 1.0;
    }
    gluProject(point[0], point[1], point[2], modelview, projection, viewport, &x, &y, &z);
    return {x, viewport[3] - y};
}

const unsigned char *pixel(const Bitmap &frame, int column, int row) {
    return &frame.pixels[(static_cast<std::size_t>(row) * frame.width + column) * 3];
}

std::string saveForInspection(const Bitmap &image, const std::string &name) {
    const std::string path = name + ".png";
    writePngFile(path, image);
    return path;
}
