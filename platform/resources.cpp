// Locating the resource folder from the executable's own path.
#include "platform/resources.h"

#include <filesystem>
#include <optional>
#include <system_error>

namespace {

std::optional<std::string> &currentFolder() {
    static std::optional<std::string> folder;
    return folder;
}

std::string withTrailingSlash(std::string folder) {
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    return folder;
}

std::string findResourceFolder() {
    std::error_code error;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return "resources/";
    std::filesystem::path exeDir = exe.parent_path();
    std::filesystem::path beside = exeDir / "resources";
    if (std::filesystem::is_directory(beside, error))
        return withTrailingSlash(beside.string());
    // Installed layout: <prefix>/bin/parallax-viewer and <prefix>/share/parallax-viewer/.
    return withTrailingSlash((exeDir / ".." / "share" / "parallax-viewer").string());
}

} // namespace

const std::string &resourceFolder() {
    std::optional<std::string> &folder = currentFolder();
    if (!folder)
        folder = findResourceFolder();
    return *folder;
}

void setResourceFolder(const std::string &folder) {
    currentFolder() = withTrailingSlash(folder);
}

std::string resourcePath(const std::string &fileName) {
    return resourceFolder() + fileName;
}
