/*
 * Holds the shader pairs for meshes, their shadows, sprites and the sky. The shadow pair draws
 * depth from the sun, and the mesh fragment shader compares against that depth, so both passes
 * need the same uLightViewProj. The shadow vertex shader reads position and model matrix from the
 * same locations as the mesh one, so one vertex layout can feed both; changing a location means
 * changing it in each shader and in the code that sets up the attributes. Meshes and sprites
 * choose their picture by layer from one texture array, passed flat so that it is not
 * interpolated.
 */
#pragma once
// GLSL sources of the renderer, written in the subset that GLSL 3.30 core and
// GLSL ES 3.00 share; ShaderPrefix adds the #version line.
namespace rm::shaders {

// Lit (or, for the HUD, unlit) instanced meshes. Built twice: opaque, and
// with SEE_THROUGH defined for blended meshes and the HUD; with CHEAP_LIGHT
// defined as well on the low preset.
inline constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec4 aColor;
layout(location = 8) in vec4 aUvTransform;
layout(location = 9) in vec4 aExtra;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec4 vShadowPos;
flat out float vLayer;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    // For a pose made of a move, a turn and a scale, the inverse transpose
    // is the model matrix with each axis divided by its squared length.
    mat3 m = mat3(model);
    vec3 scale2 = vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2]));
    vWorld = world.xyz;
    vNormal = m * (aNormal / max(scale2, vec3(1e-8)));
    vUv = aUv * aUvTransform.xy + aUvTransform.zw;
    vColor = aColor;
    vLayer = aExtra.x;
    vShadowPos = uLightViewProj * vec4(world.xyz + normalize(vNormal) * 0.04, 1.0);
    gl_Position = uViewProj * world;
}
)";

// uSunDir must have unit length and point towards the sun, since a positive dot with the normal
// means lit. Shadow turns the light-space position into 0..1 and treats anything outside the map
// as lit. Its four compares lie 0.75 texel either side of the centre and add up to 0..4, hence the
// later factor 0.25 and the cheap path's factor 4. The bias grows from 0.0008 facing the sun to
// 0.0023 at grazing angles, against self-shadowing. Shadows reach full strength a twelfth of the
// map in from its edge. Fog follows squared distance: density 0.01 at 100 units gives 1 - exp(-1),
// about 63 percent.
inline constexpr const char* kMeshFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec4 vShadowPos;
flat in float vLayer;
uniform sampler2DArray uPictures;
uniform sampler2DShadow uShadowMap;
uniform int uUnlit;
uniform int uShadows;
uniform vec3 uCameraPos;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uSkyColor;
uniform vec3 uGroundColor;
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform float uShadowTexel;
out vec4 fragColor;

float Shadow(vec3 n) {
    if (uShadows == 0) return 1.0;
    vec3 p = vShadowPos.xyz / vShadowPos.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float bias = 0.0008 + 0.0015 * (1.0 - clamp(dot(n, uSunDir), 0.0, 1.0));
#ifdef CHEAP_LIGHT
    // The filtered compare already blends four texels: a softer edge, a quarter of the lookups.
    float lit = texture(uShadowMap, vec3(p.xy, p.z - bias)) * 4.0;
#else
    float lit = 0.0;
    for (int i = 0; i < 4; ++i) {
        vec2 o = vec2(float(i & 1) - 0.5, float(i >> 1) - 0.5) * uShadowTexel * 1.5;
        lit += texture(uShadowMap, vec3(p.xy + o, p.z - bias));
    }
#endif
    // Fade out towards the edge of the shadowed area.
    vec2 edge = min(p.xy, 1.0 - p.xy);
    float fade = clamp(min(edge.x, edge.y) * 12.0, 0.0, 1.0);
    return mix(1.0, lit * 0.25, fade);
}

