// Writes the parallax methods' fragment programs: the offset-limited shift or
// the march unrolled layer by layer, the ray hit each method makes of it, the
// self-shadowing trace, the lighting and the detail.
#include "tools/programs/parallax_programs.h"

#include "assets/cone_map.h"

#include <cctype>
#include <cstdio>

#include "render/program_interface.h"

namespace {

// The eye and light directions' least z: beyond acos(0.25), 75.5 degrees off
// the normal, a ray's reach across the texture stops growing, so that a march
// at a grazing view samples no farther than 4 x the depth range away.
constexpr double LEAST_RAY_Z = 0.25;
// A light's diffuse term keeps 1 - SHADOW_DARKENING x the most the height
// field rises above the way to it, as a fraction of the depth range.
constexpr double SHADOW_DARKENING = 4.0;

std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", value);
    return text;
}

// A texture unit and the fragment programs' parameter as the texts name
// them; the numbers come from the interface the C++ side binds by.
std::string unitNumber(GLenum unit) {
    return std::to_string(unit - GL_TEXTURE0_ARB);
}
std::string texture(GLenum unit) {
    return "texture[" + unitNumber(unit) + "]";
}
const std::string PARAMETER = "program.env[" + std::to_string(PARALLAX_PARAMETER) + "]";

// Comment lines of the generated texts are at most this long; those of
// offset limiting without self-shadowing, which were written by hand before
// the generator, keep the width they were written with.
constexpr std::size_t COMMENT_WIDTH = 80;
constexpr std::size_t START_COMMENT_WIDTH = 78;

struct Program {
    const MethodVariant &variant;
    const ParallaxMethod &method;
    ParallaxRow row;
    int detail;
    std::string text;

    Program &operator<<(const std::string &line) {
        text += line + "\n";
        return *this;
    }
    bool bumps() const { return row == PARALLAX_BUMP; }
    // Offset limiting without self-shadowing: the texts the viewer started
    // with, whose wording the generator keeps.
    bool start() const { return !marches(method) && !variant.shadows; }
};

std::string title(const Program &p) {
    std::string words = methodRowLabel(p.method, p.row);
    words[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(words[0])));
    if (p.detail)
        words += p.variant.shadows ? " with detail and self-shadowing" : " with detail";
    else if (p.variant.shadows)
        words += " with self-shadowing";
    if (marches(p.method))
        words += ", " + std::to_string(marchCount(p.variant)) + " " + p.method.countWord;
    return words;
}

std::string rayHitWords(const ParallaxMethod &method) {
    switch (method.rayHit) {
    case RayHit::OFFSET_LIMITED:
        break;
    case RayHit::LAST_LAYER:
        return "the first layer on or below the surface is taken.";
    case RayHit::SECANT:
        return "between the last layer above the surface and the first on or below it, the "
               "crossing is interpolated (one secant step).";
    case RayHit::BINARY_SEARCH:
        return "the interval between the last layer above the surface and the first on or below "
               "it is halved " +
               std::to_string(BINARY_SEARCH_STEPS) + " times (binary search).";
    case RayHit::CONE_STEPS:
        break;
    }
    return "";
}

// A paragraph as comment lines of at most COMMENT_WIDTH characters
// (START_COMMENT_WIDTH for the start's texts).
void writeComment(Program &p, const std::string &paragraph) {
    const std::size_t width = p.start() ? START_COMMENT_WIDTH : COMMENT_WIDTH;
    std::string line = "#";
    std::size_t start = 0;
    while (start < paragraph.size()) {
        std::size_t end = paragraph.find(' ', start);
        if (end == std::string::npos)
            end = paragraph.size();
        const std::string word = paragraph.substr(start, end - start);
        if (line.size() + 1 + word.size() > width) {
            p << line;
            line = "#";
        }
        line += " " + word;
        start = end + 1;
    }
    p << line;
}

