// Byte readers over memory and over regular files.
#include "platform/byte_reader.h"

#include <cstring>

#include "platform/regular_file.h"

ByteReader memoryReader(const unsigned char *data, std::size_t size) {
    return [data, size](std::uint64_t offset, unsigned char *out, std::size_t count) {
        if (data == nullptr || offset > size || count > size - offset)
            return false;
        std::memcpy(out, data + offset, count);
        return true;
    };
}

ByteReader fileReader(RegularFile &file) {
    return [&file](std::uint64_t offset, unsigned char *out, std::size_t count) {
        return readAt(file, offset, out, count);
    };
}
