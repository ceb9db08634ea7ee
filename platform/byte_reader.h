// Reading an image's bytes at any offset, from memory or from an open file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

struct RegularFile;

// Copies count bytes from offset into out; false when they cannot be had.
using ByteReader = std::function<bool(std::uint64_t offset, unsigned char *out, std::size_t count)>;

// Reads the size bytes at data; data must outlive the reader.
ByteReader memoryReader(const unsigned char *data, std::size_t size);

// Reads file, which must outlive the reader.
ByteReader fileReader(RegularFile &file);
