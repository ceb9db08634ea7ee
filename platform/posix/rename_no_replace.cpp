// Renaming without replacing on other POSIX systems: a hard link, which fails
// when the name is taken, then the old name removed.
#include "platform/rename_no_replace.h"

#include <unistd.h>

bool renameWithoutReplacing(const std::string &from, const std::string &to) {
    if (link(from.c_str(), to.c_str()) != 0)
        return false;
    unlink(from.c_str());
    return true;
}
