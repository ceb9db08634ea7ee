// Renaming a file only where nothing has the new name yet.
#pragma once

#include <string>

// Renames from to to in one step that fails, with errno EEXIST, when to
// exists; other failures leave their errno. Never replaces a file.
bool renameWithoutReplacing(const std::string &from, const std::string &to);
