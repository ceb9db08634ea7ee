!!ARBfp1.0
# Parallax occlusion mapping with self-shadowing, 16 layers, per pixel. Written
# by tools/programs from the parallax method table; a copy in the working
# directory is read instead of this one. The surface is the height field z = h x
# scale + bias along the normal, in texture-coordinate units (h the normal map's
# alpha), the polygon at z = 0. The eye ray is marched from z = scale + bias
# down to z = bias in 16 equal layers, all sampled; between the last layer above
# the surface and the first below it, the crossing is interpolated (one secant
# step). Beyond 75.5 degrees off the normal the ray's reach across the texture
# stops growing. The colour texture is read where the ray meets the surface, lit
# by lights 0 and 1 as the fixed-function row is (global ambient + diffuse x
# max(N.L, 0), no attenuation, no specular) with the surface's own normal
# (0,0,1). Self-shadowing: from that point the way to each light is traced
# through the height field in 8 samples across the depth range, and the light's
# diffuse term keeps 1 - 4 x the most the field rises above that way (in depth
# ranges), at least 0; a flat field casts no shadow.
# Reads texcoord[0] = (s,t), texcoord[1] and [2] = tangent-space vectors to
# lights 0 and 1, texcoord[3] = tangent-space vector to the eye, texture units 0
# (colour), 2 (normal map, height in alpha) and 3 (the same normal map, for the
# height samples), program.env[0].xy (scale, bias), the global ambient and the
# lights' diffuse colours.

ATTRIB texCoord = fragment.texcoord[0];
ATTRIB toLight0 = fragment.texcoord[1];
ATTRIB toLight1 = fragment.texcoord[2];
ATTRIB toEye = fragment.texcoord[3];
PARAM settings = program.env[0];
PARAM ambientLight = state.lightmodel.ambient;
PARAM diffuse0 = state.light[0].diffuse;
PARAM diffuse1 = state.light[1].diffuse;
# 1 / layers, the least z of a ray's direction, 0, 1.
PARAM march = { 0.0625, 0.25, 0, 1 };
# 1 / shadow samples, how much a rise of the field darkens.
PARAM shadow = { 0.125, 4, 0, 0 };

