// The thread that prepares changed images, and the hand-over of what it made.
#include "assets/texture_reload.h"

#include <chrono>
#include <future>
#include <system_error>
#include <utility>

namespace {

// As for the start-up thread: the one object this thread and the GL's
// thread share, outside the state record, which is copied by value and
// only ever touched by the GL's thread.
std::future<std::vector<PreparedImage>> &preparing() {
    static std::future<std::vector<PreparedImage>> images;
    return images;
}

} // namespace

void startReloadingImages(std::vector<ImageRequest> requests) {
    try {
        preparing() = std::async(std::launch::async, prepareImages, requests);
    } catch (const std::system_error &) {
        // No thread to be had: prepared on this thread when taken.
        preparing() = std::async(std::launch::deferred, prepareImages, std::move(requests));
    }
}

bool reloadingImages() {
    return preparing().valid();
}

std::optional<std::vector<PreparedImage>> takeReloadedImages() {
    std::future<std::vector<PreparedImage>> &images = preparing();
    if (!images.valid() ||
        images.wait_for(std::chrono::seconds(0)) == std::future_status::timeout) {
        return std::nullopt;
    }
    return images.get();
}
