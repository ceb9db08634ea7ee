// Decoding texture images and building normal maps (no GL: testable on its own).
#include "assets/texture_preparation.h"

#include <utility>

#include "assets/bitmap_scale.h"
#include "assets/cone_texture.h"
#include "assets/flip_rows.h"
#include "assets/height_field.h"
#include "assets/normal_map.h"
#include "assets/normal_map_pixels.h"
#include "platform/image_decode.h"
#include "platform/zip_image.h"

namespace {

// Mid grey: the detail programs and the fixed-function combiner add the
// detail texture minus one half.
constexpr unsigned char NEUTRAL_DETAIL = 128;

std::string errorLine(const std::string &name) {
    return "Error loading " + name + " texture";
}

std::string sizeText(const Bitmap &bitmap) {
    return std::to_string(bitmap.width) + " x " + std::to_string(bitmap.height);
}

// The image of path (or of its entry, when path is a zip), upright when it is
// the user's file; the log's two lines and the window's one when it cannot be
// had, the log's one when the decoder recovered from damage in it.
std::optional<Bitmap> decodeFor(const ImageRequest &request, const std::string &name,
                                const std::string &path, const std::string &entry,
                                const DecodeOptions &options, PreparedImage &prepared) {
    DecodedImage image;
    std::string problem;
    if (entry.empty()) {
        image = decodeImageFile(path, options);
        problem = imageProblemText(image.problem);
    } else {
        ZipImage inZip = decodeZipImage(path, entry, options);
        problem = zipImageProblemText(inZip);
        image = std::move(inZip.image);
    }
    if (!image.bitmap) {
        const std::string reason = imageFileName(path, entry) + ": " + problem;
        prepared.log.push_back(errorLine(name));
        prepared.log.push_back(reason);
        prepared.windowLines.push_back(reason);
        return std::nullopt;
    }
    if (!image.warning.empty())
        prepared.log.push_back(imageFileName(path, entry) + ": " +
                               decodeWarningText(image.warning));
    if (request.source == ImageSource::File)
        flipRows(*image.bitmap);
    return std::move(image.bitmap);
}

// The window's line for a ready normal map whose green runs against the
// heights' slopes; empty when it agrees, or nothing can be told.
std::string conventionLine(const std::string &name, const Bitmap &derived, const Bitmap &normals,
                           NormalY normalY) {
    if (normalMapAgreement(derived, normals, normalY) != NormalAgreement::GreenReversed)
        return "";
    return name + ": its green seems to point the other way from the height image's slopes; try " +
           (normalY == NormalY::Up ? "--normal-y down" : "--normal-y up");
}

// Puts the normals of the request's ready normal map into texels, scaled to
// their size. A map that cannot be used is logged and the derived normals stay.
void useReadyNormalMap(const ImageRequest &request, Bitmap &texels, PreparedImage &prepared) {
    const HeightOptions &height = request.height;
    const std::string name = imageFileName(height.normalMapPath, height.normalMapEntry);
    std::vector<std::string> &log = prepared.log;
    std::optional<Bitmap> normals =
        decodeFor(request, name, height.normalMapPath, height.normalMapEntry, {}, prepared);
    if (!normals)
        return;
    if (normals->samplesPerPixel < 3) {
        log.push_back(errorLine(name));
        log.push_back(name + ": not an RGB image");
        prepared.windowLines.push_back(log.back());
        return;
    }
    if (normals->width != texels.width || normals->height != texels.height) {
        log.push_back(name + ": normal map scaled from " + sizeText(*normals) +
                      " to the height image's " + sizeText(texels));
        normals = scaleBitmap(*normals, texels.width, texels.height);
        if (!normals) {
            log.push_back(errorLine(name));
            log.push_back(name + ": " + imageProblemText(ImageProblem::OutOfMemory));
            prepared.windowLines.push_back(log.back());
            return;
        }
    }
    const std::string convention = conventionLine(name, texels, *normals, height.normalY);
    if (!convention.empty()) {
        log.push_back(convention);
        prepared.windowLines.push_back(convention);
    }
    replaceNormals(texels, *normals, height.normalY);
}

// The normal map of a decoded height image, and its height samples: with
// their cones, or, for cones to be made later, without them and with the
// heights kept.
void prepareHeights(Bitmap image, PreparedImage &prepared, Cones cones) {
    const ImageRequest &request = prepared.request;
    const HeightOptions &options = request.height;
    std::optional<HeightField> heights = heightsOfImage(
        std::move(image), options.fromLuminance ? HeightFrom::Luminance : HeightFrom::FirstSample,
        options.depth);
    std::optional<Bitmap> texels;
    std::optional<std::vector<Bitmap>> levels;
    if (heights) {
        texels = buildNormalMap(*heights, request.heightScale);
        levels = cones == Cones::Now ? buildConeLevels(*heights) : buildHeightLevels(*heights);
    }
    if (!texels || !levels) {
        prepared.log.push_back(errorLine(request.name));
        prepared.log.push_back(imageFileName(request.path, request.entry) + ": " +
                               imageProblemText(ImageProblem::OutOfMemory));
        prepared.windowLines.push_back(prepared.log.back());
        return;
    }
    if (!options.normalMapPath.empty())
        useReadyNormalMap(request, *texels, prepared);
    prepared.texels = std::move(texels);
    prepared.heightSamples = std::move(*levels);
    if (cones == Cones::Later)
        prepared.heights = std::move(heights);
}

// Drops the lines that are in said already, and adds the others there.
void keepUnsaid(std::vector<std::string> &lines, std::set<std::string> &said) {
    std::vector<std::string> kept;
    for (std::string &line : lines)
        if (said.insert(line).second)
            kept.push_back(std::move(line));
    lines = std::move(kept);
}

} // namespace

