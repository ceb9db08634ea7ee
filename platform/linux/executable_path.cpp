// The executable's path on Linux: the /proc/self/exe link.
#include "platform/executable_path.h"

#include <system_error>

std::optional<std::filesystem::path> executablePath() {
    std::error_code error;
    std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return std::nullopt;
    return path;
}
