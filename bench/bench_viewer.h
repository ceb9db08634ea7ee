// The viewer as the GL benchmarks start it: its window on $DISPLAY, its
// projection, its GL start-up and its watch over the files it loaded, without
// the event loop.
#pragma once

#include "app/display.h"
#include "app/init_gl.h"
#include "app/viewer_state.h"
#include "app/window.h"
#include "assets/reloading.h"
#include "platform/gl.h"
#include "render/frame.h"

inline void startBenchViewer(int &argc, char **argv) {
    glutInit(&argc, argv);
    openWindow();
    // freeglut wants a display callback before it handles the window's first
    // events, which map it; the benchmarks call the frame themselves.
    glutDisplayFunc([] {});
    glutMainLoopEvent();
    reshape(WINDOW_WIDTH, WINDOW_HEIGHT);
    initGL();
    startWatchingForReloads(viewer.reload, viewer.textureSets, viewer.gl);
}

// What display() loads for the rows and draws of the scene, with rows
// instead of the settings' (rowLayout).
inline void drawViewerScene(const RowLayout &rows) {
    loadRowPrograms(rows);
    drawScene(rows, viewer.settings, viewer.textureSets, viewer.gl, viewer.lights, viewer.rowTimers,
              viewer.statistics);
}
