// Relaxed cone ratios of a height field, and the byte that holds one (no GL:
// testable on its own).
#include "assets/cone_map.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <system_error>
#include <thread>

#include "platform/thread_name.h"

namespace {

// Ways from an apex are told apart in bins of 22.5 degrees, counter-clockwise
// from +x: no bin straddles an axis or a diagonal, so within a bin a way
// crosses the same side of the same texel square.
constexpr int BINS = 16;
using Bins = std::uint16_t;
constexpr Bins ALL_BINS = 0xffff;
constexpr double BIN_ANGLE = 2.0 * M_PI / BINS;

// The bins that a rectangle [x0, x1] x [y0, y1] of texel coordinates spans,
// seen from the apex at the origin: those between its extreme corners'
// directions; all of them where it holds or touches the apex.
Bins binsSpanned(double x0, double y0, double x1, double y1) {
    if (x0 <= 0.0 && x1 >= 0.0 && y0 <= 0.0 && y1 >= 0.0)
        return ALL_BINS;
    // Beyond that it lies within 180 degrees: its corners are measured from
    // the direction of its centre, a hair outward so that a corner on a
    // bin's edge counts for both bins.
    const double centre = std::atan2((y0 + y1) / 2.0, (x0 + x1) / 2.0);
    double least = 0.0, most = 0.0;
    for (const double x : {x0, x1}) {
        for (const double y : {y0, y1}) {
            const double turn = std::remainder(std::atan2(y, x) - centre, 2.0 * M_PI);
            least = std::min(least, turn);
            most = std::max(most, turn);
        }
    }
    Bins spanned = 0;
    const long first = std::lround(std::floor((centre + least - 1e-9) / BIN_ANGLE));
    const long last = std::lround(std::floor((centre + most + 1e-9) / BIN_ANGLE));
    for (long bin = first; bin <= last; ++bin)
        spanned |= static_cast<Bins>(1u << (((bin % BINS) + BINS) % BINS));
    return spanned;
}

// Whether the filtered field falls below a texel within the texel square
// that the way (x, y) from it crosses first. around holds the rises of the
// 3 x 3 texels centred on it above it, row by row. With m = max(|x|, |y|),
// the bilinear surface at the fraction f of the way across that square rises
// f (|x| a + |y| b) / m + f^2 |x| |y| (d - a - b) / m^2, a, b and d being the
// rises to the neighbours ahead across, along and diagonally: it falls where
// that is below 0 just beyond the texel or at the square's far side.
bool fallsAlong(const int (&around)[3][3], double x, double y) {
    const int column = x >= 0.0 ? 2 : 0, row = y >= 0.0 ? 2 : 0;
    const double a = around[1][column], b = around[row][1], d = around[row][column];
    const double ax = std::abs(x), ay = std::abs(y), m = std::max(ax, ay);
    const double slope = ax * a + ay * b;
    return slope < 0.0 || slope * m + ax * ay * (d - a - b) < 0.0;
}

// For each texel, the bins along some way of which the filtered field falls
// below it within the first texel square beyond it: where a ray going that
// way over it can leave the surface. Within a bin the lowest point of that
// square's part is on one of the bin's two edges, so the edges decide.
std::vector<Bins> fallingBins(const unsigned char *heights, int width, int height) {
    double edges[BINS][2];
    for (int edge = 0; edge < BINS; ++edge) {
        edges[edge][0] = std::cos(edge * BIN_ANGLE);
        edges[edge][1] = std::sin(edge * BIN_ANGLE);
    }
    std::vector<Bins> bins(static_cast<std::size_t>(width) * height, 0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int here = heights[static_cast<std::size_t>(y) * width + x];
            int around[3][3];
            for (int row = 0; row < 3; ++row) {
                const int wrappedRow = (y + row - 1 + height) % height;
                for (int column = 0; column < 3; ++column) {
                    const int wrappedColumn = (x + column - 1 + width) % width;
                    around[row][column] =
                        heights[static_cast<std::size_t>(wrappedRow) * width + wrappedColumn] -
                        here;
                }
            }
            bool edgeFalls[BINS];
            for (int edge = 0; edge < BINS; ++edge)
                edgeFalls[edge] = fallsAlong(around, edges[edge][0], edges[edge][1]);
            Bins falls = 0;
            for (int bin = 0; bin < BINS; ++bin) {
                if (edgeFalls[bin] || edgeFalls[(bin + 1) % BINS])
                    falls |= static_cast<Bins>(1u << bin);
            }
            bins[static_cast<std::size_t>(y) * width + x] = falls;
        }
    }
    return bins;
}

// Obstacles are looked for block by block: a block is skipped whole when its
// highest falling texel, in the bins it spans as seen from the apex, cannot
// narrow the cone.
constexpr int BLOCK = 8;

// A block's offset from the apex's block, with the least gap between the
// two, and for each of the apex's places in its block, the bins the block
// spans from there.
struct BlockOffset {
    long dx, dy;
    double gap; // in texture coordinates
    Bins spanned[BLOCK * BLOCK];
};

