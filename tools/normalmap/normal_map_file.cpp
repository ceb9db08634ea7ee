// Writing a height image's normal map as a PNG file, with the viewer's texel code.
#include "tools/normalmap/normal_map_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "assets/normal_map.h"
#include "platform/new_file.h"
#include "platform/png_decode.h"
#include "platform/png_write.h"

namespace {

std::string quoted(const std::string &path) {
    return "'" + path + "'";
}

// Why path cannot be read, or empty when it can be opened as a regular file.
// Opening anything else could block (a FIFO) and is not tried.
std::string unreadable(const std::string &path) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (error) {
        return error.message();
    }
    if (!std::filesystem::is_regular_file(status)) {
        return "not a regular file";
    }
    FILE *file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return std::strerror(errno);
    }
    std::fclose(file);
    return "";
}

// Why the normal map cannot go to path, or empty when it can: nothing but a
// regular file is replaced (not a folder, a device or a FIFO). A link is
// judged by the file it names, which is what replaceFile writes.
std::string unwritable(const std::string &path) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        return "not a regular file";
    }
    return "";
}

} // namespace

std::string writeNormalMapFile(const std::string &heightPath, const std::string &outputPath,
                               float heightScale) {
    // Both files are looked at before the work starts.
    if (const std::string why = unreadable(heightPath); !why.empty()) {
        return "cannot read " + quoted(heightPath) + ": " + why;
    }
    if (const std::string why = unwritable(outputPath); !why.empty()) {
        return "cannot write " + quoted(outputPath) + ": " + why;
    }

    const std::optional<Bitmap> heights = decodePngFile(heightPath);
    if (!heights) {
        char limit[64];
        std::snprintf(limit, sizeof limit, "%d x %d pixels", MAX_IMAGE_SIDE, MAX_IMAGE_SIDE);
        return "cannot decode " + quoted(heightPath) + ": not a whole PNG image of at most " +
               limit;
    }
    const std::optional<Bitmap> normalMap = buildNormalMap(*heights, heightScale);
    if (!normalMap) {
        return "not enough memory for the normal map of " + quoted(heightPath);
    }
    const std::string failure = replaceFile(outputPath, [&](const std::string &temporary) {
        return writePngFile(temporary, *normalMap);
    });
    if (!failure.empty()) {
        return "cannot write " + quoted(outputPath) + ": " + failure;
    }
    return "";
}