// What the start's texts say they compute.
std::string startAbout(const Program &p) {
    return title(p) +
           ", per pixel: the texture coordinates shifted along the tangent-space eye "
           "direction by height x scale + bias (offset limited: no division by its z), " +
           (p.bumps() ? "then the colour texture and the normal from the normal map both at the "
                        "shifted coordinates, lit by lights 0 and 1 as the fixed-function row is "
                        "(global ambient + diffuse x max(N.L, 0), no attenuation, no specular)"
                      : "the colour texture there, lit by lights 0 and 1 with the surface's own "
                        "normal (0,0,1) as the fixed-function row is (global ambient + diffuse x "
                        "max(N.L, 0), no attenuation, no specular)") +
           (p.detail ? ", plus the detail texture - 0.5 at the shifted coordinates times the "
                       "detail scale."
                     : ".");
}

// What the generated texts say they compute.
std::string generatedAbout(const Program &p) {
    std::string about = title(p) + ", per pixel. Written by tools/programs from the parallax "
                                   "method table; a copy in the working directory is read "
                                   "instead of this one.";
    about += " The surface is the height field z = h x scale + bias along the normal, in "
             "texture-coordinate units (h the normal map's alpha), the polygon at z = 0.";
    if (p.method.rayHit == RayHit::CONE_STEPS) {
        about += " The eye ray is sampled where it enters the range, at z = scale + bias, "
                 "and then takes " +
                 std::to_string(marchCount(p.variant)) +
                 " steps, a sample each: from the last point above the surface it steps down "
                 "to the side of the cone that the cone map stands on the surface there "
                 "(the height samples' luminance: the square root of the cone's share of the "
                 "widest), where it can have entered the surface but not left it again, and "
                 "by at least one layer of the start's march; once a step ends on or below the "
                 "surface, the steps halve the way between the two, and a secant step between "
                 "them ends the march. The last " +
                 std::to_string(CONE_FILTERED_STEPS) +
                 " samples read the height samples' base level filtered, as the surface is; "
                 "those before them read it unfiltered, a cheaper fetch that steers toward the "
                 "surface, and halve the way only while it is longer than one layer. Beyond "
                 "75.5 degrees off the normal the ray's reach across the texture stops growing.";
    } else if (marches(p.method)) {
        about += " The eye ray is marched from z = scale + bias down to z = bias in " +
                 std::to_string(marchCount(p.variant)) + " equal layers, all sampled; " +
                 rayHitWords(p.method) +
                 " Beyond 75.5 degrees off the normal the ray's reach "
                 "across the texture stops growing.";
    } else {
        about += " The texture coordinates are shifted along the tangent-space eye direction by "
                 "height x scale + bias (offset limited: no division by its z).";
    }
    about += std::string(" The colour texture") +
             (p.bumps() ? " and the normal from the normal map are" : " is") +
             " read where the ray meets the surface, lit by lights 0 and 1 as the "
             "fixed-function row is (global ambient + diffuse x max(N.L, 0), no attenuation, "
             "no specular)" +
             (p.bumps() ? "." : " with the surface's own normal (0,0,1).");
    if (p.variant.shadows) {
        about += " Self-shadowing: from that point the way to each light is traced through the "
                 "height field in " +
                 std::to_string(SHADOW_SAMPLES) +
                 " samples across the depth range, and the light's diffuse term keeps 1 - " +
                 number(SHADOW_DARKENING) +
                 " x the most the field rises above that way (in depth ranges), at least 0; a "
                 "flat field casts no shadow.";
    }
    if (p.detail) {
        about += " The detail texture - 0.5 is added at the shifted coordinates times the "
                 "detail scale.";
    }
    return about;
}

// The units a text reads the height samples from: mipmapped, and for cone
// step mapping's march their base level unfiltered and filtered.
std::string heightSampleUnits(const Program &p) {
    if (p.method.rayHit != RayHit::CONE_STEPS)
        return unitNumber(HEIGHT_SAMPLES_UNIT);
    return unitNumber(HEIGHT_SAMPLES_UNIT) + ", " + unitNumber(UNFILTERED_BASE_UNIT) + ", " +
           unitNumber(FILTERED_BASE_UNIT);
}

