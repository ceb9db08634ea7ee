!!ARBfp1.0
# Relief bump mapping with detail and self-shadowing, 32 layers, per pixel.
# Written by tools/programs from the parallax method table; a copy in the
# working directory is read instead of this one. The surface is the height field
# z = h x scale + bias along the normal, in texture-coordinate units (h the
# normal map's alpha), the polygon at z = 0. The eye ray is marched from z =
# scale + bias down to z = bias in 32 equal layers, all sampled; the interval
# between the last layer above the surface and the first below it is halved 5
# times (binary search). Beyond 75.5 degrees off the normal the ray's reach
# across the texture stops growing. The colour texture and the normal from the
# normal map are read where the ray meets the surface, lit by lights 0 and 1 as
# the fixed-function row is (global ambient + diffuse x max(N.L, 0), no
# attenuation, no specular). Self-shadowing: from that point the way to each
# light is traced through the height field in 8 samples across the depth range,
# and the light's diffuse term keeps 1 - 4 x the most the field rises above that
# way (in depth ranges), at least 0; a flat field casts no shadow. The detail
# texture - 0.5 is added at the shifted coordinates times the detail scale.
# Reads texcoord[0] = (s,t), texcoord[1] and [2] = tangent-space vectors to
# lights 0 and 1, texcoord[3] = tangent-space vector to the eye, texture units 0
# (colour), 1 (detail), 2 (normal map, height in alpha) and 3 (the same normal
# map, for the height samples), program.env[0].xyz (scale, bias, detail scale),
# the global ambient and the lights' diffuse colours.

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
# 1 / layers, the least z of a ray's direction, 0, 1.
PARAM march = { 0.03125, 0.25, 0, 1 };
# 1 / shadow samples, how much a rise of the field darkens.
PARAM shadow = { 0.125, 4, 0, 0 };

TEMP lengths, shifted, view, layerStep, layer, height, above, diffs, searchStep, probe, bumpNormal, lightRay, lightStep, trace, rise, nDotL, lighting, colour, detailCoord, detail;

