/*
 * Holds the GLSL for meshes, shadows, sky and canvas as pieces of text that are given their
 * version line and precisions when compiled. The lit and unlit fragment shaders call Surface and
 * Write, so the surface prelude must go before them. Surface yields a colour with alpha divided
 * out, the shader lights it or passes it on, and Write adds emission and fog and multiplies alpha
 * back in. Sky and canvas shaders write their output themselves.
 */
#pragma once

#include <string_view>

// Lighting is done in linear light and written with a gamma of 2. Output alpha is premultiplied, so one blend
// function serves opaque, see-through and additive surfaces alike.
namespace engine::gl {

// The lit shader spells out the same 4 in its light arrays, so change them together; uLightCount
// must not exceed it.
inline constexpr int kLightsPerMesh = 4;

// uToClip is applied to the world position, so it must not include the object's own transform.
// uTiling scales by xy, then shifts by zw: 0.25 with a scale of 2 and a shift of 0.5 becomes 1.0.
inline constexpr std::string_view kMeshVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uToClip;
uniform mat4 uToWorld;
uniform mat3 uNormalToWorld;
uniform vec4 uTiling;
out vec3 vPosition;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;

void main()
{
    vec4 position = uToWorld * vec4(aPosition, 1.0);
    vPosition = position.xyz;
    vNormal = uNormalToWorld * aNormal;
    vUv = aUv * uTiling.xy + uTiling.zw;
    vColor = aColor;
    gl_Position = uToClip * position;
}
)";

/// What the lit and the unlit shader have in common.
inline constexpr std::string_view kSurfaceShaderPrelude = R"(
in vec3 vPosition;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform float uAdditive;
uniform vec3 uEye;
uniform vec4 uFogColor;
uniform vec2 uFogRange;
out vec4 oColor;

vec4 Surface()
{
    vec4 texel = texture(uTexture, vUv);
    return vec4(texel.rgb / max(texel.a, 0.004), texel.a) * uColor * vColor;
}

void Write(vec3 color, float alpha)
{
    float fog = uFogColor.a * clamp((distance(uEye, vPosition) - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0);
    color = mix(color + uEmission, uFogColor.rgb * (1.0 - uAdditive), fog);
    oColor = vec4(color * alpha, alpha * (1.0 - uAdditive));
}
)";

// Takes colours as stored, without squaring them into linear light. For an additive surface Write
// outputs alpha 0, so blending only adds, and fog fades it towards black instead of the fog
// colour.
inline constexpr std::string_view kUnlitFragmentShader = R"(
void main()
{
    vec4 surface = Surface();
    Write(surface.rgb, surface.a);
}
)";

// Colours are squared on the way in and square-rooted on the way out. A point light fades as (1 -
// distance / range) squared: a quarter at half its range, nothing from its range on. Sunlit shifts
// the position along the normal and pulls its depth nearer, so that a surface doesn't shadow
// itself; places outside the map count as lit. The final curve hardly touches dark values but
// takes 1.0 to 1.25 / 1.75, about 0.71, before the root.
inline constexpr std::string_view kLitFragmentShader = R"(
uniform vec3 uFinish; // gloss, metal, glow
uniform vec3 uAmbientAbove;
uniform vec3 uAmbientBelow;
uniform vec3 uRim;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform bool uShadows;
uniform mat4 uToShadowMap;
uniform sampler2DShadow uShadowMap;
uniform int uLightCount;
uniform vec4 uLightPosition[4]; // w is the range
uniform vec3 uLightColor[4];

float Sunlit(vec3 normal)
{
    vec3 place = (uToShadowMap * vec4(vPosition + normal * 0.035, 1.0)).xyz * 0.5 + 0.5;
    if (place != clamp(place, 0.0, 1.0))
        return 1.0;
    vec3 blur = vec3(0.7, 0.3, 0.0) / float(textureSize(uShadowMap, 0).x);
    place.z -= 0.0005;
    return 0.5 * (texture(uShadowMap, place + blur) + texture(uShadowMap, place - blur));
}

// Light as (diffuse, highlight).
vec2 Respond(vec3 toLight, vec3 normal, vec3 toEye, float sharpness)
{
    float facing = max(dot(normal, toLight), 0.0);
    float aligned = max(dot(normal, normalize(toLight + toEye)), 0.0);
    float highlight = aligned / (sharpness - sharpness * aligned + aligned);
    return vec2(facing, highlight * highlight * facing);
}

// What a polished surface mirrors: a dark ground, a bright horizon and a strip light overhead.
vec3 Surroundings(vec3 direction)
{
    float sky = smoothstep(-0.03, 0.05, direction.y) * (2.4 - 1.8 * direction.y);
    float strip = smoothstep(0.45, 0.55, direction.y) * smoothstep(0.9, 0.7, direction.y);
    return uAmbientBelow + uAmbientAbove * sky + uSunColor * strip * 0.6;
}

