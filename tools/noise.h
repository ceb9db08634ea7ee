// Integer hashing and periodic noise used by the texture generator.
#pragma once

#include <cstdint>

// Every noise function here tiles with this period (in pixels) in both
// directions, so the generated textures repeat without a seam.
constexpr int TILE_SIZE = 512;

// A well-mixed 32-bit hash of up to three integers and a seed. Pure integer
// arithmetic, so it gives the same bits on every compiler and machine.
std::uint32_t hash(std::uint32_t seed, std::int32_t a, std::int32_t b = 0, std::int32_t c = 0);

// hash() mapped to [0, 1).
float hashUnit(std::uint32_t seed, std::int32_t a, std::int32_t b = 0, std::int32_t c = 0);

// Gradient noise in about [-1, 1] at pixel position (x, y), on a lattice of
// `cells` x `cells` cells stretched over the tile; the lattice wraps after
// `cells` steps, so the noise repeats every TILE_SIZE pixels.
float gradientNoise(float x, float y, int cells, std::uint32_t seed);

// Fractal sum of gradientNoise octaves, starting at `cells` and doubling the
// lattice each octave while halving its weight; normalised to about [-1, 1].
float fractalNoise(float x, float y, int cells, int octaves, std::uint32_t seed);

// Round flecks scattered over the tile: the tile is cut into square cells
// of `cellSize` pixels (dividing TILE_SIZE), each holding a fleck with
// probability `density` at a random spot, with a radius between 0.6 and 1.0
// times `maxRadius`. Returns 1 inside a fleck, 0 outside, soft at the rim.
float flecks(float x, float y, int cellSize, float density, float maxRadius, std::uint32_t seed);

// Rounded pebbles scattered the same way as flecks(): the height of a dome
// over each, 1 at its centre falling to 0 at its rim, the highest one winning.
float domes(float x, float y, int cellSize, float density, float maxRadius, std::uint32_t seed);

// Random 2D offset of a point so that fractal noise can bend shapes
// (domain warping); each component is about [-amplitude, amplitude].
struct Warp {
    float dx;
    float dy;
};
Warp warpNoise(float x, float y, int cells, int octaves, float amplitude, std::uint32_t seed);

float clamp01(float v);
float mix(float a, float b, float t);
float smoothstep(float edge0, float edge1, float v);
// Quarter-circle rise from 0 at t = 0 to 1 at t = 1, clamped outside: the
// rounded profile of a brick's rim or a stone's edge.
float roundedRise(float t);

// Wraps a coordinate into [0, TILE_SIZE).
int wrapPixel(int v);
float wrapCoordinate(float v);
// Shortest signed difference between two coordinates on the torus.
float torusDelta(float from, float to);
