// What the C++ side and the ARB program texts share: texture units, the
// texture coordinate sets that carry the tangent frame, and the fragment
// programs' environment parameter. Each must match the program texts, whose
// header comments name the same numbers.
#pragma once

#include "platform/gl.h"

// Texture units: 0 colour, 1 detail, 2 normal map with height in alpha, 3
// the parallax methods' height samples: the height in alpha and its cone
// ratio for cone step mapping in luminance (buildConeLevels), filtered within
// one mipmap level; 4 and 5 the same texture's base level, unfiltered and
// filtered, for cone step mapping's march (bindHeightSamples).
constexpr GLenum COLOUR_UNIT = GL_TEXTURE0_ARB;
constexpr GLenum DETAIL_UNIT = GL_TEXTURE1_ARB;
constexpr GLenum NORMAL_MAP_UNIT = GL_TEXTURE2_ARB;
constexpr GLenum HEIGHT_SAMPLES_UNIT = GL_TEXTURE3_ARB;
constexpr GLenum UNFILTERED_BASE_UNIT = GL_TEXTURE4_ARB;
constexpr GLenum FILTERED_BASE_UNIT = GL_TEXTURE5_ARB;

// Per-vertex texture coordinate sets: 0 the colour texture's (s, t), 1 the
// same (s, t) for the detail texture, 2 the bitangent, 3 the tangent.
constexpr GLenum COLOUR_COORDS = GL_TEXTURE0_ARB;
constexpr GLenum DETAIL_COORDS = GL_TEXTURE1_ARB;
constexpr GLenum BITANGENT_COORDS = GL_TEXTURE2_ARB;
constexpr GLenum TANGENT_COORDS = GL_TEXTURE3_ARB;

// Fragment environment parameter 0 = (parallax scale, parallax bias, detail scale, 0).
constexpr GLuint PARALLAX_PARAMETER = 0;
