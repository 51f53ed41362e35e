#pragma once

// GLSL ES 3.00 only, so the same programs serve WebGL2.
namespace GlesShaderSources {

// Meshes, one instance per renderer: the model matrix, the colour and the surface settings
// travel per instance so repeated mesh draws go out in one call.
inline constexpr const char* kLitVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iSurface;   // texture offset xy, highlight, textured
layout(location = 9) in vec4 iSurface2;  // texture scale xy, unlit
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec3 vWorld;
out vec2 vUv;
out vec4 vColor;
out vec4 vSurface;
out vec4 vSurface2;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = transpose(inverse(mat3(model))) * aNormal;
    vUv = aUv;
    vColor = iColor;
    vSurface = iSurface;
    vSurface2 = iSurface2;
    gl_Position = uViewProjection * world;
}
)";

inline constexpr const char* kLitFragment = R"(#version 300 es
precision highp float;
uniform vec3 uLightDirection;  // the way the light travels
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform float uTime;
in vec3 vNormal;
in vec3 vWorld;
in vec2 vUv;
in vec4 vColor;
in vec4 vSurface;
in vec4 vSurface2;
out vec4 outColor;
void main() {
    vec3 n = normalize(vNormal);
    vec3 toCamera = normalize(uCameraPosition - vWorld);
    // Open shapes (quads, planes) are seen from both sides.
    if (dot(n, toCamera) < 0.0) n = -n;
    vec3 base = vColor.rgb;
    if (vSurface.w > 0.5) {
        vec2 uv = vUv * vSurface2.xy + vSurface.xy;
        float cell = mod(floor(uv.x * 4.0) + floor(uv.y * 4.0), 2.0);
        base *= mix(0.78, 1.0, cell);
    }
    vec3 color = base;
    if (vSurface2.z < 0.5) {
        float diffuse = max(dot(n, -uLightDirection), 0.0);
        vec3 ambient = uAmbient * (0.85 + 0.15 * n.y);
        color = base * (ambient + uLightColor * diffuse);
    }
    float highlight = vSurface.z;
    if (highlight > 0.0) {
        float pulse = 0.5 + 0.5 * sin(uTime * 6.0);
        float rim = pow(1.0 - max(dot(n, toCamera), 0.0), 2.0);
        color = mix(color, vec3(1.0, 0.96, 0.7), highlight * (0.2 + 0.25 * pulse));
        color += highlight * rim * vec3(1.0, 0.85, 0.35) * 0.8;
    }
    outColor = vec4(color, vColor.a);
}
)";

// Everything flat: sprites, wires, particles, shadows, text and the screen overlay. The shape
// comes per vertex: 0 solid, 1 signed-distance glyph, 2 soft disc, 3 rounded rectangle,
// 4 radial fill.
inline constexpr const char* kFlatVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aShape;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
flat out vec4 vShape;
void main() {
    vUv = aUv;
    vColor = aColor;
    vShape = aShape;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* kFlatFragment = R"(#version 300 es
precision highp float;
uniform sampler2D uGlyphs;
in vec2 vUv;
in vec4 vColor;
flat in vec4 vShape;
out vec4 outColor;
void main() {
    int shape = int(vShape.x + 0.5);
    float coverage = 1.0;
    if (shape == 1) {
        float d = texture(uGlyphs, vUv).r;
        float w = max(fwidth(d) * 0.7, 0.004);
        coverage = smoothstep(0.5 - w, 0.5 + w, d);
    } else if (shape == 2) {
        float r = length(vUv);
        float soft = max(vShape.y, fwidth(r));
        coverage = 1.0 - smoothstep(1.0 - soft, 1.0, r);
    } else if (shape == 3) {
        vec2 q = abs(vUv) - vShape.yz + vShape.w;
        float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vShape.w;
        float w = max(fwidth(d), 0.0001);
        coverage = 1.0 - smoothstep(-0.5 * w, 0.5 * w, d);
    } else if (shape == 4) {
        float angle = atan(vUv.x, vUv.y);
        if (angle < 0.0) angle += 6.2831853;
        if (angle > vShape.y * 6.2831853) discard;
    }
    outColor = vec4(vColor.rgb, vColor.a * coverage);
    if (outColor.a <= 0.002) discard;
}
)";

}  // namespace GlesShaderSources
