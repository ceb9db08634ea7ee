// The line that says a texture set is still loading, over the frame's
// bottom-left corner.
#pragma once

#include <string>

#include "app/viewer_state.h"
#include "assets/texture_preload.h"

// "Loading NAME ... P%" while images of the set shown are still to come, P
// being the share of its images done, counting the one being decoded as far
// as it has come; empty when the set is complete.
std::string loadingLine(const ViewerState &state, const PreparationProgress &progress);

// Draws the line, if any, HELP_MARGIN from the window's bottom-left corner.
void drawLoadingLine();
