// The viewer's controls, one row each: the mouse gesture or the keys, what
// the help says of them, and what the keys do. The key handler, the help
// overlay, --help, the man page and the README's table all read this table:
// a new key is a new row.
#pragma once

#include <string>
#include <vector>

#include "input/keyboard.h"
#include "platform/gl.h" // GLUT's special-key codes

constexpr int MOST_KEYS_PER_CONTROL = 4;

struct Control {
    const char *gesture;             // a mouse gesture, as the help names it; nullptr for keys
    Key keys[MOST_KEYS_PER_CONTROL]; // the keys that do it, letters in lower case
    const char *effect;              // what the help says it does
    void (*act)(KeyTargets targets, Key pressed); // what a key does; pressed is one of keys
};

inline constexpr Control CONTROLS[] = {
    {"left drag", {}, "turn the view about the eye", nullptr},
    {"Shift+left drag", {}, "turn the scene about its centre", nullptr},
    {"middle drag", {}, "pan the scene in the view plane", nullptr},
    {"right drag", {}, "dolly: down brings the scene closer", nullptr},
    {"mouse wheel", {}, "dolly: up brings the scene closer", nullptr},
    // A more negative bias is a larger parallax scale (-2 x bias).
    {nullptr,
     {key('+'), key('=')},
     "stronger relief: parallax bias -0.005",
     [](KeyTargets t, Key) { stepParallaxBias(t.settings, -BIAS_STEP); }},
    {nullptr,
     {key('-'), key('_')},
     "weaker relief: parallax bias +0.005",
     [](KeyTargets t, Key) { stepParallaxBias(t.settings, BIAS_STEP); }},
    {nullptr,
     {key('p')},
     "next parallax method of rows 3 and 4",
     [](KeyTargets t, Key) {
         t.settings.parallaxMethod = (t.settings.parallaxMethod + 1) % PARALLAX_METHOD_COUNT;
     }},
    {nullptr,
     {key('o')},
     "self-shadowing in rows 3 and 4 on/off",
     [](KeyTargets t, Key) { t.settings.shadows = !t.settings.shadows; }},
    {nullptr,
     {key('['), key(']')},
     "half or twice the layers (cone steps) of a march",
     [](KeyTargets t, Key pressed) { stepLayers(t.settings, pressed == key('[') ? -1 : 1); }},
    {nullptr,
     {key('c')},
     "compare: a row per parallax method on/off",
     [](KeyTargets t, Key) { t.settings.compare = !t.settings.compare; }},
    {nullptr,
     {key('d')},
     "detail texture on/off",
     [](KeyTargets t, Key) { t.settings.showDetail = !t.settings.showDetail; }},
    {nullptr,
     {key('l')},
     "light animation on/off",
     [](KeyTargets t, Key) { t.settings.animateLights = !t.settings.animateLights; }},
    {nullptr,
     {key('t')},
     "next texture set",
     [](KeyTargets t, Key) {
         t.settings.textureSet = (t.settings.textureSet + 1) % t.textureSetCount;
     }},
    {nullptr,
     {key('w')},
     "wireframe on/off",
     [](KeyTargets t, Key) { t.settings.wireframe = !t.settings.wireframe; }},
    // The camera's matrix follows, loaded as at start-up.
    {nullptr,
     {key('r'), special(GLUT_KEY_HOME)},
     "back to the start view",
     [](KeyTargets t, Key) {
         t.camera = Camera();
         t.requests.cameraReload = true;
     }},
    {nullptr,
     {key('1'), key('2'), key('3'), key('4')},
     "views: start, 60-degree slant, grazing, close",
     [](KeyTargets t, Key pressed) {
         t.camera = t.presetViews[pressed.code - '1'];
         t.requests.cameraReload = true;
     }},
    {nullptr,
     {key('h'), key('?'), special(GLUT_KEY_F1)},
     "this help and the live state on/off",
     [](KeyTargets t, Key) { t.settings.showHelp = !t.settings.showHelp; }},
    {nullptr,
     {key('s')},
     "screenshot into the working directory",
     [](KeyTargets t, Key) { t.requests.screenshot = true; }},
    {nullptr,
     {key('f'), special(GLUT_KEY_F11)},
     "full screen on/off",
     [](KeyTargets t, Key) { t.settings.fullScreen = !t.settings.fullScreen; }},
    {nullptr,
     {special(GLUT_KEY_F5)},
     "reload images and program texts now",
     [](KeyTargets t, Key) { t.requests.reloadAll = true; }},
    // Out of full screen first: a user who only wanted that keeps the viewer running.
    {nullptr,
     {ESCAPE},
     "leave full screen; in a window, quit",
     [](KeyTargets t, Key) {
         if (t.settings.fullScreen) {
             t.settings.fullScreen = false;
         } else {
             t.requests.quit = true;
         }
     }},
    {nullptr, {key('q'), CTRL_Q}, "quit", [](KeyTargets t, Key) { t.requests.quit = true; }},
};

// Said once below the table: letters work in either case.
inline constexpr const char *CONTROLS_NOTE = "Letters work in either case.";

// Items as a sentence names them: "a", "a or b", "a, b or c".
std::string listInWords(const std::vector<std::string> &items);

// A key as the help names it: "p", "?", "Esc", "Ctrl+Q", "F5", "Home".
std::string keyName(Key key);

// The control's input as the help names it: its gesture, or its keys: "p",
// "+ or =", "h, ? or F1".
std::string controlInput(const Control &control);
