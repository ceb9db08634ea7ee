// Growing the curved centre lines of roots for the roots material.
#pragma once

#include <cstdint>
#include <vector>

// One point on a root's centre line. Coordinates are in pixels and may run
// past the tile; painting wraps them onto the torus.
struct RootVertex {
    float x;
    float y;
    float radius;
    float along; // arc length from the root's start, in pixels
};

struct RootShape {
    float x; // start position
    float y;
    float dx; // unit start direction
    float dy;
    float length;      // in pixels
    float startRadius; // the root tapers linearly to endRadius
    float endRadius;
};

// Distance between consecutive vertices of a grown root.
constexpr float ROOT_STEP = 2.0f;

// Grows a smoothly meandering centre line: its curvature wanders randomly
// but stays bounded, and its radius swells and narrows slightly along the taper.
std::vector<RootVertex> growRoot(const RootShape &shape, std::uint32_t seed);

// Radius bounds and length bounds of a family of roots, in pixels; each root
// tapers to `tipRatio` times its start radius.
struct RootSizes {
    float minRadius;
    float maxRadius;
    float minLength;
    float maxLength;
    float tipRatio;
};

// A random shape with the given sizes, drawn from the seed; its start lies
// anywhere on the tile and its direction is random.
RootShape randomRootShape(std::uint32_t seed, const RootSizes &sizes);

// A side root leaving `parent` somewhere along its thicker part, at an angle
// of roughly 30 to 65 degrees to one side or the other.
RootShape branchShape(const std::vector<RootVertex> &parent, std::uint32_t seed,
                      const RootSizes &sizes);
