/*
 * Holds the GLSL text for three kinds of drawing: lit or plain scene meshes, the shadow map's
 * depth, and the overlay. A vertex body and a fragment body link through outputs and inputs of the
 * same name, so LIGHT_PER_VERTEX must be defined for both lit stages or for neither.
 * kUnlitFragment reads v_UV and v_Color, which kPlainVertex writes only under UNLIT. Mesh bodies
 * share attribute locations: 0 to 3 for vertex data and 4 to 7 for the columns of an instance's
 * matrix; the overlay has a layout of its own.
 */
#pragma once

// Shader bodies without a version line: the loader puts "#version 330 core" (desktop) or
// "#version 300 es" with precision lines (phones) in front, then the variant's defines.
namespace engine::glsl {

// The bend is added in world space before the world, shadow and clip positions are taken, so all
// three agree. With _BendHeight 2, a point 1 above the origin has along 0.5; power 2 makes that
// 0.25, and falloff 0.5 at distance 2 halves it, so the point moves by 0.125 of _BendAmount. GL
// starts uniforms at zero, so a zero tiling counts as unset and becomes 1 with no offset.
// u_LightDir is the way light travels, hence its negation, and must have unit length. Lighting per
// vertex covers only ambient and directional light.
inline constexpr const char* kLitVertex = R"(
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 2) in vec2 a_UV;
layout(location = 3) in vec4 a_Color;
#ifdef INSTANCED
layout(location = 4) in vec4 a_Model0;
layout(location = 5) in vec4 a_Model1;
layout(location = 6) in vec4 a_Model2;
layout(location = 7) in vec4 a_Model3;
#else
uniform mat4 u_Model;
#endif
uniform mat4 u_ViewProjection;
uniform mat4 u_ShadowMatrix;
uniform vec4 _MainTex_ST;

out vec3 v_WorldPos;
out vec3 v_Normal;
out vec2 v_UV;
out vec4 v_Color;
out vec4 v_ShadowPos;
#ifdef LIGHT_PER_VERTEX
uniform vec3 u_Ambient;
uniform int u_HasDirectional;
uniform vec3 u_LightDir;
uniform vec3 u_LightColor;
out vec3 v_Light;
#endif
#ifdef BEND
// A thin piece sways like a reed: points move by the bend amount, in full at the bend height
// from the origin (above or below it) and not at all at the origin, shaped by the power;
// the falloff fades the bend with the distance from the centre across the floor.
uniform vec4 _BendAmount;
uniform vec4 _BendOrigin;
uniform float _BendHeight;
uniform float _BendFalloff;
uniform float _Power;
uniform vec4 _Center;
vec3 Bend(vec3 p) {
    float height = _BendHeight > 0.0 ? _BendHeight : 1.0;
    float along = clamp(abs(p.y - _BendOrigin.y) / height, 0.0, 1.0);
    float power = _Power > 0.0 ? _Power : 2.0;
    float fade = 1.0 / (1.0 + max(_BendFalloff, 0.0) * distance(p.xz, _Center.xz));
    return _BendAmount.xyz * pow(along, power) * fade;
}
#endif

void main() {
#ifdef INSTANCED
    mat4 model = mat4(a_Model0, a_Model1, a_Model2, a_Model3);
#else
    mat4 model = u_Model;
#endif
    vec4 world = model * vec4(a_Position, 1.0);
#ifdef BEND
    world.xyz += Bend(world.xyz);
#endif
    v_WorldPos = world.xyz;
    // Rotation and scale without shear: the inverse transpose is M / scale^2 per column.
    mat3 m3 = mat3(model);
    vec3 scale2 = vec3(dot(m3[0], m3[0]), dot(m3[1], m3[1]), dot(m3[2], m3[2]));
    v_Normal = normalize(m3 * (a_Normal / scale2));
    vec4 st = _MainTex_ST;
    if (st.x == 0.0 && st.y == 0.0) st = vec4(1.0, 1.0, 0.0, 0.0);
    v_UV = a_UV * st.xy + st.zw;
    v_Color = a_Color;
    v_ShadowPos = u_ShadowMatrix * world;
#ifdef LIGHT_PER_VERTEX
    vec3 light = u_Ambient;
    if (u_HasDirectional != 0) light += u_LightColor * max(dot(v_Normal, -u_LightDir), 0.0);
    v_Light = light;
#endif
    gl_Position = u_ViewProjection * world;
}
)";

