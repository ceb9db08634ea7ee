// Preparing texture images for upload: decoding them, turning the user's
// upright, and height images into normal maps. No GL: it runs on a thread of
// its own, and again wherever an image must be made afresh from its file(s).
#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "assets/height_field.h"
#include "assets/texture_sets.h"
#include "platform/bitmap.h"
#include "platform/decoded_image.h"

// One image to become one texture.
struct ImageRequest {
    // What the log calls it: the resource name, or the file's path ("ZIP/ENTRY").
    std::string name;
    // The PNG or JPEG file to decode, or the zip that holds it; none for a neutral image.
    std::string path;
    TextureRole role;
    float heightScale; // turns a height image into a normal map
    ImageSource source = ImageSource::Resource;
    HeightOptions height; // for the height role
    int set = 0;          // the texture set whose texture it becomes
    std::string entry{};  // the image's entry in the zip at path; empty: path is the image
};

// A request and what came of it: the texels to upload, or nothing when the
// file cannot be decoded or its normal map cannot be built; for a height
// image also the levels of the parallax methods' height samples with their
// cones (buildConeLevels); the lines the log is to show for it (why it
// failed, or what was done to it), and those the window is to show for a
// while (why it failed, a normal map that seems to be read the wrong way up).
struct PreparedImage {
    ImageRequest request;
    std::optional<Bitmap> texels;
    std::vector<Bitmap> heightSamples;
    std::optional<HeightField> heights; // kept where its cones are made later
    std::vector<std::string> log;
    std::vector<std::string> windowLines;
};

// The images of the sets in the list, in loading order (set by set;
// within a set colour, detail, height): the built-in sets' resources, found
// in resourceFolder (ending in '/'), then the user's files, if any.
std::vector<ImageRequest> textureSetRequests(const TextureSetList &sets,
                                             const std::string &resourceFolder);

// An image of the given role: a resource, found as NAME.png in
// resourceFolder, a file, found by its path, or a neutral image.
ImageRequest imageRequest(const std::string &resourceFolder, const TextureImage &image,
                          TextureRole role, float heightScale, const HeightOptions &height = {});

// Decodes the request's file(s) and makes its texels: a colour or detail
// image as it is (8-bit samples), a neutral one as one mid-grey pixel, a
// height image as its normal map (from its 16-bit samples where it has them;
// inverted first for a depth map; with a ready normal map's normals, scaled
// to its size, where one is given, whose green is checked against the
// heights' slopes) and its height samples. A file is turned upright first.
// progress, if any, hears how far the decoding of the request's image has
// come. With cones Later a height image's height samples come without their
// cones, which take longer, and its heights come along for them
// (buildConeLevels).
enum class Cones { Now, Later };
PreparedImage prepareImage(const ImageRequest &request, const DecodeProgress &progress = {},
                           Cones cones = Cones::Now);

// What the images prepared so far say, in the log and in the window.
struct SaidLines {
    std::set<std::string> log;
    std::set<std::string> window;
};

// Keeps what is said of a file to one set of lines where several requests
// read it (one image as both colour and height, failing or with a warning):
// the image loses the lines that said holds already, and the others are
// added there.
void sayEachLineOnce(PreparedImage &image, SaidLines &said);

// Each request's prepared image, in the requests' order.
std::vector<PreparedImage> prepareImages(const std::vector<ImageRequest> &requests);
