// Reading a whole text file.
#pragma once

#include <optional>
#include <string>

// The file's bytes (c_str() gives them zero-terminated); nothing when the
// file cannot be opened or read.
std::optional<std::string> readTextFile(const std::string &path);
