// Reading regular files, and nothing else, with a size cap per read.
#include "platform/regular_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::size_t WINDOW_BYTES = 64 * 1024;

// Reads count bytes at offset, resuming interrupted and partial reads; false
// when the file ends first or a read fails.
bool readFullyAt(int fd, std::uint64_t offset, unsigned char *out, std::size_t count) {
    while (count > 0) {
        const ssize_t got = pread(fd, out, count, static_cast<off_t>(offset));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        out += got;
        offset += static_cast<std::uint64_t>(got);
        count -= static_cast<std::size_t>(got);
    }
    return true;
}

// What a failed stat or open says of the path.
OpenProblem problemOf(int error) {
    return error == ENOENT || error == ENOTDIR ? OpenProblem::NotFound : OpenProblem::Unreadable;
}

} // namespace

RegularFile::RegularFile(const std::string &path, std::uint64_t maxBytes) {
    // Looked at before it is opened: opening a device may block or act on it.
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) {
        problem = problemOf(errno);
        return;
    }
    if (!S_ISREG(info.st_mode)) {
        problem = OpenProblem::NotRegularFile;
        return;
    }
    // The path may have been replaced since: O_NONBLOCK keeps the open of a
    // FIFO from waiting for a writer, and fstat checks what was opened.
    const int opened = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (opened < 0) {
        problem = problemOf(errno);
        return;
    }
    if (fstat(opened, &info) != 0 || !S_ISREG(info.st_mode)) {
        problem = OpenProblem::NotRegularFile;
    } else if (static_cast<std::uint64_t>(info.st_size) > maxBytes) {
        problem = OpenProblem::TooLarge;
    }
    if (problem != OpenProblem::None) {
        close(opened);
        return;
    }
    fd = opened;
    size = static_cast<std::uint64_t>(info.st_size);
}

RegularFile::~RegularFile() {
    if (fd >= 0)
        close(fd);
}

bool readAt(RegularFile &file, std::uint64_t offset, unsigned char *out, std::size_t count) {
    if (!file.isOpen() || offset > file.size || count > file.size - offset)
        return false;
    if (count == 0)
        return true;
    if (count > WINDOW_BYTES)
        return readFullyAt(file.fd, offset, out, count);
    if (offset < file.windowStart || offset + count > file.windowStart + file.window.size()) {
        file.window.resize(
            static_cast<std::size_t>(std::min<std::uint64_t>(WINDOW_BYTES, file.size - offset)));
        if (!readFullyAt(file.fd, offset, file.window.data(), file.window.size())) {
            file.window.clear();
            return false;
        }
        file.windowStart = offset;
    }
    std::memcpy(out, file.window.data() + (offset - file.windowStart), count);
    return true;
}

std::optional<std::string> readRegularFile(const std::string &path, std::uint64_t maxBytes) {
    RegularFile file(path, maxBytes);
    if (!file.isOpen())
        return std::nullopt;
    std::string contents;
    contents.reserve(static_cast<std::size_t>(file.size));
    char buffer[WINDOW_BYTES];
    for (;;) {
        const ssize_t got = read(file.fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return std::nullopt;
        if (got == 0)
            return contents;
        if (static_cast<std::uint64_t>(got) > maxBytes - contents.size())
            return std::nullopt;
        contents.append(buffer, static_cast<std::size_t>(got));
    }
}
