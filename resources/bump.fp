!!ARBfp1.0
# Bump mapping, per pixel: the normal from the normal map, lit by lights 0 and
# 1 as the fixed-function row is (global ambient + diffuse x max(N.L, 0), no
# attenuation, no specular), times the colour texture.
# Reads texcoord[0] = (s,t), texcoord[1] and [2] = tangent-space vectors to
# lights 0 and 1, texture units 0 (colour) and 2 (normal map), the global
# ambient and the lights' diffuse colours.

ATTRIB texCoord = fragment.texcoord[0];
ATTRIB toLight0 = fragment.texcoord[1];
ATTRIB toLight1 = fragment.texcoord[2];
PARAM ambientLight = state.lightmodel.ambient;
PARAM diffuse0 = state.light[0].diffuse;
PARAM diffuse1 = state.light[1].diffuse;
# Texels hold trunc(n * 127 + 128) / 255, so n = texel * 255/127 - 128/127.
PARAM decode = { 2.0078740157, -1.0078740157, 0, 0 };

TEMP bumpNormal, lengths, nDotL, lighting, colour;

TEX bumpNormal, texCoord, texture[2], 2D;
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

TEX colour, texCoord, texture[0], 2D;
MUL result.color, colour, lighting;

END
