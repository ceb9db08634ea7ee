// Cone ratios of a height field for cone step mapping: for each texel, how
// far a ray may travel across the texture per unit of height above the
// surface there before it could pass through a bump and out again.
#pragma once

#include <vector>

// The widest cone kept, in texture-coordinate units across per unit of
// height (the whole depth range): the search for obstacles stops this far
// from each texel, and a march step never reaches farther.
constexpr double MOST_CONE_RATIO = 0.125;
// In an image of k times as many pixels as this the search reaches 1 / k as
// far across in texture coordinates (1 / sqrt(k) as many texels), so that
// its work, texels times the square of the reach in texels, stays about that
// of an image of this size.
constexpr double CONE_SEARCH_PIXELS = 512.0 * 512.0;

// The name of the second thread computeConeRatios works on.
constexpr const char CONE_THREAD_NAME[] = "cones";

// The cone ratio of each texel of a field of 8-bit heights (row by row,
// repeating at the edges), in texture-coordinate units per unit of height.
// The cone stands on the surface at the texel and opens upward. It is the
// widest, up to coneReach(width, height), that holds no texel higher than
// its apex beyond which the filtered field falls away again along a ray
// from the apex through that texel: a ray that steps from the cone's axis
// to its side may enter the surface but cannot leave it again (relaxed
// cones). The rows are shared out between this thread and one more.
std::vector<float> computeConeRatios(const unsigned char *heights, int width, int height);

// The widest cone kept for an image of that size: MOST_CONE_RATIO, or less
// for an image of more than CONE_SEARCH_PIXELS.
double coneReach(int width, int height);

// A cone ratio as the byte the texture holds: the square root of its share
// of MOST_CONE_RATIO, rounded down so that the cone read back is never wider,
// and the ratio that a byte stands for.
unsigned char encodeConeRatio(float ratio);
float decodeConeRatio(unsigned char code);
