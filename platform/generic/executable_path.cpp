// The executable's path where no way to ask for it is built in: unknown, so
// the resource lookup uses resources/ in the working directory.
#include "platform/executable_path.h"

std::optional<std::filesystem::path> executablePath() {
    return std::nullopt;
}
