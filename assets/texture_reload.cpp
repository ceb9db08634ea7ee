// The thread that prepares changed images, and the hand-over of what it made.
#include "assets/texture_reload.h"

#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

#include "platform/thread_name.h"

namespace {

// As for the start-up thread: the one object this thread and the GL's
// thread share, outside the state record, which is copied by value and
// only ever touched by the GL's thread. The thread holds it for as long as
// it runs, so the process may end without waiting for it.
struct Reloaded {
    std::mutex mutex;
    std::optional<std::vector<PreparedImage>> images; // once the thread is done
};

std::shared_ptr<Reloaded> &current() {
    static std::shared_ptr<Reloaded> reloaded;
    return reloaded;
}

void prepare(const std::shared_ptr<Reloaded> &reloaded, const std::vector<ImageRequest> &requests) {
    std::vector<PreparedImage> images = prepareImages(requests);
    std::lock_guard<std::mutex> lock(reloaded->mutex);
    reloaded->images = std::move(images);
}

} // namespace

void startReloadingImages(const std::vector<ImageRequest> &requests) {
    auto reloaded = std::make_shared<Reloaded>();
    current() = reloaded;
    try {
        std::thread([reloaded, requests] {
            nameThisThread(RELOADING_THREAD_NAME);
            prepare(reloaded, requests);
        }).detach();
    } catch (const std::system_error &) {
        // No thread to be had: prepared here.
        prepare(reloaded, requests);
    }
}

bool reloadingImages() {
    return current() != nullptr;
}

std::optional<std::vector<PreparedImage>> takeReloadedImages() {
    if (!current()) {
        return std::nullopt;
    }
    std::optional<std::vector<PreparedImage>> images;
    {
        std::lock_guard<std::mutex> lock(current()->mutex);
        images.swap(current()->images);
    }
    if (images) {
        current().reset();
    }
    return images;
}
