// The viewer's one mutable state record and its single instance, composed
// of the parts each folder declares, so that a reset, a copy or a test takes
// a whole part at once. Only app/ reaches the instance; everything below it
// is handed the parts it reads or writes.
#pragma once

#include <string>
#include <vector>

#include "app/window.h"
#include "assets/gl_objects.h"
#include "assets/reloading.h"
#include "assets/texture_set_loading.h"
#include "assets/texture_sets.h"
#include "assets/window_messages.h"
#include "input/keyboard.h"
#include "input/mouse.h"
#include "input/settings.h"
#include "render/frame_pacing.h"
#include "render/frame_statistics.h"
#include "render/lights.h"
#include "render/row_timers.h"

struct ViewerState {
    PointerInput input;
    Camera camera;
    Settings settings;
    TextureSetList textureSets;
    Requests requests;
    WindowPlacement window;
    LightAnimation lights;
    FramePacing pacing;
    FrameStatistics statistics;
    RowTimers rowTimers;
    GLObjects gl;
    Reload reload;
    TextureLoading loading;
    WindowMessages messages;
    // The command line's arguments that made the user's set, as given, for
    // the command line that shows the state again.
    std::vector<std::string> setArguments;
};

extern ViewerState viewer;

// Adds the user's set to state and starts with it; t then steps on to the
// built-in sets.
void addUserTextureSet(ViewerState &state, const UserTextureSet &set);
