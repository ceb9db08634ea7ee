// Reading regular files, and nothing else, with a size cap per read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Why a RegularFile stayed closed.
enum class OpenProblem { None, NotFound, NotRegularFile, TooLarge, Unreadable };

// An open regular file: path, after following links, named a regular file of
// at most maxBytes. Anything else (a FIFO, a device, a directory, a missing
// or larger file) leaves it closed at once, saying why: the path is looked at
// before it is opened, and the open itself cannot block. Closed when it goes.
struct RegularFile {
    RegularFile(const std::string &path, std::uint64_t maxBytes);
    ~RegularFile();
    RegularFile(const RegularFile &) = delete;
    RegularFile &operator=(const RegularFile &) = delete;

    bool isOpen() const { return fd >= 0; }

    int fd = -1;
    OpenProblem problem = OpenProblem::None;
    std::uint64_t size = 0; // as it was when opened; readAt never reads past it
    // The bytes last read, from windowStart on: small reads that follow one
    // another cost no system call each.
    std::uint64_t windowStart = 0;
    std::vector<unsigned char> window;
};

// Copies count bytes from offset into out; false when they lie past the
// file's size at opening or cannot be read (the file shrank).
bool readAt(RegularFile &file, std::uint64_t offset, unsigned char *out, std::size_t count);

// The whole file when path names a regular file of at most maxBytes, also
// while it is read (it may grow, or report no size as /proc files do); nothing
// otherwise. c_str() gives the bytes zero-terminated.
std::optional<std::string> readRegularFile(const std::string &path, std::uint64_t maxBytes);
