// Decoding texture images and building normal maps (no GL: testable on its own).
#include "assets/texture_preparation.h"

#include <utility>

#include "assets/normal_map.h"
#include "platform/png_decode.h"

std::vector<ImageRequest> textureSetRequests(const TextureSetList &sets,
                                             const std::string &resourceFolder) {
    std::vector<ImageRequest> requests;
    for (int index = 0; index < sets.count; ++index) {
        const TextureSet set = textureSetAt(sets, index);
        for (int role = 0; role < TEXTURE_ROLE_COUNT; ++role) {
            requests.push_back(imageRequest(resourceFolder, set.images[role],
                                            static_cast<TextureRole>(role), set.heightScale));
        }
    }
    return requests;
}

ImageRequest imageRequest(const std::string &resourceFolder, const TextureImage &image,
                          TextureRole role, float heightScale) {
    if (image.source == ImageSource::File) {
        return {image.name, image.name, role, heightScale};
    }
    // The resource folder holds each image as NAME.png.
    return {image.name, resourceFolder + image.name + ".png", role, heightScale};
}

std::optional<Bitmap> textureTexels(Bitmap image, TextureRole role, float heightScale) {
    if (role != TEXTURE_HEIGHT) {
        return image;
    }
    return buildNormalMap(image, heightScale);
}

PreparedImage prepareImage(const ImageRequest &request) {
    std::optional<Bitmap> image = decodePngFile(request.path);
    if (!image) {
        return {request, std::nullopt};
    }
    return {request, textureTexels(std::move(*image), request.role, request.heightScale)};
}

std::vector<PreparedImage> prepareImages(const std::vector<ImageRequest> &requests) {
    std::vector<PreparedImage> prepared;
    for (const ImageRequest &request : requests) {
        prepared.push_back(prepareImage(request));
    }
    return prepared;
}
