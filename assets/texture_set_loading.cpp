// Uploading the prepared images into the texture sets' textures, and keeping
// count of those still to come.
#include "assets/texture_set_loading.h"

#include "app/viewer_state.h"
#include "assets/texture_loader.h"
#include "assets/texture_preload.h"
#include "platform/gl.h"

namespace {

// Uploads each image into its set's texture and releases it at once.
void loadImages(std::vector<PreparedImage> images) {
    for (PreparedImage &image : images) {
        const int set = image.request.set;
        loadTexture(viewer.gl.textureNames[set][image.request.role], image);
        image.texels.reset();
        --viewer.loading.imagesPending[set];
    }
}

} // namespace

void startLoadingTextureSets() {
    for (int set = 0; set < viewer.textureSets.count; ++set) {
        glGenTextures(TEXTURE_ROLE_COUNT, viewer.gl.textureNames[set]);
        viewer.loading.imagesPending[set] = TEXTURE_ROLE_COUNT;
    }
    loadImages(takeStartTextureImages());
}

void loadReadyTextureImages() {
    loadImages(takeReadyTextureImages());
}
