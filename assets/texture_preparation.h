// Preparing texture images for upload: decoding them and turning height
// images into normal maps. No GL: it runs on a thread of its own while the
// window opens.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "assets/texture_sets.h"
#include "platform/bitmap.h"

// One image to become one texture.
struct ImageRequest {
    std::string name; // what the log calls it: the resource name, or the file's path
    std::string path; // the PNG file to decode
    TextureRole role;
    float heightScale; // turns a height image into a normal map
};

// A request and what came of it: the texels to upload, or nothing when the
// file cannot be decoded or its normal map cannot be built.
struct PreparedImage {
    ImageRequest request;
    std::optional<Bitmap> texels;
};

// The images of the sets in the list, in loading order (set by set;
// within a set colour, detail, height): the built-in sets' resources, found
// in resourceFolder (ending in '/'), then the user's files, if any.
std::vector<ImageRequest> textureSetRequests(const TextureSetList &sets,
                                             const std::string &resourceFolder);

// An image of the given role: a resource, found as NAME.png in
// resourceFolder, or a file, found by its path.
ImageRequest imageRequest(const std::string &resourceFolder, const TextureImage &image,
                          TextureRole role, float heightScale);

// What a decoded image uploads as: colour and detail images as they are, a
// height image as its normal map (nothing when that cannot be allocated).
std::optional<Bitmap> textureTexels(Bitmap image, TextureRole role, float heightScale);

// Decodes the request's file and makes its texels.
PreparedImage prepareImage(const ImageRequest &request);

// Each request's prepared image, in the requests' order.
std::vector<PreparedImage> prepareImages(const std::vector<ImageRequest> &requests);
