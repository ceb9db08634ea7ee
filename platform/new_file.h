// Writing files whole: under a name that is not taken yet, or in place of one.
#pragma once

#include <functional>
#include <string>

struct NewFile {
    std::string path;  // the name written; empty on failure
    std::string error; // on failure, why
};

// Writes stem + extension, or stem-2 + extension, stem-3 ... whichever is
// free first (stem may hold a folder). write(path) fills a temporary file
// beside it, which is then renamed without replacing anything, so a reader
// never sees a half-written file. On failure nothing is left behind. The
// temporary file's name fits the folder whatever the length of stem's.
NewFile writeNewFile(const std::string &stem, const std::string &extension,
                     const std::function<bool(const std::string &path)> &write);

// Writes path through a temporary file beside it, renamed over path once
// write(temporary) has filled it: a reader finds the old file or the new one,
// never half of one. Where path is a symbolic link, the file it names (made
// if need be) is written and the link stays; a file that exists keeps its
// permissions. On failure path is left as it was and nothing else is left
// behind. Returns why it failed; empty on success.
std::string replaceFile(const std::string &path,
                        const std::function<bool(const std::string &temporary)> &write);
