#pragma once

// GLSL ES 3.00 only, so the same programs serve WebGL2.
namespace GlesShaderSources {

// Meshes, one instance per renderer: the model and normal matrices, the colour and the surface
// settings travel per instance so repeated mesh draws go out in one call. The sources start
// after the version line: a variant puts its switches in between (TEXTURED, HIGHLIGHT), so plain
// surfaces pay for neither the checker nor the glow, which a software renderer would otherwise
// work out for every pixel.
inline constexpr const char* kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iSurface;   // texture offset xy, highlight, unlit
layout(location = 9) in vec4 iSurface2;  // texture scale xy
layout(location = 10) in vec3 iNormal0;  // the model's inverse transpose, worked out per renderer
layout(location = 11) in vec3 iNormal1;
layout(location = 12) in vec3 iNormal2;
layout(location = 13) in vec3 iEmission;
uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
out vec3 vNormal;
out float vFacing;  // > 0 where the camera sees the side the normal points to
flat out vec4 vColor;
flat out float vUnlit;
flat out vec3 vEmission;
#if TEXTURED
out vec2 vUv;
#endif
#if HIGHLIGHT
out vec3 vToCamera;
flat out float vHighlight;
#endif
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vec3 n = mat3(iNormal0, iNormal1, iNormal2) * aNormal;
    vNormal = n;
    // Exact on flat faces (both factors vary linearly across them), so it is worked out here.
    vFacing = dot(n, uCameraPosition - world.xyz);
    vColor = iColor;
    vUnlit = iSurface.w;
    vEmission = iEmission;
#if TEXTURED
    vUv = aUv * iSurface2.xy + iSurface.xy;
#endif
#if HIGHLIGHT
    vToCamera = uCameraPosition - world.xyz;
    vHighlight = iSurface.z;
#endif
    gl_Position = uViewProjection * world;
}
)";

inline constexpr const char* kLitFragment = R"(
precision highp float;
uniform vec3 uLightDirection;  // the way the light travels
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform float uPulse;          // 0..1, the highlight's beat
in vec3 vNormal;
in float vFacing;
flat in vec4 vColor;
flat in float vUnlit;
flat in vec3 vEmission;
#if TEXTURED
in vec2 vUv;
#endif
#if HIGHLIGHT
in vec3 vToCamera;
flat in float vHighlight;
#endif
out vec4 outColor;
void main() {
    vec3 n = normalize(vNormal);
    // Open shapes (quads, planes) are seen from both sides.
    if (vFacing < 0.0) n = -n;
    vec3 base = vColor.rgb;
#if TEXTURED
    float cell = mod(floor(vUv.x * 4.0) + floor(vUv.y * 4.0), 2.0);
    base *= mix(0.78, 1.0, cell);
#endif
    float diffuse = max(dot(n, -uLightDirection), 0.0);
    vec3 ambient = uAmbient * (0.85 + 0.15 * n.y);
    vec3 color = mix(base * (ambient + uLightColor * diffuse), base, vUnlit) + vEmission;
#if HIGHLIGHT
    float facing = 1.0 - max(dot(n, normalize(vToCamera)), 0.0);
    color = mix(color, vec3(1.0, 0.96, 0.7), vHighlight * (0.2 + 0.25 * uPulse));
    color += vHighlight * facing * facing * vec3(1.0, 0.85, 0.35) * 0.8;
#endif
    outColor = vec4(color, vColor.a);
}
)";

// Everything flat: sprites, wires, particles, shadows, text and the screen overlay. The shape
// comes per vertex (QuadBatch::Shape) and picks the program: each variant is built with SHAPE
// set after the version line, so a quad pays only for its own outline.
inline constexpr const char* kFlatVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aShape;
uniform mat4 uViewProjection;
out vec2 vUv;
flat out vec4 vColor;
flat out vec4 vShape;
void main() {
    vUv = aUv;
    vColor = aColor;
    vShape = aShape;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// 0 solid, 1 signed-distance glyph, 2 soft disc, 3 rounded rectangle, 4 radial fill.
inline constexpr const char* kFlatFragment = R"(
precision highp float;
uniform sampler2D uGlyphs;
in vec2 vUv;
flat in vec4 vColor;
flat in vec4 vShape;
out vec4 outColor;
void main() {
    float coverage = 1.0;
#if SHAPE == 1
    float d = texture(uGlyphs, vUv).r;
    float w = max(fwidth(d) * 0.7, 0.004);
    coverage = smoothstep(0.5 - w, 0.5 + w, d);
#elif SHAPE == 2
    float r = length(vUv);
    float soft = max(vShape.y, fwidth(r));
    coverage = 1.0 - smoothstep(1.0 - soft, 1.0, r);
#elif SHAPE == 3
    vec2 q = abs(vUv) - vShape.yz + vShape.w;
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vShape.w;
    float w = max(fwidth(d), 0.0001);
    coverage = 1.0 - smoothstep(-0.5 * w, 0.5 * w, d);
#elif SHAPE == 4
    float angle = atan(vUv.x, vUv.y);
    if (angle < 0.0) angle += 6.2831853;
    if (angle > vShape.y * 6.2831853) discard;
#endif
    outColor = vec4(vColor.rgb, vColor.a * coverage);
#if SHAPE != 0
    if (outColor.a <= 0.002) discard;
#endif
}
)";

}  // namespace GlesShaderSources
