!!ARBfp1.0
# Parallax bump mapping with detail, per pixel: the texture coordinates
# shifted along the tangent-space eye direction by height x scale + bias
# (offset limited: no division by its z), then the colour texture and the
# normal from the normal map both at the shifted coordinates, lit by lights 0
# and 1 as the fixed-function row is (global ambient + diffuse x max(N.L, 0),
# no attenuation, no specular), plus the detail texture - 0.5 at the shifted
# coordinates times the detail scale.
# Reads texcoord[0] = (s,t), texcoord[1] and [2] = tangent-space vectors to
# lights 0 and 1, texcoord[3] = tangent-space vector to the eye, texture units
# 0 (colour), 1 (detail) and 2 (normal map, height in alpha),
# program.env[0].xyz (scale, bias, detail scale), the global ambient and the
# lights' diffuse colours.

ATTRIB texCoord = fragment.texcoord[0];
ATTRIB toLight0 = fragment.texcoord[1];
ATTRIB toLight1 = fragment.texcoord[2];
ATTRIB toEye = fragment.texcoord[3];
PARAM settings = program.env[0];
PARAM ambientLight = state.lightmodel.ambient;
PARAM diffuse0 = state.light[0].diffuse;
PARAM diffuse1 = state.light[1].diffuse;
# Texels hold trunc(n * 127 + 128) / 255, so n = texel * 255/127 - 128/127.
PARAM decode = { 2.0078740157, -1.0078740157, 0, 0 };
PARAM midGrey = { 0.5, 0.5, 0.5, 0.5 };

TEMP height, lengths, shifted, bumpNormal, nDotL, lighting, colour, detailCoord, detail;

TEX height, texCoord, texture[2], 2D;
MAD height.w, height.w, settings.x, settings.y;
DP3 lengths.z, toEye, toEye;
RSQ lengths.z, lengths.z;
MUL lengths.z, lengths.z, height.w;
MAD shifted.xy, toEye, lengths.z, texCoord;
# Shift first, then scale, so the detail moves with the colour. The scale
# comes from the parameter, not texture matrix 1, which keeps a stale scale
# while detail is off. Scaled before the first fetch at the shifted
# coordinates, so that all fetches there make one texture indirection.
MUL detailCoord.xy, shifted, settings.z;

TEX bumpNormal, shifted, texture[2], 2D;
MAD bumpNormal.xyz, bumpNormal, decode.x, decode.y;
DP3 lengths.z, bumpNormal, bumpNormal;
RSQ lengths.z, lengths.z;
MUL bumpNormal.xyz, bumpNormal, lengths.z;

# N.L over |L| for both lights at once; _SAT gives max(N.L, 0).
DP3 lengths.x, toLight0, toLight0;
DP3 lengths.y, toLight1, toLight1;
RSQ lengths.x, lengths.x;
RSQ lengths.y, lengths.y;
DP3 nDotL.x, bumpNormal, toLight0;
DP3 nDotL.y, bumpNormal, toLight1;
MUL_SAT nDotL.xy, nDotL, lengths;

# Clamped as the fixed-function vertex colour is before texturing.
MAD lighting, diffuse0, nDotL.x, ambientLight;
MAD_SAT lighting, diffuse1, nDotL.y, lighting;

TEX colour, shifted, texture[0], 2D;
TEX detail, detailCoord, texture[1], 2D;

# Signed add of the detail, as the fixed-function row combines it.
SUB detail.xyz, detail, midGrey;
MAD result.color.xyz, colour, lighting, detail;
MUL result.color.w, colour.w, lighting.w;

END
