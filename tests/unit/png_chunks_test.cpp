// Tests for the walk over a PNG's chunks that refuses what its file cannot hold.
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

// IHDR for an image of this size, bit depth and colour type, not interlaced.
Bytes header(std::uint32_t width, std::uint32_t height, int bitDepth, int colourType) {
    Bytes bytes = chunk("IHDR", 13, 13);
    for (int i = 0; i < 4; ++i) {
        bytes[8 + i] = static_cast<unsigned char>(width >> (24 - 8 * i));
        bytes[12 + i] = static_cast<unsigned char>(height >> (24 - 8 * i));
    }
    bytes[16] = static_cast<unsigned char>(bitDepth);
    bytes[17] = static_cast<unsigned char>(colourType);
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
    return pngClaimsFit(read, png.size());
}

const Bytes HEADER = header(1, 1, 8, 0);
const Bytes IMAGE_DATA = chunk("IDAT", 20, 20);
const Bytes END = chunk("IEND", 0, 0);

TEST(PngClaimsFit, AcceptsChunksThatEachFitUpToIend) {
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

TEST(PngClaimsFit, RefusesWhatTheFileCannotHold) {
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
        {"no IHDR", join({SIGNATURE, IMAGE_DATA, END})},
        {"IHDR after IDAT", join({SIGNATURE, IMAGE_DATA, HEADER, END})},
        {"IHDR one byte short", join({SIGNATURE, chunk("IHDR", 12, 12), IMAGE_DATA, END})},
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
TEST(PngClaimsFit, RefusesALengthOverTheFormatsLimit) {
    const std::uint64_t size = std::uint64_t{4} << 30;
    const Bytes head = join({SIGNATURE, HEADER, chunk("IDAT", 0x80000000u, 0)});
    const ByteReader read = [&](std::uint64_t offset, unsigned char *out, std::size_t count) {
        if (offset + count <= head.size())
            std::memcpy(out, head.data() + offset, count);
        else // IEND wherever the walk lands next
            std::memcpy(out, END.data(), count);
        return offset + count <= size;
    };
    EXPECT_FALSE(pngClaimsFit(read, size));
}

// A file of nothing but empty chunks would make the walk, and libpng after
// it, take seconds: past a million chunks it is refused.
TEST(PngClaimsFit, RefusesMoreChunksThanAnyImageNeeds) {
    const Bytes head = join({SIGNATURE, HEADER, IMAGE_DATA});
    const Bytes empty = chunk("abCd", 0, 0);
    const auto fileOf = [&](std::uint64_t emptyChunks) {
        const std::uint64_t size = head.size() + (emptyChunks + 1) * 12;
        return [&, size](std::uint64_t offset, unsigned char *out, std::size_t count) {
            const unsigned char *bytes = offset + count <= head.size() ? head.data() + offset
                                         : offset + 12 == size         ? END.data()
                                                                       : empty.data();
            std::memcpy(out, bytes, count);
            return offset + count <= size;
        };
    };
    EXPECT_TRUE(pngClaimsFit(fileOf(1000), head.size() + 1001 * 12));
    EXPECT_FALSE(pngClaimsFit(fileOf(2000000), head.size() + 2000001 * 12));
}

// Deflate makes at most 1032 bytes of one, so the filtered rows that IHDR
// implies (a filter byte and the samples of each row) bound the image data.
TEST(PngClaimsFit, RefusesImageDataTooShortForTheImage) {
    struct Case {
        const char *name;
        Bytes png;
        bool fits;
    };
    // Rows of 1031 grey bytes and a filter byte: 1032 bytes each.
    const Case cases[] = {
        {"100 rows from 100 bytes",
         join({SIGNATURE, header(1031, 100, 8, 0), chunk("IDAT", 100, 100), END}), true},
        {"in two IDAT chunks",
         join({SIGNATURE, header(1031, 100, 8, 0), chunk("IDAT", 60, 60), chunk("IDAT", 40, 40),
               END}),
         true},
        {"101 rows from 100 bytes",
         join({SIGNATURE, header(1031, 101, 8, 0), chunk("IDAT", 100, 100), END}), false},
        {"8192 x 8192 RGB from 20 bytes",
         join({SIGNATURE, header(8192, 8192, 8, 2), IMAGE_DATA, END}), false},
        // 16-bit RGBA: rows of 1 + 8 x 128 bytes, 1025 each.
        {"16-bit RGBA", join({SIGNATURE, header(128, 1032, 16, 6), chunk("IDAT", 1025, 1025), END}),
         true},
        {"16-bit RGBA one row more",
         join({SIGNATURE, header(128, 1033, 16, 6), chunk("IDAT", 1025, 1025), END}), false},
        {"no image data", join({SIGNATURE, HEADER, END}), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fits(c.png), c.fits);
    }
}

TEST(PngClaimsFit, RefusesWhenTheBytesCannotBeRead) {
    const ByteReader failing = [](std::uint64_t, unsigned char *, std::size_t) { return false; };
    EXPECT_FALSE(pngClaimsFit(failing, 1000));
}

} // namespace