void main()
{
    vec4 surface = Surface();
    vec3 albedo = surface.rgb * surface.rgb;
    vec3 normal = normalize(vNormal);
    vec3 toEye = normalize(uEye - vPosition);
    float gloss = uFinish.x;
    float metal = uFinish.y;
    float sharpness = 4.0 + 120.0 * gloss * gloss;

    vec2 sun = Respond(-uSunDirection, normal, toEye, sharpness);
    if (uShadows)
        sun *= Sunlit(normal);
    vec3 diffuse = mix(uAmbientBelow, uAmbientAbove, normal.y * 0.5 + 0.5) + uSunColor * sun.x;
    vec3 highlight = uSunColor * sun.y;
    for (int i = 0; i < uLightCount; ++i) {
        vec3 toLight = uLightPosition[i].xyz - vPosition;
        float away = length(toLight);
        float reach = max(1.0 - away / uLightPosition[i].w, 0.0);
        vec2 response = Respond(toLight / away, normal, toEye, sharpness) * reach * reach;
        diffuse += uLightColor[i] * response.x;
        highlight += uLightColor[i] * response.y;
    }

    float grazing = 1.0 - max(dot(normal, toEye), 0.0);
    grazing *= grazing * grazing;
    vec3 mirrored = Surroundings(reflect(-toEye, normal));
    vec3 color = albedo * (diffuse * (1.0 - 0.6 * metal) + mirrored * metal + uFinish.z)
        + highlight * gloss * mix(vec3(0.8), albedo * 2.0, metal)
        + mirrored * gloss * gloss * (0.05 + 0.3 * grazing)
        + uRim * grazing * (albedo + 0.1) * (1.0 - normal.y * normal.y);

    color = color * (1.0 + color * 0.25) / (1.0 + color * 0.75); // rolls bright light off gently
    Write(sqrt(color), surface.a);
}
)";

// Only depth matters here, and it is written without any help from the shader. OpenGL ES still
// requires a fragment stage.
inline constexpr std::string_view kShadowFragmentShader = "void main() {}";

// Needs no vertex buffer: vertices 0 to 2 become (-1, -1), (3, -1) and (-1, 3), one triangle that
// covers the screen. Its depth is that of the far plane, so the depth test must accept equality
// with a cleared buffer.
inline constexpr std::string_view kSkyVertexShader = R"(
uniform mat4 uFromClip;
out vec4 vFarPoint;

void main()
{
    vec2 corner = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    gl_Position = vec4(corner, 1.0, 1.0);
    vFarPoint = uFromClip * gl_Position;
}
)";

// The absolute value makes the view below the horizon mirror the one above. The horizon's share is
// 1 at height 0 and about 0.08 at height 0.5.
inline constexpr std::string_view kSkyFragmentShader = R"(
in vec4 vFarPoint;
uniform vec3 uEye;
uniform vec3 uZenith;
uniform vec3 uHorizon;
out vec4 oColor;

void main()
{
    float height = abs(normalize(vFarPoint.xyz / vFarPoint.w - uEye).y);
    oColor = vec4(mix(uZenith, uHorizon, exp(-5.0 * height)), 1.0);
}
)";

// Positions run from 0 to uSize, with the origin at the bottom left of the viewport: in 800 by
// 600, (400, 300) lands in the centre. Options are flat, so a triangle's corners should agree on
// them.
inline constexpr std::string_view kCanvasVertexShader = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aOptions;
uniform vec2 uSize;
uniform vec4 uTiling;
out vec2 vUv;
out vec4 vColor;
flat out vec4 vOptions;

void main()
{
    vUv = aUv * uTiling.xy + uTiling.zw;
    vColor = aColor;
    vOptions = aOptions;
    gl_Position = vec4(aPosition / uSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The vertex colour is premultiplied here to match the texture. Brightening stops at alpha, which
// keeps the colour valid as premultiplied, and the additive option zeroes alpha so that the blend
// only adds.
inline constexpr std::string_view kCanvasFragmentShader = R"(
in vec2 vUv;
in vec4 vColor;
flat in vec4 vOptions; // grey, bright, additive, untextured
uniform sampler2D uTexture;
out vec4 oColor;

void main()
{
    vec4 color = mix(texture(uTexture, vUv), vec4(1.0), vOptions.w) * vec4(vColor.rgb * vColor.a, vColor.a);
    color.rgb = mix(color.rgb, vec3(dot(color.rgb, vec3(0.299, 0.587, 0.114))), vOptions.x);
    color.rgb = mix(color.rgb, min(color.rgb * 1.3 + 0.15 * color.a, color.a), vOptions.y);
    oColor = vec4(color.rgb, color.a * (1.0 - vOptions.z));
}
)";

} // namespace engine::gl