// The offsets up to span blocks away each way, nearest first.
std::vector<BlockOffset> blockOffsets(long spanX, long spanY, int width, int height) {
    std::vector<BlockOffset> offsets;
    for (long dy = -spanY; dy <= spanY; ++dy) {
        for (long dx = -spanX; dx <= spanX; ++dx) {
            BlockOffset offset{dx,
                               dy,
                               std::hypot(std::max(0L, std::abs(dx) - 1) * BLOCK / double(width),
                                          std::max(0L, std::abs(dy) - 1) * BLOCK / double(height)),
                               {}};
            for (int place = 0; place < BLOCK * BLOCK; ++place) {
                const double left = dx * BLOCK - place % BLOCK - 0.5;
                const double bottom = dy * BLOCK - place / BLOCK - 0.5;
                offset.spanned[place] = binsSpanned(left, bottom, left + BLOCK, bottom + BLOCK);
            }
            offsets.push_back(offset);
        }
    }
    std::stable_sort(offsets.begin(), offsets.end(),
                     [](const BlockOffset &a, const BlockOffset &b) { return a.gap < b.gap; });
    return offsets;
}

// What the search shares between the rows it works on.
struct Search {
    const unsigned char *heights = nullptr;
    int width = 0, height = 0;
    double widest = 0.0;
    std::vector<Bins> falling;
    // Offsets up to span blocks away; an unwrapped grid of blocks covering
    // the texture and that margin around it, whose places map to wrapped
    // columns and rows (offsets into heights).
    long spanX = 0, spanY = 0, firstX = 0, firstY = 0, blocksX = 0, blocksY = 0;
    std::vector<std::size_t> columnOf, rowOf;
    // Per block, its highest falling texel in each bin, then in any.
    std::vector<unsigned char> blockTops;
    std::vector<BlockOffset> offsets;
    // The bins each texel offset's square spans, centred on offset (0, 0).
    long binColumns = 0, binRows = 0;
    std::vector<Bins> binsAt;
};

Search searchFor(const unsigned char *heights, int width, int height) {
    Search s;
    s.heights = heights;
    s.width = width;
    s.height = height;
    s.widest = coneReach(width, height);
    s.falling = fallingBins(heights, width, height);
    // From a texel at the edge of its block the reach ends up to span blocks away.
    s.spanX = static_cast<long>(std::ceil(s.widest * width)) / BLOCK + 1;
    s.spanY = static_cast<long>(std::ceil(s.widest * height)) / BLOCK + 1;
    s.firstX = -s.spanX * BLOCK;
    s.firstY = -s.spanY * BLOCK;
    s.blocksX = (width + BLOCK - 1) / BLOCK + 2 * s.spanX;
    s.blocksY = (height + BLOCK - 1) / BLOCK + 2 * s.spanY;
    for (long i = 0; i < s.blocksX * BLOCK; ++i)
        s.columnOf.push_back(static_cast<std::size_t>(((s.firstX + i) % width + width) % width));
    for (long i = 0; i < s.blocksY * BLOCK; ++i)
        s.rowOf.push_back(static_cast<std::size_t>(((s.firstY + i) % height + height) % height) *
                          static_cast<std::size_t>(width));
    s.blockTops.assign(static_cast<std::size_t>(s.blocksX * s.blocksY) * (BINS + 1), 0);
    for (long by = 0; by < s.blocksY; ++by) {
        for (long bx = 0; bx < s.blocksX; ++bx) {
            unsigned char *top =
                &s.blockTops[static_cast<std::size_t>(by * s.blocksX + bx) * (BINS + 1)];
            for (long y = by * BLOCK; y < (by + 1) * BLOCK; ++y) {
                for (long x = bx * BLOCK; x < (bx + 1) * BLOCK; ++x) {
                    const std::size_t at = s.rowOf[y] + s.columnOf[x];
                    for (int bin = 0; bin < BINS; ++bin) {
                        if (s.falling[at] & (1u << bin))
                            top[bin] = std::max(top[bin], heights[at]);
                    }
                    if (s.falling[at] != 0)
                        top[BINS] = std::max(top[BINS], heights[at]);
                }
            }
        }
    }
    s.offsets = blockOffsets(s.spanX, s.spanY, width, height);
    s.binColumns = 2 * (s.spanX + 1) * BLOCK + 1;
    s.binRows = 2 * (s.spanY + 1) * BLOCK + 1;
    for (long row = 0; row < s.binRows; ++row) {
        for (long column = 0; column < s.binColumns; ++column) {
            const double dx = column - s.binColumns / 2, dy = row - s.binRows / 2;
            s.binsAt.push_back(
                dx == 0 && dy == 0 ? 0 : binsSpanned(dx - 0.5, dy - 0.5, dx + 0.5, dy + 0.5));
        }
    }
    return s;
}

