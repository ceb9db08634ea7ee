// The texture sets' preparing thread and the hand-over of its images.
#include "assets/texture_preload.h"

#include <future>

#include "app/viewer_state.h"
#include "platform/resources.h"

namespace {

// The one object the thread and the GL's thread share: the thread's result,
// handed over once. It is not part of the viewer's state record, which is
// copied by value and only ever touched by the GL's thread.
std::future<std::vector<PreparedImage>> &preparing() {
    static std::future<std::vector<PreparedImage>> images;
    return images;
}

} // namespace

void startPreparingTextureSets() {
    // Found without logging: a missing folder is logged where the first
    // image is taken, as when the images are prepared there.
    preparing() = std::async(std::launch::async, prepareImages,
                             textureSetRequests(viewer.textureSets, findResourceFolderQuietly()));
}

std::vector<PreparedImage> takePreparedTextureSets() {
    // Looked up here in either case, so that a missing folder is logged
    // before the images that could not be had, where it always has been.
    const std::string &folder = resourceFolder();
    if (preparing().valid()) {
        return preparing().get();
    }
    return prepareImages(textureSetRequests(viewer.textureSets, folder));
}

void abandonPreparedTextureSets() {
    if (preparing().valid()) {
        preparing().get();
    }
}
