// The viewer's one mutable state record and its single instance, grouped by
// concern so that a reset, a copy or a test takes a whole part at once.
#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

#include "assets/program_table.h"
#include "assets/texture_sets.h"
#include "assets/watched_files.h"
#include "platform/file_watch.h"
#include "render/rows.h"

// Query objects per row: a frame's queries are read a frame or more later,
// while the next frames time the rows with the others.
constexpr int ROW_TIMER_RING = 4;
// A frame rate or row time before the first second has been measured.
constexpr float NOT_MEASURED = -1.0f;

// Every row's time NOT_MEASURED, however many rows the table has.
constexpr std::array<float, ROW_COUNT> rowsNotMeasured() {
    std::array<float, ROW_COUNT> times{};
    for (std::size_t row = 0; row < times.size(); ++row)
        times[row] = NOT_MEASURED;
    return times;
}

// Flags are 0 or 1. GL object names are GLuint, which is unsigned int; the
// record spells it out so that GL-free code can include it.

// The mouse buttons held and where the pointer was last seen.
struct PointerInput {
    int leftButtonDown = 0;
    int middleButtonDown = 0;
    int rightButtonDown = 0;
    int lastMouseX = 0;
    int lastMouseY = 0;
};

// Camera matrix = Rx(pitch) * Ry(yaw) * T(cameraPosition).
struct Camera {
    float cameraPosition[3] = {0.0f, 0.0f, -8.0f};
    float yaw = 0.0f;   // degrees
    float pitch = 0.0f; // degrees
};

// What the keys set.
struct Settings {
    int textureSet = 0;
    float parallaxBias = -0.02f; // the parallax scale is -2 x bias
    int animateLights = 1;
    int showDetail = 1; // also picks the detail member of each fragment-program pair
    int wireframe = 0;
    int showHelp = 0;
    int fullScreen = 0;     // wanted; WindowPlacement::fullScreenShown is what the window is
    int parallaxMethod = 0; // rows 3 and 4, into PARALLAX_METHODS
    int shadows = 0;        // self-shadowing in rows 3 and 4
    int marchLayers = START_LAYERS; // of the marching methods, one of LAYER_COUNTS
};

// Asked for by keys and carried out by the window's side right after the
// key (the screenshot: on the next frame, once its rows are drawn).
struct WindowRequests {
    int quitRequested = 0;
    int cameraReloadRequested = 0; // the camera changed without a motion event
    int screenshotRequested = 0;
};

// The window as it is, and its place and size before it went full screen,
// to go back to.
struct WindowPlacement {
    // Whether GLUT draws the window's frames: not while it is unmapped or
    // fully covered. Requests are carried out without a frame; a screenshot
    // waits for one. GLUT takes a new window as shown until told otherwise.
    int windowShown = 1;
    int fullScreenShown = 0;
    int windowedX = 0;
    int windowedY = 0;
    int windowedWidth = 0;
    int windowedHeight = 0;
};

struct LightAnimation {
    float lightAngle0 = 0.0f; // radians, kept in [0, 2 pi)
    float lightAngle1 = 0.0f;
};

// Frame pacing, where buffer swaps do not wait for the display's refresh:
// the viewer then waits out the rest of each refresh period itself.
struct FramePacing {
    int paceFrames = 0;
    double refreshPeriodMs = 1000.0 / 60.0;
    double nextFrameStartMs = -1.0; // when the next paced frame may start; -1: at once
    int frameTimerPending = 0;      // a timer will ask for the next frame
};

// Frames and row times counted since statisticsStartMs, and their averages
// over the last whole second.
struct FrameStatistics {
    int statisticsStartMs = -1; // -1: not started
    int framesCounted = 0;
    float framesPerSecond = NOT_MEASURED;
    double rowNanoseconds[ROW_COUNT] = {};
    int rowSamples[ROW_COUNT] = {};
    std::array<float, ROW_COUNT> rowMilliseconds = rowsNotMeasured();
};

// GL_TIME_ELAPSED queries around each row, set up the first time the help shows.
struct RowTimers {
    int rowTimersSetUp = 0;
    int rowTimersSupported = 0;
    unsigned int rowTimerQueries[ROW_TIMER_RING][ROW_COUNT] = {};
    int rowTimerPending[ROW_TIMER_RING] = {}; // issued, results not read yet
    int rowTimerNextSlot = 0;
    int rowTimerFrameSlot = -1; // the slot timing this frame's rows; -1: not timed
};

// The GL objects the viewer draws with, named once and kept to the end.
struct GLObjects {
    unsigned int textureNames[MOST_TEXTURE_SETS][TEXTURE_ROLE_COUNT] = {};
    unsigned int vertexPrograms[VERTEX_PROGRAM_COUNT] = {};
    unsigned int fragmentPrograms[FRAGMENT_PROGRAM_COUNT] = {}; // pairs of (plain, detail)
    // Set once a fragment slot's text has been handed to the GL (or failed to
    // load): a method's texts are loaded the first time a row draws with them.
    unsigned char fragmentProgramLoaded[FRAGMENT_PROGRAM_COUNT] = {};
    unsigned int heightSampler = 0; // unit 3's sampler object; 0 without sampler objects
    int geometryListBuilt = 0;
    // The first of the labels' display lists, two per parallax method (without
    // and with "detail "), compiled on the first frame; 0 before.
    unsigned int labelLists = 0;
};

// Loading the user's images and the program texts again when they change on
// disk, and what the help says of it.
struct Reload {
    int reloadAllRequested = 0; // F5: every watched file, at once
    FileWatch watch;            // watch.paths are watchedPaths(files)
    std::vector<WatchedFile> files;
    std::vector<int> imageBatch; // the files whose images are being prepared
    std::string lastReloaded;    // the file name of the last file loaded again; empty: none yet
    std::chrono::system_clock::time_point lastReloadTime;
};

// Texture images still being prepared off the GL's thread, per set.
struct TextureLoading {
    int imagesPending[MOST_TEXTURE_SETS] = {};
};

struct ViewerState {
    PointerInput input;
    Camera camera;
    Settings settings;
    TextureSetList textureSets;
    WindowRequests requests;
    WindowPlacement window;
    LightAnimation lights;
    FramePacing pacing;
    FrameStatistics statistics;
    RowTimers rowTimers;
    GLObjects gl;
    Reload reload;
    TextureLoading loading;
};

extern ViewerState viewer;

// The parallax method variant that rows 3 and 4 draw with under the settings.
MethodVariant methodVariant(const Settings &settings);

// Adds the user's set to state and starts with it; t then steps on to the
// built-in sets.
void addUserTextureSet(ViewerState &state, const UserTextureSet &set);
