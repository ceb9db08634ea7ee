// The gl tests' started viewer.
#include "tests/gl/viewer_fixture.h"

#include <algorithm>
#include <cmath>

#include "app/display.h"
#include "app/init_gl.h"
#include "app/input_callbacks.h"
#include "app/viewer_state.h"
#include "app/window.h"
#include "platform/gl.h"
#include "platform/png_write.h"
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
    // The GL's objects, and what initGL set up: pacing, with a timer that
    // may still be pending in GLUT, and the row timers' queries.
    fresh.gl = viewer.gl;
    fresh.pacing = viewer.pacing;
    fresh.rowTimers = viewer.rowTimers;
    viewer = fresh;
    motion(0, 0);
}

void holdLights(float angle0, float angle1) {
    viewer.settings.animateLights = false;
    viewer.lights.angle0 = angle0;
    viewer.lights.angle1 = angle1;
}

Bitmap drawFrame() {
    display();
    return readFrame();
}

Bitmap readFrame() {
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

Area leftOfRing(double low, double high, float scale) {
    const double ringLeft = scale * (RING_CENTRE_X - RING_RADIUS);
    return {0, static_cast<int>(std::ceil(project({0, high, 0}).row)),
            static_cast<int>(std::floor(project({ringLeft, high, 0}).column)) - 1,
            static_cast<int>(std::floor(project({0, low, 0}).row))};
}

Area labelArea(const Row &row, float scale) {
    return leftOfRing(scale * (row.offsetY - 0.97), scale * (row.offsetY - 0.53), scale);
}

Area panelArea(const Row &row, float scale) {
    return leftOfRing(scale * (row.offsetY - 0.45), scale * (row.offsetY + 0.45), scale);
}

Ink ink(const Bitmap &frame, const Area &area, int threshold) {
    Ink ink;
    for (int column = area.left; column <= area.right; ++column)
        for (int row = area.top; row <= area.bottom; ++row) {
            const unsigned char *p = pixel(frame, column, row);
            if (std::max({p[0], p[1], p[2]}) > threshold) {
                ink.first = ink.first < 0 ? column : ink.first;
                ink.last = column;
                ++ink.count;
            }
        }
    return ink;
}

std::vector<int> inkPerColumn(const Bitmap &frame, const Area &area) {
    std::vector<int> counts(frame.width, 0);
    for (int column = area.left; column <= area.right; ++column)
        counts[column] = ink(frame, {column, area.top, column, area.bottom}).count;
    return counts;
}

bool sameArea(const Bitmap &a, const Bitmap &b, const Area &area) {
    for (int row = area.top; row <= area.bottom; ++row)
        if (!std::equal(pixel(a, area.left, row), pixel(a, area.right + 1, row),
                        pixel(b, area.left, row)))
            return false;
    return true;
}

const unsigned char *pixel(const Bitmap &frame, int column, int row) {
    return &frame.pixels[(static_cast<std::size_t>(row) * frame.width + column) * 3];
}

std::string saveForInspection(const Bitmap &image, const std::string &name) {
    const std::string path = name + ".png";
    writePngFile(path, image);
    return path;
}