void writeHeader(Program &p) {
    p << "!!ARBfp1.0";
    writeComment(p, p.start() ? startAbout(p) : generatedAbout(p));
    const bool samplesHeights = marches(p.method) || p.variant.shadows;
    const std::string normalMap = p.bumps() || !p.start() ? "normal map, height in alpha"
                                                          : "height in the normal map's alpha";
    writeComment(p, "Reads texcoord[0] = (s,t), texcoord[1] and [2] = tangent-space vectors to "
                    "lights 0 and 1, texcoord[3] = tangent-space vector to the eye, texture "
                    "units " +
                        unitNumber(COLOUR_UNIT) + " (colour)" +
                        (p.detail ? ", " + unitNumber(DETAIL_UNIT) + " (detail)" : "") +
                        (samplesHeights ? ", " : " and ") + unitNumber(NORMAL_MAP_UNIT) + " (" +
                        normalMap + ")" +
                        (samplesHeights ? " and " + heightSampleUnits(p) +
                                              " (the height samples: the height in alpha, its "
                                              "cone ratio in luminance)"
                                        : "") +
                        ", " + PARAMETER + "." +
                        (p.detail ? "xyz (scale, bias, detail scale)" : "xy (scale, bias)") +
                        ", the global ambient and the lights' diffuse colours.");
    p << "";
}

void writeDeclarations(Program &p) {
    p << "ATTRIB texCoord = fragment.texcoord[0];";
    p << "ATTRIB toLight0 = fragment.texcoord[1];";
    p << "ATTRIB toLight1 = fragment.texcoord[2];";
    p << "ATTRIB toEye = fragment.texcoord[3];";
    p << "PARAM settings = " + PARAMETER + ";";
    p << "PARAM ambientLight = state.lightmodel.ambient;";
    p << "PARAM diffuse0 = state.light[0].diffuse;";
    p << "PARAM diffuse1 = state.light[1].diffuse;";
    if (p.bumps()) {
        p << "# Texels hold trunc(n * 127 + 128) / 255, so n = texel * 255/127 - 128/127.";
        p << "PARAM decode = { 2.0078740157, -1.0078740157, 0, 0 };";
    }
    if (p.detail)
        p << "PARAM midGrey = { 0.5, 0.5, 0.5, 0.5 };";
    if (marches(p.method) || p.variant.shadows) {
        p << "# 1 / layers, the least z of a ray's direction, 0, 1.";
        p << "PARAM march = { " + number(1.0 / marchCount(p.variant)) + ", " + number(LEAST_RAY_Z) +
                 ", 0, 1 };";
    }
    if (p.method.rayHit == RayHit::CONE_STEPS) {
        p << "# 1 / the widest cone ratio, a least length, the shortest step (one layer";
        p << "# of the start's march), one half.";
        p << "PARAM cone = { " + number(1.0 / MOST_CONE_RATIO) + ", 1e-12, " +
                 number(1.0 / START_LAYERS) + ", 0.5 };";
    }
    if (p.variant.shadows) {
        p << "# 1 / shadow samples, how much a rise of the field darkens.";
        p << "PARAM shadow = { " + number(1.0 / SHADOW_SAMPLES) + ", " + number(SHADOW_DARKENING) +
                 ", 0, 0 };";
    }
    p << "";
    std::string temps = p.start() ? "TEMP height, lengths, shifted" : "TEMP lengths, shifted";
    if (p.method.rayHit == RayHit::CONE_STEPS)
        temps += ", view, ascent, speed, bottom, height, above, below, next, stepLength, probe";
    else if (marches(p.method))
        temps += ", view, layerStep, layer, height, above, diffs";
    if (p.method.rayHit == RayHit::SECANT)
        temps += ", crossing, below";
    if (p.method.rayHit == RayHit::BINARY_SEARCH)
        temps += ", searchStep, probe";
    if (!marches(p.method) && !p.start())
        temps += ", height";
    temps += p.bumps() ? ", bumpNormal" : (p.variant.shadows ? ", surface" : "");
    if (p.variant.shadows)
        temps += ", lightRay, lightStep, trace, rise";
    temps += ", nDotL, lighting, colour";
    if (p.detail)
        temps += ", detailCoord, detail";
    p << temps + ";";
    p << "";
}

