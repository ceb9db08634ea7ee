// Reading the options that set what the keys set.
#include "app/start_options.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/command_line_errors.h"
#include "assets/texture_sets.h"
#include "input/controls.h"
#include "input/keyboard.h"
#include "render/preset_views.h"
#include "render/rows.h"

namespace {

constexpr const char *METHOD_OPTION = "--method";
constexpr const char *LAYERS_OPTION = "--layers";
constexpr const char *BIAS_OPTION = "--bias";
constexpr const char *SET_OPTION = "--set";
constexpr const char *VIEW_OPTION = "--view";
constexpr const char *CAMERA_OPTION = "--camera";
constexpr const char *VALUE_OPTIONS[] = {METHOD_OPTION, LAYERS_OPTION, BIAS_OPTION,
                                         SET_OPTION,    VIEW_OPTION,   CAMERA_OPTION};

// A switch and the setting it turns on or off.
struct SwitchOption {
    const char *name;
    bool Settings::*setting;
    bool value;
};
constexpr SwitchOption SWITCH_OPTIONS[] = {
    {"--shadows", &Settings::shadows, true},
    {"--no-detail", &Settings::showDetail, false},
    {"--no-animation", &Settings::animateLights, false},
    {"--wireframe", &Settings::wireframe, true},
    {"--compare", &Settings::compare, true},
};

// The keys reach every bias from LOWEST_BIAS to HIGHEST_BIAS in at most
// this many steps from the start's.
constexpr int BIAS_KEY_PRESSES = 20;
constexpr int CAMERA_NUMBERS = 5;

const SwitchOption *findSwitch(const std::string &name) {
    for (const SwitchOption &option : SWITCH_OPTIONS) {
        if (name == option.name) {
            return &option;
        }
    }
    return nullptr;
}

// The whole of text as a finite number, without blanks around it.
std::optional<double> readNumber(const std::string &text) {
    if (text.empty() || std::isspace(static_cast<unsigned char>(text[0]))) {
        return std::nullopt;
    }
    char *end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// The whole of text as a finite float, read as the float nearest to it.
std::optional<float> readFloat(const std::string &text) {
    const std::optional<double> number = readNumber(text);
    if (!number) {
        return std::nullopt;
    }
    const float value = std::strtof(text.c_str(), nullptr);
    return std::isfinite(value) ? std::optional<float>(value) : std::nullopt;
}

std::vector<std::string> methodNames() {
    std::vector<std::string> names;
    for (const ParallaxMethod &method : PARALLAX_METHODS) {
        names.push_back(method.shortName);
    }
    return names;
}

std::vector<std::string> layerNames() {
    std::vector<std::string> names;
    for (int layers : LAYER_COUNTS) {
        names.push_back(std::to_string(layers));
    }
    return names;
}

std::vector<std::string> setNames() {
    std::vector<std::string> names;
    for (int set = 0; set < TEXTURE_SET_COUNT; ++set) {
        names.push_back(setOptionName(set));
    }
    names.push_back(USER_SET_NAME);
    return names;
}

std::vector<std::string> viewNames() {
    std::vector<std::string> names;
    for (int view = 1; view <= PRESET_VIEW_COUNT; ++view) {
        names.push_back(std::to_string(view));
    }
    return names;
}

// The index of value among names; -1 when it is none of them.
int indexOf(const std::vector<std::string> &names, const std::string &value) {
    for (std::size_t index = 0; index < names.size(); ++index) {
        if (names[index] == value) {
            return static_cast<int>(index);
        }
    }
    return -1;
}

constexpr const char *BIAS_RANGE = "a number from -0.1 to 0";
constexpr const char *CAMERA_NUMBERS_TEXT = "five numbers X,Y,Z,YAW,PITCH";

// X,Y,Z,YAW,PITCH as a camera.
std::optional<Camera> readCamera(const std::string &text) {
    float numbers[CAMERA_NUMBERS];
    std::size_t start = 0;
    for (int index = 0; index < CAMERA_NUMBERS; ++index) {
        const std::size_t comma = text.find(',', start);
        const bool last = index == CAMERA_NUMBERS - 1;
        if (last != (comma == std::string::npos)) {
            return std::nullopt;
        }
        const std::optional<float> number =
            readFloat(text.substr(start, last ? std::string::npos : comma - start));
        if (!number) {
            return std::nullopt;
        }
        numbers[index] = *number;
        start = comma + 1;
    }
    Camera camera;
    camera.position[0] = numbers[0];
    camera.position[1] = numbers[1];
    camera.position[2] = numbers[2];
    camera.yaw = numbers[3];
    camera.pitch = numbers[4];
    return camera;
}

// Reads the value of an option that takes one; the error line's what, if any.
std::optional<std::string> readValue(const std::string &name, const std::string &value,
                                     StartOptions &options) {
    if (name == METHOD_OPTION) {
        const int method = indexOf(methodNames(), value);
        if (method < 0) {
            return optionTakes(name, listInWords(methodNames()), value);
        }
        options.settings.parallaxMethod = method;
    } else if (name == LAYERS_OPTION) {
        const int choice = indexOf(layerNames(), value);
        if (choice < 0) {
            return optionTakes(name, listInWords(layerNames()), value);
        }
        options.settings.marchLayers = LAYER_COUNTS[choice];
    } else if (name == BIAS_OPTION) {
        const std::optional<double> bias = readNumber(value);
        if (!bias || *bias < LOWEST_BIAS || *bias > HIGHEST_BIAS) {
            return optionTakes(name, BIAS_RANGE, value);
        }
        // Adding 0 stores -0 as the +0 that the keys reach.
        options.settings.parallaxBias = keyStepBias(*bias) + 0.0f;
    } else if (name == SET_OPTION) {
        const int set = indexOf(setNames(), value);
        if (set < 0) {
            return optionTakes(name, listInWords(setNames()), value);
        }
        options.textureSet = set < TEXTURE_SET_COUNT ? set : USER_TEXTURE_SET;
        options.userSetAsked = set == TEXTURE_SET_COUNT;
    } else if (name == VIEW_OPTION) {
        const int view = indexOf(viewNames(), value);
        if (view < 0) {
            return optionTakes(name, listInWords(viewNames()), value);
        }
        options.view = view;
    } else {
        const std::optional<Camera> camera = readCamera(value);
        if (!camera) {
            return optionTakes(name, CAMERA_NUMBERS_TEXT, value);
        }
        options.camera = *camera;
        options.view.reset();
    }
    return std::nullopt;
}

} // namespace

std::string setOptionName(int builtInSet) {
    std::string name;
    for (const char *c = TEXTURE_SETS[builtInSet].name; *c != '\0'; ++c) {
        if (*c != ' ') {
            name += *c;
        }
    }
    return name;
}

bool isStartOption(const std::string &name) {
    return findSwitch(name) != nullptr || startOptionTakesValue(name);
}

bool startOptionTakesValue(const std::string &name) {
    for (const char *option : VALUE_OPTIONS) {
        if (name == option) {
            return true;
        }
    }
    return false;
}

std::optional<std::string> readStartOption(const OptionArgument &option,
                                           const std::vector<std::string> &arguments,
                                           std::size_t &index, StartOptions &options) {
    if (const SwitchOption *flag = findSwitch(option.name)) {
        if (option.value) {
            return optionTakesNoValue(option.name);
        }
        options.settings.*flag->setting = flag->value;
        return std::nullopt;
    }
    const std::optional<std::string> value = optionValue(option, arguments, index);
    if (!value) {
        return optionNeedsValue(option.name);
    }
    return readValue(option.name, *value, options);
}

std::string startOptionsUsage() {
    std::string methods, sets;
    for (const std::string &name : methodNames()) {
        methods += (methods.empty() ? "" : "|") + name;
    }
    for (const std::string &name : setNames()) {
        sets += (sets.empty() ? "" : "|") + name;
    }
    return std::string("  --method ") + methods +
           "\n"
           "               the parallax method of rows 3 and 4 (p); " +
           PARALLAX_METHODS[0].shortName +
           " at the start\n"
           "  --layers N   the layers of a march ([ and ]): " +
           listInWords(layerNames()) +
           ";\n"
           "               " +
           std::to_string(START_LAYERS) +
           " at the start\n"
           "  --bias B     the parallax bias (+ and -): " +
           BIAS_RANGE +
           ";\n"
           "               " +
           biasText(Settings().parallaxBias) +
           " at the start\n"
           "  --shadows    self-shadowing in rows 3 and 4 (o)\n"
           "  --set " +
           sets +
           "\n"
           "               the texture set shown (t); user is yours, which files give\n"
           "               and which is shown without --set\n"
           "  --no-detail  no detail texture (d)\n"
           "  --no-animation\n"
           "               lights that stand still (l)\n"
           "  --wireframe  the rows as outlines (w)\n"
           "  --compare    a row per parallax method, each with bumps (c)\n"
           "  --view N     a preset view (1 to 4): the start view; a 60-degree slant\n"
           "               and a grazing view onto rows 3 and 4 (with --compare, onto\n"
           "               every row); the bottom row's panel close\n"
           "  --camera X,Y,Z,YAW,PITCH\n"
           "               the camera's position and its turns in degrees; after a\n"
           "               screenshot (s) the log gives the command line that shows\n"
           "               the same view and settings again, with these options\n";
}

std::string shortestText(float value) {
    // Both %f and %g forms, the shortest of those that read back as value:
    // "80" rather than "8e+01", "1e-07" rather than "0.0000001".
    std::string shortest;
    char text[64];
    for (int digits = 0; digits <= 12; ++digits) {
        for (const char *format : {"%.*f", "%.*g"}) {
            std::snprintf(text, sizeof text, format, digits, static_cast<double>(value));
            if (std::strtof(text, nullptr) == value &&
                (shortest.empty() || std::strlen(text) < shortest.size())) {
                shortest = text;
            }
        }
    }
    return shortest;
}

float keyStepBias(double value) {
    const double steps = (value - Settings().parallaxBias) / BIAS_STEP;
    const double whole = std::round(steps);
    if (std::abs(steps - whole) > 1e-6 || std::abs(whole) > BIAS_KEY_PRESSES) {
        return static_cast<float>(value);
    }
    Settings settings;
    for (int press = 0; press < std::abs(whole); ++press) {
        stepParallaxBias(settings, whole < 0 ? -BIAS_STEP : BIAS_STEP);
    }
    return settings.parallaxBias;
}

std::string biasText(float bias) {
    const double step = std::round(bias / BIAS_STEP) * BIAS_STEP;
    if (keyStepBias(step) == bias) {
        return shortestText(static_cast<float>(step));
    }
    return shortestText(bias);
}
