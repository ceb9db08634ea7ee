// Uploading the prepared images into the texture sets' textures, and keeping
// count of those still to come.
#include "assets/texture_set_loading.h"

#include "assets/texture_loader.h"
#include "assets/texture_preload.h"
#include "platform/gl.h"

namespace {

// Uploads each image into its set's texture and releases it at once; what
// the window is to show of it goes to messages.
void loadImages(GLObjects &gl, TextureLoading &loading, WindowMessages &messages,
                std::vector<PreparedImage> images) {
    for (PreparedImage &image : images) {
        const int set = image.request.set;
        loadTexture(gl.textureNames[set][image.request.role], gl.heightSampleTextures[set], image);
        for (const std::string &line : image.windowLines)
            showInWindow(messages, line);
        image.texels.reset();
        image.heightSamples.clear();
        --loading.imagesPending[set];
    }
}

} // namespace

void startLoadingTextureSets(GLObjects &gl, TextureLoading &loading, WindowMessages &messages,
                             const TextureSetList &textureSets) {
    for (int set = 0; set < textureSets.count; ++set) {
        glGenTextures(TEXTURE_ROLE_COUNT, gl.textureNames[set]);
        glGenTextures(1, &gl.heightSampleTextures[set]);
        loading.imagesPending[set] = TEXTURE_ROLE_COUNT;
    }
    loadImages(gl, loading, messages, takeStartTextureImages(textureSets));
}

void loadReadyTextureImages(GLObjects &gl, TextureLoading &loading, WindowMessages &messages) {
    loadImages(gl, loading, messages, takeReadyTextureImages());
    for (const PreparedCones &cones : takeReadyConeLevels())
        uploadHeightSamples(gl.heightSampleTextures[cones.set], cones.levels);
}

std::optional<double> loadedImages(const TextureLoading &loading, int set) {
    const int pending = loading.imagesPending[set];
    if (pending <= 0) {
        return std::nullopt;
    }
    const PreparationProgress progress = texturePreparationProgress();
    return TEXTURE_ROLE_COUNT - pending + (progress.set == set ? progress.fraction : 0.0);
}