void main() {
    vec4 albedo = texture(uPictures, vec3(vUv, vLayer)) * vColor;
#ifdef SEE_THROUGH
    if (albedo.a < 0.004) discard;
#else
    // No discard here: it would cost opaque meshes the early depth test.
    albedo.a = 1.0;
#endif
    if (uUnlit != 0) {
        fragColor = albedo;
        return;
    }
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    float facing = dot(n, uSunDir);
    // Faces turned from the sun are in their own shade: no lookup needed.
    float sun = facing > 0.0 ? facing * Shadow(n) : 0.0;
    vec3 ambient = mix(uGroundColor, uSkyColor, n.y * 0.5 + 0.5);
    vec3 eye = uCameraPos - vWorld;
    float eye2 = dot(eye, eye);
    vec3 toEye = eye * inversesqrt(max(eye2, 1e-8));
    vec3 shine = uSunColor * pow(max(dot(reflect(-uSunDir, n), toEye), 0.0), 24.0) * 0.15 * sun;
#ifdef CHEAP_LIGHT
    vec3 color = albedo.rgb * (ambient + uSunColor * sun) + shine;
#else
    float rim = pow(1.0 - max(dot(n, toEye), 0.0), 3.0) * 0.12;
    vec3 color = albedo.rgb * (ambient + uSunColor * sun) + shine + rim * uSkyColor;
#endif
    float fog = 1.0 - exp(-eye2 * uFogDensity * uFogDensity);
    fragColor = vec4(mix(color, uFogColor, fog), albedo.a);
}
)";

// Depth only, from the sun.
inline constexpr const char* kShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
uniform mat4 uLightViewProj;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    gl_Position = uLightViewProj * model * vec4(aPosition, 1.0);
}
)";

// The colour carries nothing; the mesh shader's lookup needs only the depth, which comes from
// gl_Position. No picture is sampled, so a mesh casts the shadow of its whole geometry,
// see-through texels included.
inline constexpr const char* kShadowFragment = R"(
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// Flat pictures and text, already in world space.
inline constexpr const char* kSpriteVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in float aLayer;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
flat out float vLayer;
void main() {
    vUv = aUv;
    vColor = aColor;
    vLayer = aLayer;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// Nearly invisible texels are dropped, so they write neither colour nor depth; an alpha of 1/255,
// about 0.0039, already falls under the limit. The vertex colour multiplies the picture, so its
// alpha fades the whole quad.
inline constexpr const char* kSpriteFragment = R"(
in vec2 vUv;
in vec4 vColor;
flat in float vLayer;
uniform sampler2DArray uPictures;
out vec4 fragColor;
void main() {
    vec4 c = texture(uPictures, vec3(vUv, vLayer)) * vColor;
    if (c.a < 0.004) discard;
    fragColor = c;
}
)";

// The sky behind a perspective camera: one triangle over the screen.
inline constexpr const char* kSkyVertex = R"(
out vec2 vNdc;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Vertex ids 0, 1 and 2 give corners (-1, -1), (3, -1) and (-1, 3), which cover the screen without
// a vertex buffer. Their depth is exactly 1, so a depth test against a buffer cleared to 1 must
// accept equal values. Each pixel is unprojected to the far plane, and the direction from the
// camera picks the colour. Both gradients start at uHorizon, so they meet without a seam; at a
// height of 0.5 the sky is already 68 percent zenith, and the ground colour is full at -0.25. The
// two powers make a tight sun disc and a wide glow.
inline constexpr const char* kSkyFragment = R"(
in vec2 vNdc;
uniform mat4 uInverseViewProj;
uniform vec3 uCameraPos;
uniform vec3 uSunDir;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
out vec4 fragColor;
void main() {
    vec4 far = uInverseViewProj * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - uCameraPos);
    float up = dir.y;
    vec3 sky = mix(uHorizon, uZenith, pow(clamp(up, 0.0, 1.0), 0.55));
    vec3 below = mix(uHorizon, uGround, clamp(-up * 4.0, 0.0, 1.0));
    vec3 c = up >= 0.0 ? sky : below;
    float s = max(dot(dir, uSunDir), 0.0);
    c += vec3(1.0, 0.9, 0.7) * (pow(s, 900.0) * 2.0 + pow(s, 12.0) * 0.18);
    fragColor = vec4(c, 1.0);
}
)";

}  // namespace rm::shaders
