// Preparing changed images on a thread of their own, as at start-up, so that
// a large image does not hold up the frames while it decodes.
#pragma once

#include <optional>
#include <vector>

#include "assets/texture_preparation.h"

// The name of the thread that prepares them.
constexpr const char RELOADING_THREAD_NAME[] = "reloading";

// Starts preparing requests on a thread that touches nothing but its own
// copies and logs nothing. One preparation at a time: the last one must have
// been taken.
void startReloadingImages(const std::vector<ImageRequest> &requests);

// Whether a preparation was started and has not been taken yet.
bool reloadingImages();

// The prepared images in the requests' order, once the thread is done;
// nothing while it still works or when none was started. Never waits.
std::optional<std::vector<PreparedImage>> takeReloadedImages();
