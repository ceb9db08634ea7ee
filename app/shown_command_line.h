// The command line that starts the viewer showing what it shows now, which
// the log gives after a screenshot.
#pragma once

#include <string>

#include "app/viewer_state.h"

// What the log says before the command line, after a screenshot.
constexpr const char *SHOWN_COMMAND_LINE_NOTE = "To show it again:";

// "parallax-viewer" and the options that give state's texture set, settings
// and view, those that differ from the start's only: the view as --view N
// when the camera is a preset view's, else as --camera; -geometry WxH when
// the window is not of the start's size; then the arguments that made the
// user's set (state.setArguments). An argument that a shell would not read
// as it is comes in single quotes. The lights are no setting: lights that
// never moved (--no-animation from the start) stand in the new viewer where
// they stand here, others do not.
std::string shownCommandLine(const ViewerState &state, int windowWidth, int windowHeight);

// An argument as a POSIX shell reads it back: as it is when it holds only
// letters, digits and -_./,:=+@%, else in single quotes.
std::string shellQuoted(const std::string &argument);
