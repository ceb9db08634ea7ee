// The frame's scene: labelled rows of the sample object (the four
// techniques, or a row per parallax method) and two light markers.
#pragma once

#include "assets/gl_objects.h"
#include "assets/texture_sets.h"
#include "input/settings.h"
#include "render/frame_statistics.h"
#include "render/lights.h"
#include "render/row_timers.h"
#include "render/rows.h"

// What the display callback draws of the scene under the settings: the
// labels of the rows the settings ask for (rowLayout), the light markers
// (the lights advanced one step first, while they animate) and the rows,
// each row shaded as its entry in rows says (rowLayout's, or another table
// with the same labels and offsets, as the frame benchmark draws), timed by
// rowTimers while the help shows. It only binds and draws what gl names: the
// rows' programs are loaded before (loadFragmentPair).
void drawScene(const RowLayout &rows, const Settings &settings, const TextureSetList &textureSets,
               GLObjects &gl, LightAnimation &lights, RowTimers &rowTimers,
               FrameStatistics &statistics);

// Draws one line of text in GLUT_STROKE_ROMAN from the current modelview
// origin, leaving the matrix advanced past it as each character does.
void drawString(const char *text);
