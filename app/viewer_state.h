// The viewer's one mutable state record, its single instance, the constant
// table of built-in texture sets and the user's set beside them.
#pragma once

#include <string>

#include "assets/height_scale.h"

// Which texture of a set: the height image is stored as a normal map.
enum TextureRole { TEXTURE_COLOUR = 0, TEXTURE_DETAIL = 1, TEXTURE_HEIGHT = 2 };

// The built-in texture sets; a set the user names on the command line comes
// after them, at USER_TEXTURE_SET.
constexpr int TEXTURE_SET_COUNT = 3;
constexpr int USER_TEXTURE_SET = TEXTURE_SET_COUNT;
constexpr int MOST_TEXTURE_SETS = TEXTURE_SET_COUNT + 1;
constexpr int TEXTURE_ROLE_COUNT = 3;
constexpr int VERTEX_PROGRAM_COUNT = 3;
constexpr int FRAGMENT_PROGRAM_COUNT = 6;
constexpr int ROW_COUNT = 4;
// Query objects per row: a frame's queries are read a frame or more later,
// while the next frames time the rows with the others.
constexpr int ROW_TIMER_RING = 4;
// A frame rate or row time before the first second has been measured.
constexpr float NOT_MEASURED = -1.0f;

// A texture set of the user's PNG files, named on the command line.
struct UserTextureSet {
    std::string name;       // the colour image's file name without folder and extension
    std::string colourPath; // each path as given
    std::string heightPath;
    std::string detailPath; // empty: the brick set's detail image
    float heightScale = BUILT_IN_HEIGHT_SCALE;
};

// Flags are 0 or 1. GL object names are GLuint, which is unsigned int; the
// record spells it out so that GL-free code can include it.
struct ViewerState {
    int leftButtonDown = 0;
    int middleButtonDown = 0;
    int rightButtonDown = 0;

    int textureSet = 0;
    int textureSetCount = TEXTURE_SET_COUNT; // one more with the user's set
    UserTextureSet userTextureSet;           // shown at USER_TEXTURE_SET
    float parallaxBias = -0.02f;             // the parallax scale is -2 x bias
    int animateLights = 1;
    int showDetail = 1; // also picks the detail member of each fragment-program pair
    int wireframe = 0;

    // Camera matrix = Rx(pitch) * Ry(yaw) * T(cameraPosition).
    float cameraPosition[3] = {0.0f, 0.0f, -8.0f};
    float yaw = 0.0f;   // degrees
    float pitch = 0.0f; // degrees

    float lightAngle0 = 0.0f; // radians, kept in [0, 2 pi)
    float lightAngle1 = 0.0f;

    int lastMouseX = 0;
    int lastMouseY = 0;

    int geometryListBuilt = 0;
    // The first of the labels' two display lists (without and with "detail "),
    // compiled on the first frame; 0 before.
    unsigned int labelLists = 0;

    // Asked for by keys and carried out by the window's side right after the
    // key (the screenshot: on the next frame, once its rows are drawn).
    int quitRequested = 0;
    int cameraReloadRequested = 0; // the camera fields changed without a motion event
    int screenshotRequested = 0;
    int fullScreen = 0;      // wanted
    int fullScreenShown = 0; // what the window is
    // The window's place and size before it went full screen, to go back to.
    int windowedX = 0;
    int windowedY = 0;
    int windowedWidth = 0;
    int windowedHeight = 0;

    int showHelp = 0;

    // --- Whether GLUT draws the window's frames: not while it is unmapped or
    // fully covered. Requests are carried out without a frame; a screenshot
    // waits for one. GLUT takes a new window as shown until told otherwise.
    int windowShown = 1;

    // Frame pacing, where buffer swaps do not wait for the display's refresh:
    // the viewer then waits out the rest of each refresh period itself.
    int paceFrames = 0;
    double refreshPeriodMs = 1000.0 / 60.0;
    double nextFrameStartMs = -1.0; // when the next paced frame may start; -1: at once
    int frameTimerPending = 0;      // a timer will ask for the next frame

    // Frames and row times counted since statisticsStartMs, and their
    // averages over the last whole second.
    int statisticsStartMs = -1; // -1: not started
    int framesCounted = 0;
    float framesPerSecond = NOT_MEASURED;
    double rowNanoseconds[ROW_COUNT] = {};
    int rowSamples[ROW_COUNT] = {};
    float rowMilliseconds[ROW_COUNT] = {NOT_MEASURED, NOT_MEASURED, NOT_MEASURED, NOT_MEASURED};

    // GL_TIME_ELAPSED queries around each row, set up the first time the help shows.
    int rowTimersSetUp = 0;
    int rowTimersSupported = 0;
    unsigned int rowTimerQueries[ROW_TIMER_RING][ROW_COUNT] = {};
    int rowTimerPending[ROW_TIMER_RING] = {}; // issued, results not read yet
    int rowTimerNextSlot = 0;
    int rowTimerFrameSlot = -1; // the slot timing this frame's rows; -1: not timed

    unsigned int textureNames[MOST_TEXTURE_SETS][TEXTURE_ROLE_COUNT] = {};
    unsigned int vertexPrograms[VERTEX_PROGRAM_COUNT] = {};
    unsigned int fragmentPrograms[FRAGMENT_PROGRAM_COUNT] = {}; // pairs of (plain, detail)
};

extern ViewerState viewer;

// Where an image of a texture set comes from: a resource, found by name in
// the resource folder, or a file, found by its path. Either way the name is
// what the log calls it.
enum class ImageSource { Resource, File };

struct TextureImage {
    ImageSource source;
    const char *name; // the resource name, or the file's path as given
};

struct TextureSet {
    const char *name;                        // as the help shows it
    TextureImage images[TEXTURE_ROLE_COUNT]; // indexed by TextureRole
    float detailScale; // detail texture coordinates relative to the colour texture's
    float heightScale; // height scale of the normal map
};

// The built-in sets: brick, rock wall, roots.
extern const TextureSet TEXTURE_SETS[TEXTURE_SET_COUNT];

// The texture set at index set of those state shows: a built-in one, or at
// USER_TEXTURE_SET the user's, whose names point into state.
TextureSet textureSetAt(const ViewerState &state, int set);

// Adds the user's set to state and starts with it; t then steps on to the
// built-in sets.
void addUserTextureSet(ViewerState &state, const UserTextureSet &set);