// The cone of texel (x, y): the distance over the rise of the nearest
// falling texel higher than the apex, in a bin that a ray from the apex
// through it crosses, up to the widest.
double coneAt(const Search &s, long x, long y) {
    const int apex = s.heights[y * s.width + x];
    const int place = static_cast<int>((y % BLOCK) * BLOCK + x % BLOCK);
    const double perTexelX = 1.0 / s.width, perTexelY = 1.0 / s.height;
    double best = s.widest;
    for (const BlockOffset &offset : s.offsets) {
        // No texel rises more than 255 - apex levels above the apex.
        if (offset.gap * 255.0 >= best * (255 - apex))
            break;
        const long bx = x / BLOCK + offset.dx + s.spanX, by = y / BLOCK + offset.dy + s.spanY;
        const unsigned char *top =
            &s.blockTops[static_cast<std::size_t>(by * s.blocksX + bx) * (BINS + 1)];
        if (top[BINS] <= apex)
            continue;
        int highest = 0;
        for (int bin = 0; bin < BINS; ++bin) {
            if (offset.spanned[place] & (1u << bin))
                highest = std::max(highest, int(top[bin]));
        }
        // The block's nearest texel against the best so far: within reach
        // where distance^2 < (best x rise / 255)^2, compared as distance^2 <
        // bestSquared x rise^2.
        double bestSquared = best * best / (255.0 * 255.0);
        const long left = bx * BLOCK + s.firstX, bottom = by * BLOCK + s.firstY;
        const double nearX = std::max({0L, left - x, x - (left + BLOCK - 1)}) * perTexelX;
        const double nearY = std::max({0L, bottom - y, y - (bottom + BLOCK - 1)}) * perTexelY;
        if (highest <= apex ||
            nearX * nearX + nearY * nearY >= bestSquared * (highest - apex) * (highest - apex))
            continue;
        for (long ty = 0; ty < BLOCK; ++ty) {
            const long dy = bottom + ty - y;
            const double rowSquared = dy * dy * perTexelY * perTexelY;
            const std::size_t row = s.rowOf[static_cast<std::size_t>(by * BLOCK + ty)];
            const Bins *binsRow = &s.binsAt[static_cast<std::size_t>(
                (dy + s.binRows / 2) * s.binColumns + s.binColumns / 2)];
            for (long tx = 0; tx < BLOCK; ++tx) {
                const long dx = left + tx - x;
                const std::size_t at = row + s.columnOf[static_cast<std::size_t>(bx * BLOCK + tx)];
                const int rise = s.heights[at] - apex;
                if (rise <= 0 || !(s.falling[at] & binsRow[dx]))
                    continue;
                const double distanceSquared = rowSquared + dx * dx * perTexelX * perTexelX;
                if (distanceSquared < bestSquared * rise * rise) {
                    best = std::sqrt(distanceSquared) * 255.0 / rise;
                    bestSquared = best * best / (255.0 * 255.0);
                }
            }
        }
    }
    return best;
}

} // namespace

std::vector<float> computeConeRatios(const unsigned char *heights, int width, int height) {
    const Search search = searchFor(heights, width, height);
    std::vector<float> ratios(static_cast<std::size_t>(width) * height);
    const auto coneRows = [&](long firstRow, long endRow) {
        for (long y = firstRow; y < endRow; ++y) {
            for (long x = 0; x < width; ++x)
                ratios[static_cast<std::size_t>(y * width + x)] =
                    static_cast<float>(coneAt(search, x, y));
        }
    };
    // The other thread takes the upper half of the rows; without one, this
    // thread does them all.
    const long half = height / 2;
    try {
        std::thread upper([&] {
            nameThisThread(CONE_THREAD_NAME);
            coneRows(half, height);
        });
        coneRows(0, half);
        upper.join();
    } catch (const std::system_error &) {
        coneRows(0, height);
    }
    return ratios;
}

double coneReach(int width, int height) {
    const double pixels = double(width) * height;
    return pixels > CONE_SEARCH_PIXELS ? MOST_CONE_RATIO * CONE_SEARCH_PIXELS / pixels
                                       : MOST_CONE_RATIO;
}

unsigned char encodeConeRatio(float ratio) {
    const double share = std::clamp(ratio / MOST_CONE_RATIO, 0.0, 1.0);
    int code = static_cast<int>(std::floor(255.0 * std::sqrt(share)));
    // The largest byte whose ratio, as read back, is no wider: the square
    // root may land a rounding either side of a whole byte.
    if (code < 255 && decodeConeRatio(static_cast<unsigned char>(code + 1)) <= ratio)
        ++code;
    if (code > 0 && decodeConeRatio(static_cast<unsigned char>(code)) > ratio)
        --code;
    return static_cast<unsigned char>(code);
}

float decodeConeRatio(unsigned char code) {
    const double root = code / 255.0;
    return static_cast<float>(MOST_CONE_RATIO * root * root);
}
