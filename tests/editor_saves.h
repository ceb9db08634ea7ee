// The ways an editor saves a file, shared by the reload tests and the reload
// benchmark: in place, through a temporary file renamed over it, or by
// deleting it and creating it again.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>

enum class EditorSave { InPlace, RenamedOver, DeletedAndCreated };

struct EditorSaveWay {
    EditorSave save;
    const char *name;
};

inline constexpr EditorSaveWay EDITOR_SAVES[] = {
    {EditorSave::InPlace, "in place"},
    {EditorSave::RenamedOver, "renamed over"},
    {EditorSave::DeletedAndCreated, "deleted and created"},
};

// Opens path for writing with these flags, writes bytes and closes it.
inline bool writeWhole(const std::string &path, const std::string &bytes, int flags) {
    const int fd = open(path.c_str(), O_WRONLY | O_CLOEXEC | flags, 0644);
    if (fd < 0) {
        return false;
    }
    const bool written =
        write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    return close(fd) == 0 && written;
}

// Saves bytes as path the given way; false when a step fails. In place
// creates the file when there is none; deleting needs one.
inline bool saveAs(EditorSave way, const std::string &path, const std::string &bytes) {
    switch (way) {
    case EditorSave::InPlace:
        return writeWhole(path, bytes, O_CREAT | O_TRUNC);
    case EditorSave::RenamedOver: {
        const std::string temporary = path + ".saving";
        return writeWhole(temporary, bytes, O_CREAT | O_TRUNC) &&
               std::rename(temporary.c_str(), path.c_str()) == 0;
    }
    case EditorSave::DeletedAndCreated:
        return unlink(path.c_str()) == 0 && writeWhole(path, bytes, O_CREAT | O_EXCL);
    }
    return false;
}