// Shadow() expects u_ShadowMatrix to map into 0 to 1 already; points outside the map count as lit.
// The bias grows from 1 times u_ShadowBias facing the light to 5 times edge-on, where depth
// changes fastest across a texel. Back faces flip the normal so both sides are lit. Glossiness 0
// gives a highlight exponent of 4, and 1 gives 2048. Spot light fades by a square: a quarter is
// left at half range. u_SpotCosOuter must be below u_SpotCosInner, as smoothstep is undefined
// otherwise, and u_SpotRange must not be zero. Highlight and emission are added after the base
// colour, so it doesn't tint them.
inline constexpr const char* kLitFragment = R"(
in vec3 v_WorldPos;
in vec3 v_Normal;
in vec2 v_UV;
in vec4 v_Color;
in vec4 v_ShadowPos;
#ifdef LIGHT_PER_VERTEX
in vec3 v_Light;
#endif

uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform float _Glossiness;
uniform vec4 _EmissionColor;
uniform int _EMISSION;

uniform vec3 u_CameraPos;
uniform vec3 u_Ambient;
uniform int u_HasDirectional;
uniform vec3 u_LightDir;
uniform vec3 u_LightColor;
uniform int u_HasSpot;
uniform vec3 u_SpotPos;
uniform vec3 u_SpotDir;
uniform vec3 u_SpotColor;
uniform float u_SpotRange;
uniform float u_SpotCosOuter;
uniform float u_SpotCosInner;
uniform int u_ShadowsOn;
uniform float u_ShadowStrength;
uniform float u_ShadowBias;
uniform sampler2DShadow u_ShadowMap;

layout(location = 0) out vec4 o_Color;

float Shadow(vec3 n) {
    if (u_ShadowsOn == 0) return 1.0;
    vec3 p = v_ShadowPos.xyz / v_ShadowPos.w;
    if (p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0 || p.z > 1.0) return 1.0;
    float slope = 1.0 - max(dot(n, -u_LightDir), 0.0);
    float lit = texture(u_ShadowMap, vec3(p.xy, p.z - u_ShadowBias * (1.0 + 4.0 * slope)));
    return mix(1.0, lit, u_ShadowStrength);
}

void main() {
    vec4 base = _Color * texture(_MainTex, v_UV) * v_Color;
#ifdef LIGHT_PER_VERTEX
    vec3 rgb = base.rgb * v_Light;
#else
    vec3 n = normalize(v_Normal);
    if (!gl_FrontFacing) n = -n;
    vec3 light = u_Ambient;
    vec3 highlight = vec3(0.0);
    vec3 toEye = normalize(u_CameraPos - v_WorldPos);
    if (u_HasDirectional != 0) {
        float diffuse = max(dot(n, -u_LightDir), 0.0);
        float shadow = Shadow(n);
        light += u_LightColor * diffuse * shadow;
#ifdef SPECULAR
        vec3 h = normalize(toEye - u_LightDir);
        float power = exp2(2.0 + 9.0 * clamp(_Glossiness, 0.0, 1.0));
        highlight += u_LightColor * pow(max(dot(n, h), 0.0), power) * _Glossiness * shadow *
                     step(0.0, diffuse);
#endif
    }
    if (u_HasSpot != 0) {
        vec3 toLight = u_SpotPos - v_WorldPos;
        float dist = length(toLight);
        vec3 l = toLight / max(dist, 1e-4);
        float cone = smoothstep(u_SpotCosOuter, u_SpotCosInner, dot(-l, u_SpotDir));
        float fade = clamp(1.0 - dist / u_SpotRange, 0.0, 1.0);
        light += u_SpotColor * max(dot(n, l), 0.0) * cone * fade * fade;
    }
    vec3 rgb = base.rgb * light + highlight;
#endif
    if (_EMISSION != 0) rgb += _EmissionColor.rgb;
    o_Color = vec4(rgb, base.a);
}
)";

