// Tests for the walk over a PNG's chunks that refuses lengths its file cannot hold.
#include "platform/png_chunks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

const Bytes SIGNATURE = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// A chunk that declares declaredLength bytes and holds dataBytes of them;
// the CRC is not looked at by the walk, so it stays zero.
Bytes chunk(const char *type, std::uint32_t declaredLength, std::size_t dataBytes) {
    Bytes bytes(8 + dataBytes + 4, 0);
    for (int i = 0; i < 4; ++i) {
        bytes[i] = static_cast<unsigned char>(declaredLength >> (24 - 8 * i));
        bytes[4 + i] = static_cast<unsigned char>(type[i]);
    }
    return bytes;
}

Bytes join(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes &part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

bool fits(const Bytes &png) {
    const ByteReader read = [&](std::uint64_t offset, unsigned char *out, std::size_t count) {
        if (offset > png.size() || count > png.size() - offset)
            return false;
        std::memcpy(out, png.data() + offset, count);
        return true;
    };
    return pngChunksFit(read, png.size());
}

const Bytes HEADER = chunk("IHDR", 13, 13);
const Bytes IMAGE_DATA = chunk("IDAT", 20, 20);
const Bytes END = chunk("IEND", 0, 0);

TEST(PngChunksFit, AcceptsChunksThatEachFitUpToIend) {
    struct Case {
        const char *name;
        Bytes png;
    };
    const Case cases[] = {
        {"plain", join({SIGNATURE, HEADER, IMAGE_DATA, END})},
        {"several IDAT and a text",
         join({SIGNATURE, HEADER, chunk("tEXt", 300, 300), IMAGE_DATA, IMAGE_DATA, END})},
        {"bytes after IEND", join({SIGNATURE, HEADER, IMAGE_DATA, END, Bytes(100, 0xFF)})},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(fits(c.png));
    }
}

TEST(PngChunksFit, RefusesWhatTheFileCannotHold) {
    Bytes wrongSignature = join({SIGNATURE, HEADER, IMAGE_DATA, END});
    wrongSignature[1] = 'Q';
    struct Case {
        const char *name;
        Bytes png;
    };
    const Case cases[] = {
        {"empty", {}},
        {"signature cut short", Bytes(SIGNATURE.begin(), SIGNATURE.begin() + 7)},
        {"wrong signature", wrongSignature},
        {"signature only", SIGNATURE},
        // The 57-byte file that once cost a gigabyte: a text chunk declaring
        // 1.5 GiB, 16 bytes of it present.
        {"text chunk longer than the file",
         join({SIGNATURE, HEADER, chunk("tEXt", 0x60000000, 12)})},
        {"IDAT one byte longer than the file",
         join({SIGNATURE, HEADER, chunk("IDAT", 21, 20), END})},
        {"chunk header cut short", join({SIGNATURE, HEADER, IMAGE_DATA, Bytes(5, 0)})},
        {"no IEND", join({SIGNATURE, HEADER, IMAGE_DATA})},
        {"IEND declaring bytes it lacks",
         join({SIGNATURE, HEADER, IMAGE_DATA, chunk("IEND", 4, 0)})},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(fits(c.png));
    }
}

// Lengths over 2^31 - 1 are outside the format even when the file is large
// enough; the file here is only described, 4 GiB of it, never allocated.
TEST(PngChunksFit, RefusesALengthOverTheFormatsLimit) {
    const std::uint64_t size = std::uint64_t{4} << 30;
    const Bytes head = join({SIGNATURE, chunk("IDAT", 0x80000000u, 0)});
    const ByteReader read = [&](std::uint64_t offset, unsigned char *out, std::size_t count) {
        if (offset + count <= head.size())
            std::memcpy(out, head.data() + offset, count);
        else // IEND wherever the walk lands next
            std::memcpy(out, END.data(), count);
        return offset + count <= size;
    };
    EXPECT_FALSE(pngChunksFit(read, size));
}

// A file of nothing but empty chunks would make the walk, and libpng after
// it, take seconds: past a million chunks it is refused.
TEST(PngChunksFit, RefusesMoreChunksThanAnyImageNeeds) {
    const Bytes empty = chunk("abCd", 0, 0);
    const auto fileOf = [&](std::uint64_t emptyChunks) {
        const std::uint64_t size = 8 + (emptyChunks + 1) * 12;
        return [&, size](std::uint64_t offset, unsigned char *out, std::size_t count) {
            const bool last = offset + 12 == size;
            std::memcpy(out,
                        offset == 0 ? SIGNATURE.data()
                        : last      ? END.data()
                                    : empty.data(),
                        count);
            return offset + count <= size;
        };
    };
    EXPECT_TRUE(pngChunksFit(fileOf(1000), 8 + 1001 * 12));
    EXPECT_FALSE(pngChunksFit(fileOf(2000000), 8 + 2000001 * 12));
}

TEST(PngChunksFit, RefusesWhenTheBytesCannotBeRead) {
    const ByteReader failing = [](std::uint64_t, unsigned char *, std::size_t) { return false; };
    EXPECT_FALSE(pngChunksFit(failing, 1000));
}

} // namespace
