// The viewer's controls as the user reads them: --help and the help overlay
// both print this table.
#pragma once

struct Control {
    const char *input;
    const char *effect;
};

inline constexpr Control CONTROLS[] = {
    {"left drag", "turn the view about the eye"},
    {"middle drag", "pan the scene in the view plane"},
    {"right drag", "dolly: down brings the scene closer"},
    {"mouse wheel", "dolly: up brings the scene closer"},
    {"+ or =", "stronger relief: parallax bias -0.005"},
    {"- or _", "weaker relief: parallax bias +0.005"},
    {"p", "next parallax method of rows 3 and 4"},
    {"o", "self-shadowing in rows 3 and 4 on/off"},
    {"[ or ]", "half or twice the layers of a march"},
    {"d", "detail texture on/off"},
    {"l", "light animation on/off"},
    {"t", "next texture set"},
    {"w", "wireframe on/off"},
    {"r or Home", "back to the start view"},
    {"h, ? or F1", "this help and the live state on/off"},
    {"s", "screenshot into the working directory"},
    {"f or F11", "full screen on/off"},
    {"F5", "reload images and program texts now"},
    {"Esc", "leave full screen; in a window, quit"},
    {"q or Ctrl+Q", "quit"},
};

// Said once below the table: letters work in either case.
inline constexpr const char *CONTROLS_NOTE = "Letters work in either case.";