void writeOffsetLimited(Program &p) {
    p << "TEX height, texCoord, " + texture(NORMAL_MAP_UNIT) + ", 2D;";
    p << "MAD height.w, height.w, settings.x, settings.y;";
    p << "DP3 lengths.z, toEye, toEye;";
    p << "RSQ lengths.z, lengths.z;";
    p << "MUL lengths.z, lengths.z, height.w;";
    p << "MAD shifted.xy, toEye, lengths.z, texCoord;";
}

// The unit eye direction in view, then in view.xy the ray's (s,t) per unit
// of z, whose z is at least LEAST_RAY_Z.
void writeRayDirection(Program &p) {
    p << "# The eye direction, and the ray's (s,t) per unit of z.";
    p << "DP3 lengths.z, toEye, toEye;";
    p << "RSQ lengths.z, lengths.z;";
    p << "MUL view.xyz, toEye, lengths.z;";
    p << "MAX lengths.w, view.z, march.y;";
    p << "RCP lengths.w, lengths.w;";
    p << "MUL view.xy, view, lengths.w;";
}

// Layer k lies at z = bias + k x scale / layers; its (s,t) in xy and -k /
// layers in w, so that h + w is how far the surface lies above it, in depth
// ranges: 0 or more on or below the surface.
void writeMarch(Program &p) {
    const int layers = marchCount(p.variant);
    writeRayDirection(p);
    p << "# One layer's step: its (s,t) across scale / layers of z, and -1 / layers in w.";
    p << "MUL layerStep.xy, view, settings.x;";
    p << "MUL layerStep.xy, layerStep, march.x;";
    p << "MOV layerStep.w, -march.x;";
    p << "# Layer 0, the bottom of the range (z = bias), always on or below the surface.";
    p << "MAD layer.xy, view, settings.y, texCoord;";
    p << "MOV layer.w, march.z;";
    p << "TEX height, layer, " + texture(HEIGHT_SAMPLES_UNIT) + ", 2D;";
    p << "ADD diffs.w, height.w, layer.w;";
    p << "# 'above' becomes the layer above the highest one on or below the surface,";
    p << "# the first the ray meets; until another is found, layer 1, above the bottom.";
    p << "ADD above, layer, layerStep;";
    if (p.method.rayHit == RayHit::SECANT) {
        p << "# 'crossing': how far the surface lies above those two layers, (0, -1) at first.";
        p << "MOV crossing.x, march.z;";
        p << "MOV crossing.y, -march.w;";
    }
    for (int k = 1; k <= layers; ++k) {
        p << "# Layer " + std::to_string(k) + " of " + std::to_string(layers) + ".";
        p << "ADD layer, layer, layerStep;";
        p << "TEX height, layer, " + texture(HEIGHT_SAMPLES_UNIT) + ", 2D;";
        p << "CMP above, diffs.w, above, layer;";
        if (p.method.rayHit == RayHit::SECANT)
            p << "MOV diffs.z, diffs.w;";
        p << "ADD diffs.w, height.w, layer.w;";
        if (p.method.rayHit == RayHit::SECANT)
            p << "CMP crossing.xy, diffs.z, crossing, diffs.zwzw;";
    }
    p << "# The top layer on the surface, which only a height of 1 reaches: the ray";
    p << "# meets the field where it enters the range.";
    p << "ADD layer, layer, layerStep;";
    p << "CMP above, diffs.w, above, layer;";
    if (p.method.rayHit == RayHit::SECANT)
        p << "CMP crossing.xy, diffs.w, crossing, -march.zwzw;";
    switch (p.method.rayHit) {
    case RayHit::OFFSET_LIMITED:
    case RayHit::CONE_STEPS:
        break;
    case RayHit::LAST_LAYER:
        p << "# The first layer on or below the surface.";
        p << "SUB shifted, above, layerStep;";
        break;
    case RayHit::SECANT:
        p << "# Where the line between the two layers' distances to the surface is 0.";
        p << "SUB lengths.w, crossing.x, crossing.y;";
        p << "RCP lengths.w, lengths.w;";
        p << "MUL lengths.w, crossing.x, lengths.w;";
        p << "SUB lengths.w, lengths.w, march.w;";
        p << "MAD shifted, layerStep, lengths.w, above;";
        p << "# A second secant step (regula falsi): the point found replaces the layer";
        p << "# on its side of the surface, and the line between the two is taken again.";
        p << "SUB below, above, layerStep;";
        p << "TEX height, shifted, " + texture(HEIGHT_SAMPLES_UNIT) + ", 2D;";
        p << "ADD diffs.w, height.w, shifted.w;";
        p << "CMP above, diffs.w, shifted, above;";
        p << "CMP below, diffs.w, below, shifted;";
        p << "CMP crossing.x, diffs.w, crossing.x, diffs.w;";
        p << "CMP crossing.y, diffs.w, diffs.w, crossing.y;";
        p << "SUB lengths.w, crossing.x, crossing.y;";
        p << "RCP lengths.w, lengths.w;";
        p << "MUL lengths.w, crossing.x, lengths.w;";
        p << "LRP shifted, lengths.w, above, below;";
        break;
    case RayHit::BINARY_SEARCH:
        p << "# The binary search keeps 'shifted' on or below the surface and halves the";
        p << "# step up.";
        p << "SUB shifted, above, layerStep;";
        p << "MOV searchStep, layerStep;";
        for (int step = 1; step <= BINARY_SEARCH_STEPS; ++step) {
            p << "# Step " + std::to_string(step) + " of " + std::to_string(BINARY_SEARCH_STEPS) +
                     ".";
            p << "MUL searchStep, searchStep, 0.5;";
            p << "ADD probe, shifted, searchStep;";
            p << "TEX height, probe, " + texture(HEIGHT_SAMPLES_UNIT) + ", 2D;";
            p << "ADD diffs.w, height.w, probe.w;";
            p << "CMP shifted, diffs.w, shifted, probe;";
        }
        p << "# The middle of the last interval.";
        p << "MAD shifted, searchStep, 0.5, shifted;";
        break;
    }
}

