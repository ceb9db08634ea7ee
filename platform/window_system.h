// When the window system fails the viewer: one log line and an exit status
// of its own, instead of a library's message and status 1.
#pragma once

#include <string>

// The exit statuses (the usage text and README list them): the window could
// not be opened, or it was lost once open.
constexpr int EXIT_NO_WINDOW = 3;
constexpr int EXIT_WINDOW_LOST = 4;

// Called before glutInit with the display GLUT is to open (-display's value;
// empty: the default). From then on a fatal GLUT error and a lost connection
// to the X server each end the process with one log line, "Cannot open the
// window: WHY" and EXIT_NO_WINDOW until markWindowOpen, "Lost the window:
// WHY" and EXIT_WINDOW_LOST after; so does an X error in one of the viewer's
// own requests until markWindowOpen, and after it one that says the window
// no longer exists. Other X errors and GLUT's warnings become log lines. It
// also clears what GLUT would fail on at start: see forgetStaleWindowManager.
void catchWindowSystemFailures(const std::string &displayName);

// The window is open: failures from now on lose it.
void markWindowOpen();

// --- For the window system's files.

// Logs the line and ends the process at once with the status above. No
// destructors or exit handlers run: Xlib may be in the middle of a request,
// and the thread preparing textures may still run.
[[noreturn]] void endWithWindowSystemFailure(const std::string &why);

// Whether markWindowOpen has been called.
bool windowOpen();

// Per window system (platform/x11/, platform/generic/): its own handlers.
void catchDisplayFailures();

// Ends the viewer as a lost window when the window the GL draws to no longer
// exists. GLUT takes a window destroyed by another program for a hidden one
// and stops drawing it, so no request of the viewer's would fail: call this
// when the window hides. Where the window system cannot tell, it does nothing.
void endIfWindowDestroyed();
