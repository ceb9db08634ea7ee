// Whole files through a temporary file beside the target: renamed to the first
// free name without replacing anything, or over the target.
#include "platform/new_file.h"

#include "platform/rename_no_replace.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Beyond this many files of one stem something else is wrong.
constexpr int MOST_NAMES = 1000;

std::string reason(int error, const char *fallback) {
    return error != 0 ? std::strerror(error) : fallback;
}

// A hidden file beside stem that no one else uses, created with the usual
// permissions (the umask applies, unlike with mkstemp); empty on failure.
std::string createTemporary(const std::string &stem) {
    const std::filesystem::path stemPath(stem);
    const std::string prefix = (stemPath.parent_path() / ("." + stemPath.filename().string() + "-" +
                                                          std::to_string(getpid()) + "-"))
                                   .string();
    for (int number = 0; number < MOST_NAMES; ++number) {
        const std::string path = prefix + std::to_string(number);
        const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            close(fd);
            return path;
        }
        if (errno != EEXIST) {
            break;
        }
    }
    return "";
}

// Creates a temporary file beside target and has write fill it: its path, or
// empty with error saying why, nothing being left behind then.
std::string writeTemporary(const std::string &target,
                           const std::function<bool(const std::string &path)> &write,
                           std::string &error) {
    const std::string temporary = createTemporary(target);
    if (temporary.empty()) {
        error = reason(errno, "cannot create a file");
        return "";
    }
    errno = 0;
    if (!write(temporary)) {
        error = reason(errno, "cannot write the file");
        unlink(temporary.c_str());
        return "";
    }
    return temporary;
}

} // namespace

NewFile writeNewFile(const std::string &stem, const std::string &extension,
                     const std::function<bool(const std::string &path)> &write) {
    std::string failure;
    const std::string temporary = writeTemporary(stem, write, failure);
    if (temporary.empty()) {
        return {"", failure};
    }
    int error = 0;
    for (int number = 1; number <= MOST_NAMES; ++number) {
        const std::string path =
            stem + (number > 1 ? "-" + std::to_string(number) : "") + extension;
        if (renameWithoutReplacing(temporary, path)) {
            return {path, ""};
        }
        error = errno;
        if (error != EEXIST) {
            break;
        }
    }
    unlink(temporary.c_str());
    return {"", error == EEXIST ? "every name is taken" : reason(error, "cannot rename the file")};
}

std::string replaceFile(const std::string &path,
                        const std::function<bool(const std::string &temporary)> &write) {
    std::string failure;
    const std::string temporary = writeTemporary(path, write, failure);
    if (temporary.empty()) {
        return failure;
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        failure = reason(errno, "cannot rename the file");
        unlink(temporary.c_str());
    }
    return failure;
}
