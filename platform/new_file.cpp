// A temporary file beside the target, renamed to the first free name with RENAME_NOREPLACE.
#include "platform/new_file.h"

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

} // namespace

NewFile writeNewFile(const std::string &stem, const std::string &extension,
                     const std::function<bool(const std::string &path)> &write) {
    const std::string temporary = createTemporary(stem);
    if (temporary.empty()) {
        return {"", reason(errno, "cannot create a file")};
    }
    errno = 0;
    if (!write(temporary)) {
        const int error = errno;
        unlink(temporary.c_str());
        return {"", reason(error, "cannot write the file")};
    }
    int error = 0;
    for (int number = 1; number <= MOST_NAMES; ++number) {
        const std::string path =
            stem + (number > 1 ? "-" + std::to_string(number) : "") + extension;
        if (renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) == 0) {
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
