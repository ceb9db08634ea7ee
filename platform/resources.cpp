// Locating the resource folder from the executable's own path.
#include "platform/resources.h"

#include "platform/executable_path.h"

#include <filesystem>
#include <optional>
#include <system_error>

#include "platform/log.h"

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

// The first candidate that exists, if any.
std::optional<std::string> existingCandidate(const std::vector<std::string> &candidates) {
    std::error_code error;
    for (const std::string &candidate : candidates) {
        if (std::filesystem::is_directory(candidate, error))
            return candidate;
    }
    return std::nullopt;
}

// The first candidate that exists; the last one, after a log line naming
// them all, when none does.
std::string findResourceFolder() {
    const std::vector<std::string> candidates = resourceFolderCandidates();
    if (std::optional<std::string> found = existingCandidate(candidates))
        return *found;
    std::string searched;
    for (const std::string &candidate : candidates)
        searched += (searched.empty() ? "" : ", ") + candidate;
    logMessage("Resource folder not found; looked in %s", searched.c_str());
    return candidates.back();
}

} // namespace

std::vector<std::string> resourceFolderCandidates() {
    const std::optional<std::filesystem::path> exe = executablePath();
    if (!exe)
        return {"resources/"};
    const std::filesystem::path exeDir = exe->parent_path();
    // The path has its links resolved, so dropping ".." lexically is safe.
    return {
        withTrailingSlash((exeDir / "resources").string()),
        withTrailingSlash((exeDir / ".." / "share" / PROGRAM_NAME).lexically_normal().string())};
}

const std::string &resourceFolder() {
    std::optional<std::string> &folder = currentFolder();
    if (!folder)
        folder = findResourceFolder();
    return *folder;
}

std::string findResourceFolderQuietly() {
    const std::vector<std::string> candidates = resourceFolderCandidates();
    return existingCandidate(candidates).value_or(candidates.back());
}

void setResourceFolder(const std::string &folder) {
    currentFolder() = withTrailingSlash(folder);
}

std::string resourcePath(const std::string &fileName) {
    return resourceFolder() + fileName;
}
