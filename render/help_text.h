// The help overlay's text: the controls, then the live state.
#pragma once

#include <string>
#include <vector>

struct ViewerState;

// One string per line, without line feeds: a heading and the controls, one
// line each; a heading and the state: texture set, detail, light animation,
// wireframe, parallax bias and scale, parallax method (with its layers when
// it marches), self-shadowing, the last file loaded again and when ("-"
// before the first), frame rate; a heading and each row's
// drawing time, "n/a" on a GL without timer queries and "-" until measured.
std::vector<std::string> helpOverlayLines(const ViewerState &state);
