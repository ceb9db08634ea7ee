// The options that set at start what the keys set: the parallax method,
// layers, bias and self-shadowing, the texture set, detail, light
// animation, wireframe, compare and the view.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "app/long_option.h"
#include "input/camera.h"
#include "input/settings.h"

// What the options ask for, over the defaults (value-initialised, so that a
// whole part compares byte for byte with another made so).
struct StartOptions {
    Settings settings = Settings();
    Camera camera = Camera();
    std::optional<int> textureSet; // --set's, when given: into the sets t steps through
    bool userSetAsked = false;     // --set user, which needs the user's files
    // --view's, from 0, when given after any --camera: the camera is then the
    // preset view's for the rows the settings show.
    std::optional<int> view;
};

// What --set takes for the user's set of files.
constexpr const char *USER_SET_NAME = "user";

// What --set takes for a built-in set: its name without blanks ("rockwall").
std::string setOptionName(int builtInSet);

// Whether an argument's name (splitOption's) is one of these options.
bool isStartOption(const std::string &name);

// Whether a start option takes a value (--method NAME), rather than being a
// switch (--shadows).
bool startOptionTakesValue(const std::string &name);

// Reads one of these options into options; its value is given with '=' or
// is the next argument (at index, which it then passes). The error line's
// what, if any: a missing or wrong value, named with the choices.
std::optional<std::string> readStartOption(const OptionArgument &option,
                                           const std::vector<std::string> &arguments,
                                           std::size_t &index, StartOptions &options);

// The options' part of --help: one entry per option, and what it takes.
std::string startOptionsUsage();

// The shortest decimal text that reads back as the same float ("-0.035").
std::string shortestText(float value);

// The bias a value of --bias stands for: where the keys take the start's
// bias in whole steps of BIAS_STEP when value is such a step ("-0.03": two
// presses of +, whose sum in single precision is not the float nearest to
// -0.03), else value itself.
float keyStepBias(double value);

// The bias as --bias takes it back: the step it is (keyStepBias), or the
// shortest text of the float.
std::string biasText(float bias);