// A sample's step share into <sample>.z from its cone, which the texel
// holds as the square root of its share of the widest.
void writeStepShare(Program &p, const std::string &sample) {
    p << "MUL " + sample + ".z, height.x, height.x;";
    p << "ADD stepLength.x, " + sample + ".z, speed.x;";
    p << "RCP stepLength.x, stepLength.x;";
    p << "MUL " + sample + ".z, " + sample + ".z, stepLength.x;";
}

// Every point the march samples lies on the ray: 'bottom', where it leaves
// the range at z = bias, plus 'ascent' x z for its height z above there, in
// depth ranges (1 where it enters the range). 'above' is (z, gap, step
// share) of the last sample found above the surface, the gap being how far
// above and the step share cone / (cone + speed), the part of the gap that a
// step down to the side of its cone takes; 'below' is (z, gap) of the first
// sample on or below it after 'above', with a gap of 1 while there is none;
// 'next' is (z, gap, step share) of a sample. Each sample either steps down
// from 'above' by its cone or, once 'below' is found, halves the way between
// the two. The first samples read the base level unfiltered, a cheaper
// fetch that is near enough to steer by but not to close in on the surface
// with: they halve the way only while it is longer than the shortest step.
// The last CONE_FILTERED_STEPS read it filtered, as the surface is.
void writeConeMarch(Program &p) {
    writeRayDirection(p);
    p << "# Its (s,t) per depth range up.";
    p << "MUL ascent.xy, view, settings.x;";
    p << "# How far across the ray goes per depth range, in widest cones.";
    p << "MUL speed.xy, ascent, ascent;";
    p << "ADD speed.x, speed.x, speed.y;";
    p << "MAX speed.x, speed.x, cone.y;";
    p << "RSQ speed.y, speed.x;";
    p << "MUL speed.x, speed.x, speed.y;";
    p << "MUL speed.x, speed.x, cone.x;";
    p << "# Where the ray leaves the range, z = bias, and where it enters it, z = scale";
    p << "# + bias; a height of 1 there is met right away.";
    p << "MAD bottom.xy, view, settings.y, texCoord;";
    p << "ADD probe.xy, bottom, ascent;";
    p << "TEX height, probe, " + texture(FILTERED_BASE_UNIT) + ", 2D;";
    p << "MOV above.x, march.w;";
    p << "SUB above.y, march.w, height.w;";
    writeStepShare(p, "above");
    p << "MOV below.x, above.x;";
    p << "CMP below.y, -above.y, march.w, above.y;";
    const int steps = marchCount(p.variant);
    for (int step = 1; step <= steps; ++step) {
        const bool filtered = step > steps - CONE_FILTERED_STEPS;
        p << "# Step " + std::to_string(step) + " of " + std::to_string(steps) +
                 ": down from 'above' by its gap x its step share, at least one";
        p << "# layer of the start's march; or, with 'below' found, halfway between the";
        p << std::string("# two") +
                 (filtered ? ". Filtered." : " if they lie more than that apart. Unfiltered.");
        p << "MUL stepLength.x, above.z, above.y;";
        p << "MAX stepLength.x, stepLength.x, cone.z;";
        p << "SUB next.x, above.x, stepLength.x;";
        p << "LRP next.y, cone.w, above.x, below.x;";
        if (!filtered) {
            p << "SUB next.w, above.x, below.x;";
            p << "SUB next.w, next.w, cone.z;";
            p << "CMP next.y, next.w, below.x, next.y;";
        }
        p << "CMP next.x, -below.y, next.x, next.y;";
        p << "MAD probe.xy, ascent, next.x, bottom;";
        p << "TEX height, probe, " + texture(filtered ? FILTERED_BASE_UNIT : UNFILTERED_BASE_UNIT) +
                 ", 2D;";
        p << "SUB next.y, next.x, height.w;";
        writeStepShare(p, "next");
        p << "CMP above.xyz, -next.y, next, above;";
        p << "CMP below.xy, -next.y, below, next;";
    }
    p << "# Between 'above' and 'below', where the line through their gaps is 0 (one";
    p << "# secant step); without 'below', 'above'.";
    p << "SUB lengths.x, above.y, below.y;";
    p << "MAX lengths.x, lengths.x, cone.y;";
    p << "RCP lengths.x, lengths.x;";
    p << "MUL lengths.x, above.y, lengths.x;";
    p << "LRP lengths.x, lengths.x, below.x, above.x;";
    p << "CMP lengths.x, -below.y, above.x, lengths.x;";
    p << "MAD shifted, ascent, lengths.x, bottom;";
}