TEMP lengths, shifted, view, layerStep, layer, height, above, diffs, crossing, surface, lightRay, lightStep, trace, rise, nDotL, lighting, colour;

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
# 'crossing': how far the surface lies above those two layers, (0, -1) at first.
MOV crossing.x, march.z;
MOV crossing.y, -march.w;
# Layer 1 of 16.
ADD layer, layer, layerStep;
TEX height, layer, texture[3], 2D;
CMP above, -diffs.w, layer, above;
MOV diffs.z, diffs.w;
ADD diffs.w, height.w, layer.w;
CMP crossing.xy, -diffs.z, diffs.zwzw, crossing;
# Layer 2 of 16.
ADD layer, layer, layerStep;
TEX height, layer, texture[3], 2D;
CMP above, -diffs.w, layer, above;
MOV diffs.z, diffs.w;
ADD diffs.w, height.w, layer.w;
CMP crossing.xy, -diffs.z, diffs.zwzw, crossing;
# Layer 3 of 16.
ADD layer, layer, layerStep;
TEX height, layer, texture[3], 2D;
CMP above, -diffs.w, layer, above;
MOV diffs.z, diffs.w;
ADD diffs.w, height.w, layer.w;
CMP crossing.xy, -diffs.z, diffs.zwzw, crossing;
# Layer 4 of 16.
ADD layer, layer, layerStep;
TEX height, layer, texture[3], 2D;
CMP above, -diffs.w, layer, above;
MOV diffs.z, diffs.w;
ADD diffs.w, height.w, layer.w;
CMP crossing.xy, -diffs.z, diffs.zwzw, crossing;
# Layer 5 of 16.
ADD layer, layer, layerStep;
TEX height, layer, texture[3], 2D;
CMP above, -diffs.w, layer, above;
MOV diffs.z, diffs.w;
ADD diffs.w, height.w, layer.w;
CMP crossing.xy, -diffs.z, diffs.zwzw, crossing;
# Layer 6 of 16.
ADD layer, layer, layerStep;
TEX height, layer, texture[3], 2D;
CMP above, -diffs.w, layer, above;
MOV diffs.z, diffs.w;
ADD diffs.w, height.w, layer.w;
CMP crossing.xy, -diffs.z, diffs.zwzw, crossing;
# Layer 7 of 16.
ADD layer, layer, layerStep;
TEX height, layer, texture[3], 2D;
CMP above, -diffs.w, layer, above;
MOV diffs.z, diffs.w;
ADD diffs.w, height.w, layer.w;
CMP crossing.xy, -diffs.z, diffs.zwzw, crossing;
# Layer 8 of 16.
ADD layer, layer, layerStep;
TEX height, layer, texture[3], 2D;
CMP above, -diffs.w, layer, above;
MOV diffs.z, diffs.w;
ADD diffs.w, height.w, layer.w;
CMP crossing.xy, -diffs.z, diffs.zwzw, crossing;
# Layer 9 of 16.
ADD layer, layer, layerStep;
TEX height, layer, texture[3], 2D;
CMP above, -diffs.w, layer, above;
MOV diffs.z, diffs.w;
ADD diffs.w, height.w, layer.w;
CMP crossing.xy, -diffs.z, diffs.zwzw, crossing;
# Layer 10 of 16.
ADD layer, layer, layerStep;
TEX height, layer, texture[3], 2D;
CMP above, -diffs.w, layer, above;
MOV diffs.z, diffs.w;
ADD diffs.w, height.w, layer.w;
CMP crossing.xy, -diffs.z, diffs.zwzw, crossing;
# Layer 11 of 16.
ADD layer, layer, layerStep;
TEX height, layer, texture[3], 2D;
CMP above, -diffs.w, layer, above;
MOV diffs.z, diffs.w;
ADD diffs.w, height.w, layer.w;
CMP crossing.xy, -diffs.z, diffs.zwzw, crossing;
# Layer 12 of 16.
ADD layer, layer, layerStep;
TEX height, layer, texture[3], 2D;
CMP above, -diffs.w, layer, above;
MOV diffs.z, diffs.w;
ADD diffs.w, height.w, layer.w;
CMP crossing.xy, -diffs.z, diffs.zwzw, crossing;
# Layer 13 of 16.
ADD layer, layer, layerStep;
TEX height, layer, texture[3], 2D;
CMP above, -diffs.w, layer, above;
MOV diffs.z, diffs.w;
ADD diffs.w, height.w, layer.w;
CMP crossing.xy, -diffs.z, diffs.zwzw, crossing;
# Layer 14 of 16.
ADD layer, layer, layerStep;
TEX height, layer, texture[3], 2D;
CMP above, -diffs.w, layer, above;
MOV diffs.z, diffs.w;
ADD diffs.w, height.w, layer.w;
CMP crossing.xy, -diffs.z, diffs.zwzw, crossing;
# Layer 15 of 16.
ADD layer, layer, layerStep;
TEX height, layer, texture[3], 2D;
CMP above, -diffs.w, layer, above;
MOV diffs.z, diffs.w;
ADD diffs.w, height.w, layer.w;
CMP crossing.xy, -diffs.z, diffs.zwzw, crossing;
# Layer 16 of 16.
ADD layer, layer, layerStep;
TEX height, layer, texture[3], 2D;
CMP above, -diffs.w, layer, above;
MOV diffs.z, diffs.w;
ADD diffs.w, height.w, layer.w;
CMP crossing.xy, -diffs.z, diffs.zwzw, crossing;
# Where the line between the two layers' distances to the surface is 0.
SUB lengths.w, crossing.x, crossing.y;
RCP lengths.w, lengths.w;
MUL lengths.w, crossing.x, lengths.w;
SUB lengths.w, lengths.w, march.w;
MAD shifted, layerStep, lengths.w, above;

TEX surface, shifted, texture[2], 2D;
# With N = (0,0,1), N.L over |L| is L.z over |L|; _SAT gives max(N.L, 0).
DP3 lengths.x, toLight0, toLight0;
DP3 lengths.y, toLight1, toLight1;
RSQ lengths.x, lengths.x;
RSQ lengths.y, lengths.y;
MUL_SAT nDotL.x, toLight0.z, lengths.x;
MUL_SAT nDotL.y, toLight1.z, lengths.y;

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
SUB rise.xy, rise, surface.w;
MAD_SAT rise.xy, rise, -shadow.y, march.w;
MUL nDotL.xy, nDotL, rise;

# Clamped as the fixed-function vertex colour is before texturing.
MAD lighting, diffuse0, nDotL.x, ambientLight;
MAD_SAT lighting, diffuse1, nDotL.y, lighting;

TEX colour, shifted, texture[0], 2D;
MUL result.color, colour, lighting;

END