std::vector<ImageRequest> textureSetRequests(const TextureSetList &sets,
                                             const std::string &resourceFolder) {
    std::vector<ImageRequest> requests;
    for (int index = 0; index < sets.count; ++index) {
        const TextureSet set = textureSetAt(sets, index);
        for (int role = 0; role < TEXTURE_ROLE_COUNT; ++role) {
            requests.push_back(imageRequest(resourceFolder, set.images[role],
                                            static_cast<TextureRole>(role), set.heightScale,
                                            heightOptions(sets, index)));
            requests.back().set = index;
        }
    }
    return requests;
}

ImageRequest imageRequest(const std::string &resourceFolder, const TextureImage &image,
                          TextureRole role, float heightScale, const HeightOptions &height) {
    // The resource folder holds each image as NAME.png.
    const std::string path = image.source == ImageSource::Resource
                                 ? resourceFolder + image.name + ".png"
                                 : std::string(image.name);
    ImageRequest request{image.name, path, role, heightScale, image.source, {}};
    if (role == TEXTURE_HEIGHT) {
        request.height = height;
    }
    request.name = imageFileName(image.name, image.entry);
    request.entry = image.entry;
    return request;
}

PreparedImage prepareImage(const ImageRequest &request, const DecodeProgress &progress,
                           Cones cones) {
    PreparedImage prepared{request, std::nullopt, {}, std::nullopt, {}, {}};
    if (request.source == ImageSource::Neutral) {
        prepared.texels = Bitmap{1, 1, 1, {NEUTRAL_DETAIL}};
        return prepared;
    }
    DecodeOptions options;
    options.keepSixteenBits = request.role == TEXTURE_HEIGHT;
    options.progress = progress;
    std::optional<Bitmap> image =
        decodeFor(request, request.name, request.path, request.entry, options, prepared);
    if (!image)
        return prepared;
    if (request.role == TEXTURE_HEIGHT)
        prepareHeights(std::move(*image), prepared, cones);
    else
        prepared.texels = std::move(image);
    return prepared;
}

void sayEachLineOnce(PreparedImage &image, SaidLines &said) {
    keepUnsaid(image.log, said.log);
    keepUnsaid(image.windowLines, said.window);
}

std::vector<PreparedImage> prepareImages(const std::vector<ImageRequest> &requests) {
    std::vector<PreparedImage> prepared;
    SaidLines said;
    for (const ImageRequest &request : requests) {
        prepared.push_back(prepareImage(request));
        sayEachLineOnce(prepared.back(), said);
    }
    return prepared;
}