// The three factors multiply per channel, alpha included: a tint of 0.5 on a white texel with
// vertex colour 0.5 gives 0.25. _Color has to be set for the draw, since a uniform left at zero
// makes the result black with zero alpha. v_UV is used as it arrives, and kPlainVertex passes it
// on without applying _MainTex_ST.
inline constexpr const char* kUnlitFragment = R"(
in vec2 v_UV;
in vec4 v_Color;
uniform vec4 _Color;
uniform sampler2D _MainTex;
layout(location = 0) out vec4 o_Color;
void main() {
    o_Color = _Color * texture(_MainTex, v_UV) * v_Color;
}
)";

// Position only for the shadow map's depth; with texture coordinates and vertex colour when
// UNLIT is defined.
inline constexpr const char* kPlainVertex = R"(
layout(location = 0) in vec3 a_Position;
#ifdef INSTANCED
layout(location = 4) in vec4 a_Model0;
layout(location = 5) in vec4 a_Model1;
layout(location = 6) in vec4 a_Model2;
layout(location = 7) in vec4 a_Model3;
#else
uniform mat4 u_Model;
#endif
uniform mat4 u_ViewProjection;
#ifdef UNLIT
layout(location = 2) in vec2 a_UV;
layout(location = 3) in vec4 a_Color;
out vec2 v_UV;
out vec4 v_Color;
#endif
void main() {
#ifdef INSTANCED
    mat4 model = mat4(a_Model0, a_Model1, a_Model2, a_Model3);
#else
    mat4 model = u_Model;
#endif
#ifdef UNLIT
    v_UV = a_UV;
    v_Color = a_Color;
#endif
    gl_Position = u_ViewProjection * (model * vec4(a_Position, 1.0));
}
)";

// The useful result is the depth that rasterising writes; the colour is a constant. It samples no
// texture and discards nothing, so a mesh with see-through texels still casts the shadow of its
// whole shape.
inline constexpr const char* kDepthFragment = R"(
layout(location = 0) out vec4 o_Color;
void main() {
    o_Color = vec4(1.0);
}
)";

// The overlay draws runs of quads on up to eight textures at once: each vertex names its
// slot, the unit of its texture among the overlay's eight.
inline constexpr const char* kOverlayVertex = R"(
layout(location = 0) in vec2 a_Position;
layout(location = 1) in vec2 a_UV;
layout(location = 2) in vec4 a_Color;
layout(location = 3) in float a_Slot;
uniform vec2 u_ScreenSize;
out vec2 v_UV;
out vec4 v_Color;
flat out int v_Slot;
void main() {
    v_UV = a_UV;
    v_Color = a_Color;
    v_Slot = int(a_Slot + 0.5);
    gl_Position = vec4(a_Position / u_ScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Phones' GLSL indexes a sampler array by constants only, hence the chain. The slot is the same
// over a whole triangle, so every branch samples as a single-texture draw would.
inline constexpr const char* kOverlayFragment = R"(
in vec2 v_UV;
in vec4 v_Color;
flat in int v_Slot;
uniform sampler2D u_Textures[8];
layout(location = 0) out vec4 o_Color;
vec4 Sample() {
    if (v_Slot == 0) return texture(u_Textures[0], v_UV);
    if (v_Slot == 1) return texture(u_Textures[1], v_UV);
    if (v_Slot == 2) return texture(u_Textures[2], v_UV);
    if (v_Slot == 3) return texture(u_Textures[3], v_UV);
    if (v_Slot == 4) return texture(u_Textures[4], v_UV);
    if (v_Slot == 5) return texture(u_Textures[5], v_UV);
    if (v_Slot == 6) return texture(u_Textures[6], v_UV);
    return texture(u_Textures[7], v_UV);
}
void main() {
    o_Color = Sample() * v_Color;
}
)";

}  // namespace engine::glsl
