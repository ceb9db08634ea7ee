// The peer that bench_peer draws beside the parallax methods: parallax
// occlusion mapping as tutorials write it in GLSL, a loop over layers that
// stops at the first layer on or below the surface, then one secant step.
// It marches the viewer's height-field model (z = h x scale + bias, from the
// top of the range down) and lights the point found as row 4's texts do.
#pragma once

// The same outputs as bump_parallax.vp, in GLSL: (s,t), and the vectors to
// lights 0 and 1 and to the eye in tangent space.
inline constexpr const char *PEER_VERTEX_SHADER = R"(#version 130
out vec2 texCoord;
out vec3 toLight0;
out vec3 toLight1;
out vec3 toEye;

vec3 tangentSpace(vec3 v, vec3 tangent, vec3 bitangent, vec3 normal) {
    return vec3(dot(v, tangent), dot(v, bitangent), dot(v, normal));
}

void main() {
    gl_Position = gl_ModelViewProjectionMatrix * gl_Vertex;
    texCoord = gl_MultiTexCoord0.xy;
    vec3 eyePosition = (gl_ModelViewMatrix * gl_Vertex).xyz;
    vec3 normal = normalize(gl_NormalMatrix * gl_Normal);
    vec3 tangent = normalize(mat3(gl_ModelViewMatrix) * gl_MultiTexCoord3.xyz);
    vec3 bitangent = normalize(mat3(gl_ModelViewMatrix) * gl_MultiTexCoord2.xyz);
    toLight0 = tangentSpace(gl_LightSource[0].position.xyz - eyePosition, tangent, bitangent, normal);
    toLight1 = tangentSpace(gl_LightSource[1].position.xyz - eyePosition, tangent, bitangent, normal);
    toEye = tangentSpace(-eyePosition, tangent, bitangent, normal);
}
)";

// LAYERS (defined before this text) is the number of layers, or 0 for 8 to
// 32 by the angle: mix(32, 8, |N.V|). COORDINATES defined: the colour is the
// texture coordinates found instead of the lit texel.
inline constexpr const char *PEER_FRAGMENT_SHADER = R"(
uniform sampler2D colourMap;
uniform sampler2D normalMap;
uniform sampler2D heightMap;
uniform vec2 depthRange; // (scale, bias)
in vec2 texCoord;
in vec3 toLight0;
in vec3 toLight1;
in vec3 toEye;

void main() {
    vec3 view = normalize(toEye);
    float layers = LAYERS > 0 ? float(LAYERS) : mix(32.0, 8.0, abs(view.z));
    vec2 perDepth = view.xy / view.z;
    vec2 coord = texCoord + perDepth * (depthRange.x + depthRange.y);
    vec2 coordStep = perDepth * depthRange.x / layers;
    float layerStep = 1.0 / layers;

    // From the top of the range down, layer by layer, until one lies on or
    // below the surface; the last layer above is kept for the secant.
    float layer = 1.0;
    float height = texture(heightMap, coord).a;
    vec2 aboveCoord = coord;
    float aboveGap = 0.0;
    while (height < layer) {
        aboveCoord = coord;
        aboveGap = layer - height;
        coord -= coordStep;
        layer -= layerStep;
        height = texture(heightMap, coord).a;
    }
    float belowGap = height - layer;
    float total = belowGap + aboveGap;
    coord = mix(coord, aboveCoord, total > 0.0 ? belowGap / total : 0.0);

#ifdef COORDINATES
    gl_FragColor = vec4(coord, 0.0, 1.0);
#else
    vec3 normal = normalize(texture(normalMap, coord).xyz * 2.0078740157 - 1.0078740157);
    vec2 nDotL = clamp(vec2(dot(normal, toLight0) * inversesqrt(dot(toLight0, toLight0)),
                            dot(normal, toLight1) * inversesqrt(dot(toLight1, toLight1))),
                       0.0, 1.0);
    vec4 lighting = gl_LightModel.ambient + gl_LightSource[0].diffuse * nDotL.x;
    lighting = clamp(lighting + gl_LightSource[1].diffuse * nDotL.y, 0.0, 1.0);
    gl_FragColor = texture(colourMap, coord) * lighting;
#endif
}
)";