# The eye direction, and the ray's (s,t) per unit of z; then one layer's step:
# its (s,t) across scale / layers of z, and -1 / layers in w.
DP3 lengths.z, toEye, toEye;
RSQ lengths.z, lengths.z;
MUL view.xyz, toEye, lengths.z;
MAX lengths.w, view.z, march.y;
RCP lengths.w, lengths.w;
MUL view.xy, view, lengths.w;
MUL layerStep.xy, view, settings.x;
MUL layerStep.xy, layerStep, march.x;
MOV layerStep.w, -march.x;
# Layer 0, the bottom of the range (z = bias), where the surface is never below.
MAD layer.xy, view, settings.y, texCoord;
MOV layer.w, march.z;
TEX height, layer, texture[3], 2D;
ADD diffs.w, height.w, layer.w;
# 'above' becomes the layer above the highest one below the surface, the
# first the ray meets; until one is found it stays layer 1, above the bottom.
ADD above, layer, layerStep;
# Layer 1 of 32.
ADD layer, layer, layerStep;
TEX height, layer, texture[3], 2D;
CMP above, -diffs.w, layer, above;
ADD diffs.w, height.w, layer.w;
# Layer 2 of 32.
ADD layer, layer, layerStep;
TEX height, layer, texture[3], 2D;
CMP above, -diffs.w, layer, above;
ADD diffs.w, height.w, layer.w;
# Layer 3 of 32.
ADD layer, layer, layerStep;
TEX height, layer, texture[3], 2D;
CMP above, -diffs.w, layer, above;
ADD diffs.w, height.w, layer.w;
# Layer 4 of 32.
ADD layer, layer, layerStep;
TEX height, layer, texture[3], 2D;
CMP above, -diffs.w, layer, above;
ADD diffs.w, height.w, layer.w;
# Layer 5 of 32.
ADD layer, layer, layerStep;
TEX height, layer, texture[3], 2D;
CMP above, -diffs.w, layer, above;
ADD diffs.w, height.w, layer.w;
# Layer 6 of 32.
ADD layer, layer, layerStep;
TEX height, layer, texture[3], 2D;
CMP above, -diffs.w, layer, above;
ADD diffs.w, height.w, layer.w;
# Layer 7 of 32.
ADD layer, layer, layerStep;
TEX height, layer, texture[3], 2D;
CMP above, -diffs.w, layer, above;
ADD diffs.w, height.w, layer.w;
# Layer 8 of 32.
ADD layer, layer, layerStep;
TEX height, layer, texture[3], 2D;
CMP above, -diffs.w, layer, above;
ADD diffs.w, height.w, layer.w;
# Layer 9 of 32.
ADD layer, layer, layerStep;
TEX height, layer, texture[3], 2D;
CMP above, -diffs.w, layer, above;
ADD diffs.w, height.w, layer.w;
# Layer 10 of 32.
ADD layer, layer, layerStep;
TEX height, layer, texture[3], 2D;
CMP above, -diffs.w, layer, above;
ADD diffs.w, height.w, layer.w;
# Layer 11 of 32.
ADD layer, layer, layerStep;
TEX height, layer, texture[3], 2D;
CMP above, -diffs.w, layer, above;
ADD diffs.w, height.w, layer.w;
# Layer 12 of 32.
ADD layer, layer, layerStep;
TEX height, layer, texture[3], 2D;
CMP above, -diffs.w, layer, above;
ADD diffs.w, height.w, layer.w;
# Layer 13 of 32.
ADD layer, layer, layerStep;
TEX height, layer, texture[3], 2D;
CMP above, -diffs.w, layer, above;
ADD diffs.w, height.w, layer.w;
# Layer 14 of 32.
ADD layer, layer, layerStep;
TEX height, layer, texture[3], 2D;
CMP above, -diffs.w, layer, above;
ADD diffs.w, height.w, layer.w;
# Layer 15 of 32.
ADD layer, layer, layerStep;
TEX height, layer, texture[3], 2D;
CMP above, -diffs.w, layer, above;
ADD diffs.w, height.w, layer.w;
# Layer 16 of 32.
ADD layer, layer, layerStep;
TEX height, layer, texture[3], 2D;
CMP above, -diffs.w, layer, above;
ADD diffs.w, height.w, layer.w;
# Layer 17 of 32.
ADD layer, layer, layerStep;
TEX height, layer, texture[3], 2D;
CMP above, -diffs.w, layer, above;
ADD diffs.w, height.w, layer.w;
# Layer 18 of 32.
ADD layer, layer, layerStep;
TEX height, layer, texture[3], 2D;
CMP above, -diffs.w, layer, above;
ADD diffs.w, height.w, layer.w;
# Layer 19 of 32.
ADD layer, layer, layerStep;
TEX height, layer, texture[3], 2D;
CMP above, -diffs.w, layer, above;
ADD diffs.w, height.w, layer.w;
# Layer 20 of 32.
ADD layer, layer, layerStep;
TEX height, layer, texture[3], 2D;
CMP above, -diffs.w, layer, above;
ADD diffs.w, height.w, layer.w;
# Layer 21 of 32.
ADD layer, layer, layerStep;
TEX height, layer, texture[3], 2D;
CMP above, -diffs.w, layer, above;
ADD diffs.w, height.w, layer.w;
# Layer 22 of 32.
ADD layer, layer, layerStep;
TEX height, layer, texture[3], 2D;
CMP above, -diffs.w, layer, above;
ADD diffs.w, height.w, layer.w;
# Layer 23 of 32.
ADD layer, layer, layerStep;
TEX height, layer, texture[3], 2D;
CMP above, -diffs.w, layer, above;
ADD diffs.w, height.w, layer.w;
# Layer 24 of 32.
ADD layer, layer, layerStep;
TEX height, layer, texture[3], 2D;
CMP above, -diffs.w, layer, above;
ADD diffs.w, height.w, layer.w;
# Layer 25 of 32.
ADD layer, layer, layerStep;
TEX height, layer, texture[3], 2D;
CMP above, -diffs.w, layer, above;
ADD diffs.w, height.w, layer.w;
# Layer 26 of 32.
ADD layer, layer, layerStep;
TEX height, layer, texture[3], 2D;
CMP above, -diffs.w, layer, above;
ADD diffs.w, height.w, layer.w;
# Layer 27 of 32.
ADD layer, layer, layerStep;
TEX height, layer, texture[3], 2D;
CMP above, -diffs.w, layer, above;
ADD diffs.w, height.w, layer.w;
# Layer 28 of 32.
ADD layer, layer, layerStep;
TEX height, layer, texture[3], 2D;
CMP above, -diffs.w, layer, above;
ADD diffs.w, height.w, layer.w;
# Layer 29 of 32.
ADD layer, layer, layerStep;
TEX height, layer, texture[3], 2D;
CMP above, -diffs.w, layer, above;
ADD diffs.w, height.w, layer.w;
# Layer 30 of 32.
ADD layer, layer, layerStep;
TEX height, layer, texture[3], 2D;
CMP above, -diffs.w, layer, above;
ADD diffs.w, height.w, layer.w;
# Layer 31 of 32.
ADD layer, layer, layerStep;
TEX height, layer, texture[3], 2D;
CMP above, -diffs.w, layer, above;
ADD diffs.w, height.w, layer.w;
# Layer 32 of 32.
ADD layer, layer, layerStep;
TEX height, layer, texture[3], 2D;
CMP above, -diffs.w, layer, above;
ADD diffs.w, height.w, layer.w;
# The binary search keeps 'shifted' below the surface and halves the step up.
SUB shifted, above, layerStep;
MOV searchStep, layerStep;
# Step 1 of 5.
MUL searchStep, searchStep, 0.5;
ADD probe, shifted, searchStep;
TEX height, probe, texture[3], 2D;
ADD diffs.w, height.w, probe.w;
CMP shifted, -diffs.w, probe, shifted;
# Step 2 of 5.
MUL searchStep, searchStep, 0.5;
ADD probe, shifted, searchStep;
TEX height, probe, texture[3], 2D;
ADD diffs.w, height.w, probe.w;
CMP shifted, -diffs.w, probe, shifted;
# Step 3 of 5.
MUL searchStep, searchStep, 0.5;
ADD probe, shifted, searchStep;
TEX height, probe, texture[3], 2D;
ADD diffs.w, height.w, probe.w;
CMP shifted, -diffs.w, probe, shifted;
# Step 4 of 5.
MUL searchStep, searchStep, 0.5;
ADD probe, shifted, searchStep;
TEX height, probe, texture[3], 2D;
ADD diffs.w, height.w, probe.w;
CMP shifted, -diffs.w, probe, shifted;
# Step 5 of 5.
MUL searchStep, searchStep, 0.5;
ADD probe, shifted, searchStep;
TEX height, probe, texture[3], 2D;
ADD diffs.w, height.w, probe.w;
CMP shifted, -diffs.w, probe, shifted;
# The middle of the last interval.
MAD shifted, searchStep, 0.5, shifted;
# Shift first, then scale, so the detail moves with the colour. The scale
# comes from the parameter, not texture matrix 1, which keeps a stale scale
# while detail is off.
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

