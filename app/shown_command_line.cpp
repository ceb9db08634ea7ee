// Writing the state back as a command line.
#include "app/shown_command_line.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <utility>

#include "app/start_options.h"
#include "app/window.h"
#include "render/preset_views.h"

namespace {

bool sameCamera(const Camera &a, const Camera &b) {
    return a.position[0] == b.position[0] && a.position[1] == b.position[1] &&
           a.position[2] == b.position[2] && a.yaw == b.yaw && a.pitch == b.pitch;
}

// The camera's options: none for the start view.
std::string viewOptions(const Camera &camera, const Settings &settings) {
    const PresetViews views = presetViews(rowLayout(settings.compare));
    for (int view = 0; view < PRESET_VIEW_COUNT; ++view) {
        if (sameCamera(camera, views[view])) {
            return view == 0 ? "" : " --view " + std::to_string(view + 1);
        }
    }
    return " --camera " + shortestText(camera.position[0]) + "," +
           shortestText(camera.position[1]) + "," + shortestText(camera.position[2]) + "," +
           shortestText(camera.yaw) + "," + shortestText(camera.pitch);
}

// The texture set's option: none for the one shown first without it.
std::string setOption(const Settings &settings, const TextureSetList &sets) {
    const int first = sets.count > TEXTURE_SET_COUNT ? USER_TEXTURE_SET : 0;
    if (settings.textureSet == first) {
        return "";
    }
    return std::string(" --set ") + (settings.textureSet == USER_TEXTURE_SET
                                         ? USER_SET_NAME
                                         : setOptionName(settings.textureSet));
}

std::string settingsOptions(const Settings &settings) {
    const Settings start;
    std::string options;
    if (settings.parallaxMethod != start.parallaxMethod) {
        options += std::string(" --method ") + PARALLAX_METHODS[settings.parallaxMethod].shortName;
    }
    if (settings.marchLayers != start.marchLayers) {
        options += " --layers " + std::to_string(settings.marchLayers);
    }
    if (settings.parallaxBias != start.parallaxBias) {
        options += " --bias " + biasText(settings.parallaxBias);
    }
    const std::pair<bool, const char *> switches[] = {
        {settings.shadows, " --shadows"},
        {!settings.showDetail, " --no-detail"},
        {!settings.animateLights, " --no-animation"},
        {settings.wireframe, " --wireframe"},
        {settings.compare, " --compare"},
    };
    for (const auto &[on, option] : switches) {
        if (on) {
            options += option;
        }
    }
    return options;
}

} // namespace

std::string shellQuoted(const std::string &argument) {
    const bool plain =
        !argument.empty() && std::all_of(argument.begin(), argument.end(), [](char c) {
            return std::isalnum(static_cast<unsigned char>(c)) ||
                   (c != '\0' && std::strchr("-_./,:=+@%", c) != nullptr);
        });
    if (plain) {
        return argument;
    }
    std::string quoted = "'";
    for (char c : argument) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

std::string shownCommandLine(const ViewerState &state, int windowWidth, int windowHeight) {
    std::string line = PROGRAM_NAME + setOption(state.settings, state.textureSets) +
                       settingsOptions(state.settings) + viewOptions(state.camera, state.settings);
    if (windowWidth != WINDOW_WIDTH || windowHeight != WINDOW_HEIGHT) {
        line += " -geometry " + std::to_string(windowWidth) + "x" + std::to_string(windowHeight);
    }
    for (const std::string &argument : state.setArguments) {
        line += " " + shellQuoted(argument);
    }
    return line;
}