void writeSurfaceAndLighting(Program &p) {
    if (p.detail) {
        p << "# Shift first, then scale, so the detail moves with the colour. The scale";
        p << "# comes from the parameter, not texture matrix 1, which keeps a stale scale";
        p << "# while detail is off." +
                 std::string(p.start() ? " Scaled before the first fetch at the shifted" : "");
        if (p.start())
            p << "# coordinates, so that all fetches there make one texture indirection.";
        p << "MUL detailCoord.xy, shifted, settings.z;";
    }
    p << "";
    if (p.bumps()) {
        p << "TEX bumpNormal, shifted, " + texture(NORMAL_MAP_UNIT) + ", 2D;";
        p << "MAD bumpNormal.xyz, bumpNormal, decode.x, decode.y;";
        p << "DP3 lengths.z, bumpNormal, bumpNormal;";
        p << "RSQ lengths.z, lengths.z;";
        p << "MUL bumpNormal.xyz, bumpNormal, lengths.z;";
        p << "";
        p << "# N.L over |L| for both lights at once; _SAT gives max(N.L, 0).";
    } else {
        if (p.variant.shadows)
            p << "TEX surface, shifted, " + texture(NORMAL_MAP_UNIT) + ", 2D;";
        p << "# With N = (0,0,1), N.L over |L| is L.z over |L|; _SAT gives max(N.L, 0).";
    }
    p << "DP3 lengths.x, toLight0, toLight0;";
    p << "DP3 lengths.y, toLight1, toLight1;";
    p << "RSQ lengths.x, lengths.x;";
    p << "RSQ lengths.y, lengths.y;";
    if (p.bumps()) {
        p << "DP3 nDotL.x, bumpNormal, toLight0;";
        p << "DP3 nDotL.y, bumpNormal, toLight1;";
        p << "MUL_SAT nDotL.xy, nDotL, lengths;";
    } else {
        p << "MUL_SAT nDotL.x, toLight0.z, lengths.x;";
        p << "MUL_SAT nDotL.y, toLight1.z, lengths.y;";
    }
}