MOV rise.xy, march.z;
# The way to light 0.
MUL lightRay.xyz, toLight0, lengths.x;
MAX lightRay.w, lightRay.z, march.y;
RCP lightRay.w, lightRay.w;
MUL lightStep.xy, lightRay, lightRay.w;
MUL lightStep.xy, lightStep, settings.x;
MUL lightStep.xy, lightStep, shadow.x;
MOV lightStep.w, -shadow.x;
MOV trace, shifted;
MOV trace.w, march.z;
ADD trace, trace, lightStep;
TEX height, trace, texture[3], 2D;
ADD height.w, height.w, trace.w;
MAX rise.x, rise.x, height.w;
ADD trace, trace, lightStep;
TEX height, trace, texture[3], 2D;
ADD height.w, height.w, trace.w;
MAX rise.x, rise.x, height.w;
ADD trace, trace, lightStep;
TEX height, trace, texture[3], 2D;
ADD height.w, height.w, trace.w;
MAX rise.x, rise.x, height.w;
ADD trace, trace, lightStep;
TEX height, trace, texture[3], 2D;
ADD height.w, height.w, trace.w;
MAX rise.x, rise.x, height.w;
ADD trace, trace, lightStep;
TEX height, trace, texture[3], 2D;
ADD height.w, height.w, trace.w;
MAX rise.x, rise.x, height.w;
ADD trace, trace, lightStep;
TEX height, trace, texture[3], 2D;
ADD height.w, height.w, trace.w;
MAX rise.x, rise.x, height.w;
ADD trace, trace, lightStep;
TEX height, trace, texture[3], 2D;
ADD height.w, height.w, trace.w;
MAX rise.x, rise.x, height.w;
ADD trace, trace, lightStep;
TEX height, trace, texture[3], 2D;
ADD height.w, height.w, trace.w;
MAX rise.x, rise.x, height.w;
# The way to light 1.
MUL lightRay.xyz, toLight1, lengths.y;
MAX lightRay.w, lightRay.z, march.y;
RCP lightRay.w, lightRay.w;
MUL lightStep.xy, lightRay, lightRay.w;
MUL lightStep.xy, lightStep, settings.x;
MUL lightStep.xy, lightStep, shadow.x;
MOV lightStep.w, -shadow.x;
MOV trace, shifted;
MOV trace.w, march.z;
ADD trace, trace, lightStep;
TEX height, trace, texture[3], 2D;
ADD height.w, height.w, trace.w;
MAX rise.y, rise.y, height.w;
ADD trace, trace, lightStep;
TEX height, trace, texture[3], 2D;
ADD height.w, height.w, trace.w;
MAX rise.y, rise.y, height.w;
ADD trace, trace, lightStep;
TEX height, trace, texture[3], 2D;
ADD height.w, height.w, trace.w;
MAX rise.y, rise.y, height.w;
ADD trace, trace, lightStep;
TEX height, trace, texture[3], 2D;
ADD height.w, height.w, trace.w;
MAX rise.y, rise.y, height.w;
ADD trace, trace, lightStep;
TEX height, trace, texture[3], 2D;
ADD height.w, height.w, trace.w;
MAX rise.y, rise.y, height.w;
ADD trace, trace, lightStep;
TEX height, trace, texture[3], 2D;
ADD height.w, height.w, trace.w;
MAX rise.y, rise.y, height.w;
ADD trace, trace, lightStep;
TEX height, trace, texture[3], 2D;
ADD height.w, height.w, trace.w;
MAX rise.y, rise.y, height.w;
ADD trace, trace, lightStep;
TEX height, trace, texture[3], 2D;
ADD height.w, height.w, trace.w;
MAX rise.y, rise.y, height.w;
SUB rise.xy, rise, bumpNormal.w;
MAD_SAT rise.xy, rise, -shadow.y, march.w;
MUL nDotL.xy, nDotL, rise;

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
