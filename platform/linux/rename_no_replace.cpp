// Renaming without replacing on Linux: renameat2 with RENAME_NOREPLACE.
#include "platform/rename_no_replace.h"

#include <fcntl.h>
#include <stdio.h>

bool renameWithoutReplacing(const std::string &from, const std::string &to) {
    return renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0;
}