// The way to each light from the point found, in (s,t) and in -samples /
// shadow samples (w); the most h + w - h(point) over the samples is how far
// the field rises above that way.
void writeShadows(Program &p) {
    const std::string surface = p.bumps() ? "bumpNormal" : "surface";
    p << "";
    p << "MOV rise.xy, march.z;";
    for (int light = 0; light < 2; ++light) {
        const std::string l = std::to_string(light);
        const std::string component = light == 0 ? "x" : "y";
        p << "# The way to light " + l + ".";
        p << "MUL lightRay.xyz, toLight" + l + ", lengths." + component + ";";
        p << "MAX lightRay.w, lightRay.z, march.y;";
        p << "RCP lightRay.w, lightRay.w;";
        p << "MUL lightStep.xy, lightRay, lightRay.w;";
        p << "MUL lightStep.xy, lightStep, settings.x;";
        p << "MUL lightStep.xy, lightStep, shadow.x;";
        p << "MOV lightStep.w, -shadow.x;";
        p << "MOV trace, shifted;";
        p << "MOV trace.w, march.z;";
        for (int sample = 1; sample <= SHADOW_SAMPLES; ++sample) {
            p << "ADD trace, trace, lightStep;";
            p << "TEX height, trace, " + texture(HEIGHT_SAMPLES_UNIT) + ", 2D;";
            p << "ADD height.w, height.w, trace.w;";
            p << "MAX rise." + component + ", rise." + component + ", height.w;";
        }
    }
    p << "SUB rise.xy, rise, " + surface + ".w;";
    p << "MAD_SAT rise.xy, rise, -shadow.y, march.w;";
    p << "MUL nDotL.xy, nDotL, rise;";
}

void writeColour(Program &p) {
    p << "";
    p << "# Clamped as the fixed-function vertex colour is before texturing.";
    p << "MAD lighting, diffuse0, nDotL.x, ambientLight;";
    p << "MAD_SAT lighting, diffuse1, nDotL.y, lighting;";
    p << "";
    p << "TEX colour, shifted, " + texture(COLOUR_UNIT) + ", 2D;";
    if (p.detail) {
        p << "TEX detail, detailCoord, " + texture(DETAIL_UNIT) + ", 2D;";
        p << "";
        p << "# Signed add of the detail, as the fixed-function row combines it.";
        p << "SUB detail.xyz, detail, midGrey;";
        p << "MAD result.color.xyz, colour, lighting, detail;";
        p << "MUL result.color.w, colour.w, lighting.w;";
    } else {
        p << "MUL result.color, colour, lighting;";
    }
    p << "";
    p << "END";
}

} // namespace

std::string parallaxProgramText(const MethodVariant &variant, ParallaxRow row, int detail) {
    Program p{variant, PARALLAX_METHODS[variant.method], row, detail, ""};
    writeHeader(p);
    writeDeclarations(p);
    if (p.method.rayHit == RayHit::CONE_STEPS)
        writeConeMarch(p);
    else if (marches(p.method))
        writeMarch(p);
    else
        writeOffsetLimited(p);
    writeSurfaceAndLighting(p);
    if (variant.shadows)
        writeShadows(p);
    writeColour(p);
    return p.text;
}

std::vector<GeneratedText> generatedParallaxPrograms() {
    std::vector<GeneratedText> texts;
    for (int index = 0; index < METHOD_VARIANT_COUNT; ++index) {
        const MethodVariant variant = variantAt(index);
        for (int row = 0; row < PARALLAX_ROW_COUNT; ++row) {
            for (int detail = 0; detail < 2; ++detail) {
                const ParallaxRow parallaxRow = static_cast<ParallaxRow>(row);
                texts.push_back({methodTextName(variant, parallaxRow, detail),
                                 parallaxProgramText(variant, parallaxRow, detail)});
            }
        }
    }
    return texts;
}
