// Where the running executable lives, which the resource lookup starts from.
#pragma once

#include <filesystem>
#include <optional>

// The executable's absolute path with links resolved; nothing where the
// platform does not tell.
std::optional<std::filesystem::path> executablePath();
