// The texture sets' preparing thread and the hand-over of its images.
#include "assets/texture_preload.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include "assets/cone_texture.h"
#include "platform/resources.h"
#include "platform/thread_name.h"

namespace {

// What the thread and the GL's thread share, behind its mutex. It is not
// part of the viewer's state record, which is copied by value and only ever
// touched by the GL's thread. The thread holds it for as long as it runs, so
// a process may end, or start afresh, without waiting for it.
struct Preparation {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<PreparedImage> ready;      // prepared and not taken yet
    std::vector<PreparedCones> readyCones; // likewise
    bool imagesDone = false;               // every image; the cones come after
    bool done = false;
    bool abandoned = false;
    bool largeBegun = false; // the image being prepared is a large one
    PreparationProgress progress;
};

std::shared_ptr<Preparation> &current() {
    static std::shared_ptr<Preparation> preparation;
    return preparation;
}

bool isLarge(long width, long height) {
    return width * height > LARGE_IMAGE_PIXELS;
}

// Of a large height image's loading, the share its decoding takes; its cones
// take the rest.
constexpr double DECODING_SHARE = 0.5;

// Prepares every image, then the cones of each height image that is not
// large. A large height image, which loads behind the first frames anyway,
// is handed over with its cones, so that the loading line stays until they
// are there too.
void prepareAll(const std::shared_ptr<Preparation> &shared,
                const std::vector<ImageRequest> &requests) {
    nameThisThread(PREPARING_THREAD_NAME);
    Preparation &preparation = *shared;
    SaidLines said;
    std::vector<std::pair<int, HeightField>> conesToMake; // set, heights
    for (const ImageRequest &request : requests) {
        {
            std::lock_guard<std::mutex> lock(preparation.mutex);
            if (preparation.abandoned)
                break;
            preparation.progress = {request.set, 0.0};
        }
        const DecodeProgress heard = [&](int width, int height, double fraction) {
            const bool large = isLarge(width, height);
            std::lock_guard<std::mutex> lock(preparation.mutex);
            preparation.progress.fraction =
                large && request.role == TEXTURE_HEIGHT ? DECODING_SHARE * fraction : fraction;
            if (!preparation.largeBegun && large) {
                preparation.largeBegun = true;
                preparation.changed.notify_all();
            }
        };
        PreparedImage image = prepareImage(request, heard, Cones::Later);
        sayEachLineOnce(image, said);
        if (image.heights && isLarge(image.heights->width, image.heights->height)) {
            // Without room for them the height samples keep their cones of 0.
            if (std::optional<std::vector<Bitmap>> levels = buildConeLevels(*image.heights))
                image.heightSamples = std::move(*levels);
        } else if (image.heights) {
            conesToMake.emplace_back(request.set, std::move(*image.heights));
        }
        image.heights.reset();
        std::lock_guard<std::mutex> lock(preparation.mutex);
        preparation.ready.push_back(std::move(image));
    }
    {
        std::lock_guard<std::mutex> lock(preparation.mutex);
        preparation.imagesDone = true;
        preparation.progress = {};
        preparation.changed.notify_all();
    }
    for (const auto &[set, heights] : conesToMake) {
        {
            std::lock_guard<std::mutex> lock(preparation.mutex);
            if (preparation.abandoned)
                break;
        }
        // Without room for them the height samples keep their cones of 0.
        std::optional<std::vector<Bitmap>> levels = buildConeLevels(heights);
        std::lock_guard<std::mutex> lock(preparation.mutex);
        if (levels)
            preparation.readyCones.push_back({set, std::move(*levels)});
    }
    std::lock_guard<std::mutex> lock(preparation.mutex);
    preparation.done = true;
    preparation.changed.notify_all();
}

std::vector<PreparedImage> takeFrom(Preparation &preparation) {
    std::vector<PreparedImage> taken;
    taken.swap(preparation.ready);
    return taken;
}

} // namespace

void startPreparingTextureSets(const TextureSetList &textureSets) {
    abandonPreparedTextureSets();
    // Found without logging: a missing folder is logged where the first
    // image is taken, as when the images are prepared there.
    auto preparation = std::make_shared<Preparation>();
    std::thread(prepareAll, preparation,
                textureSetRequests(textureSets, findResourceFolderQuietly()))
        .detach();
    current() = std::move(preparation);
}

std::vector<PreparedImage> takeStartTextureImages(const TextureSetList &textureSets) {
    // Looked up here in either case, so that a missing folder is logged
    // before the images that could not be had, where it always has been.
    const std::string &folder = resourceFolder();
    if (!current())
        return prepareImages(textureSetRequests(textureSets, folder));
    Preparation &preparation = *current();
    std::unique_lock<std::mutex> lock(preparation.mutex);
    preparation.changed.wait(lock,
                             [&] { return preparation.imagesDone || preparation.largeBegun; });
    return takeFrom(preparation);
}

std::vector<PreparedImage> takeReadyTextureImages() {
    if (!current())
        return {};
    std::lock_guard<std::mutex> lock(current()->mutex);
    return takeFrom(*current());
}

std::vector<PreparedCones> takeReadyConeLevels() {
    if (!current())
        return {};
    std::lock_guard<std::mutex> lock(current()->mutex);
    std::vector<PreparedCones> taken;
    taken.swap(current()->readyCones);
    return taken;
}

PreparationProgress texturePreparationProgress() {
    if (!current())
        return {};
    std::lock_guard<std::mutex> lock(current()->mutex);
    return current()->progress;
}

void abandonPreparedTextureSets() {
    if (!current())
        return;
    {
        std::lock_guard<std::mutex> lock(current()->mutex);
        current()->abandoned = true;
        current()->ready.clear();
        current()->readyCones.clear();
    }
    current().reset();
}
