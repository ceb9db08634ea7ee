// The help overlay's text: the controls, then the live state.
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "assets/texture_sets.h"
#include "input/settings.h"
#include "render/frame_statistics.h"
#include "render/row_timers.h"

// One string per line, without line feeds: a heading and the controls, one
// line each; a heading and the state: texture set, detail, light animation,
// wireframe, parallax bias and scale, parallax method (with its layers when
// it marches), self-shadowing, the last file loaded again (lastReloaded, a
// file name) and when ("-" before the first, while it is empty), frame rate;
// a heading and the drawing time of each row the settings show (the four
// techniques, or in compare a row per parallax method), "n/a" on a GL
// without timer queries and "-" until measured.
std::vector<std::string> helpOverlayLines(const Settings &settings,
                                          const TextureSetList &textureSets,
                                          const FrameStatistics &statistics,
                                          const RowTimers &rowTimers,
                                          const std::string &lastReloaded,
                                          std::chrono::system_clock::time_point lastReloadTime);
