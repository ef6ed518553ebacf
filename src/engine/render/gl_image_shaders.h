#pragma once

// The shaders of camera image effects, for the back end alone. Each reads the picture so far as _MainTex.

#include <string_view>

namespace engine::gl {

inline constexpr std::string_view kImageVertexShader = R"(
out vec2 vUv;

void main()
{
    vec2 corner = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vUv = corner * 0.5 + 0.5;
    gl_Position = vec4(corner, 0.0, 1.0);
}
)";

inline constexpr std::string_view kImagePrelude = R"(
in vec2 vUv;
uniform sampler2D _MainTex;
out vec4 oColor;

float Luminance(vec3 color) { return dot(color, vec3(0.299, 0.587, 0.114)); }
)";

/// Each pixel's luminance through a ramp, mixed with the picture by _Ratio.
inline constexpr std::string_view kGreyRampShader = R"(
uniform sampler2D _RampTex;
uniform vec4 _RampOffset;
uniform vec4 _Ratio;

void main()
{
    vec4 color = texture(_MainTex, vUv);
    vec3 ramp = texture(_RampTex, vec2(clamp(Luminance(color.rgb) + _RampOffset.x, 0.0, 1.0), 0.5)).rgb;
    oColor = vec4(mix(color.rgb, ramp, clamp(_Ratio.x, 0.0, 1.0)), 1.0);
}
)";

/// A strip of _Size squares: blue picks the square, red runs across it and green down it.
inline constexpr std::string_view kColorLookupShader = R"(
uniform sampler2D _ClutTex;
uniform vec4 _Size;

vec3 Square(float square, vec3 color, float size)
{
    vec2 inside = (color.rg * (size - 1.0) + 0.5) / size;
    return texture(_ClutTex, vec2((square + inside.x) / size, inside.y)).rgb;
}

void main()
{
    vec4 color = texture(_MainTex, vUv);
    float size = max(_Size.x, 2.0);
    float blue = clamp(color.b, 0.0, 1.0) * (size - 1.0);
    float lower = floor(blue);
    vec3 graded = mix(Square(lower, color.rgb, size), Square(min(lower + 1.0, size - 1.0), color.rgb, size),
                      blue - lower);
    oColor = vec4(graded, 1.0);
}
)";

/// Nine taps, _Spread pixels apart.
inline constexpr std::string_view kBlurShader = R"(
uniform vec4 _Spread;

void main()
{
    vec2 step = _Spread.x / vec2(textureSize(_MainTex, 0));
    vec3 sum = vec3(0.0);
    for (int x = -1; x <= 1; ++x)
        for (int y = -1; y <= 1; ++y)
            sum += texture(_MainTex, vUv + vec2(x, y) * step).rgb * (x == 0 && y == 0 ? 4.0 : (x == 0 || y == 0 ? 2.0 : 1.0));
    oColor = vec4(sum / 16.0, 1.0);
}
)";

/// Film grain: cells of 64 pixels, each with its own random offset into the noise texture, laid over the picture
/// most strongly in its mid tones.
inline constexpr std::string_view kNoiseAndGrainShader = R"(
uniform sampler2D _NoiseTex;
uniform vec4 _NoisePerChannel;
uniform vec4 _NoiseTilingPerChannel;
uniform vec4 _MidGrey;
uniform vec4 _NoiseAmount;
uniform vec4 _Seed;

float Hash(vec2 point) { return fract(sin(dot(point, vec2(12.9898, 78.233)) + _Seed.x) * 43758.5453); }

void main()
{
    vec4 color = texture(_MainTex, vUv);
    vec2 pixel = vUv * vec2(textureSize(_MainTex, 0));
    vec2 cell = floor(pixel / 64.0);
    float width = float(textureSize(_NoiseTex, 0).x);
    vec2 start = floor(vec2(Hash(cell), Hash(cell + 17.0)) * width) / width;
    vec2 inCell = fract(pixel / 64.0) / width;
    vec3 noise = vec3(texture(_NoiseTex, start + inCell * _NoiseTilingPerChannel.x / 64.0).r,
                      texture(_NoiseTex, start + inCell * _NoiseTilingPerChannel.y / 64.0).g,
                      texture(_NoiseTex, start + inCell * _NoiseTilingPerChannel.z / 64.0).b) - 0.5;
    float luminance = Luminance(color.rgb);
    float lows = clamp(luminance * _MidGrey.y, 0.0, 1.0);
    float highs = clamp((luminance - _MidGrey.x) * _MidGrey.z + 1.0, 0.0, 1.0);
    float amount = _NoiseAmount.x + _NoiseAmount.y * (1.0 - lows) + _NoiseAmount.z * (1.0 - highs);
    oColor = vec4(clamp(color.rgb + noise * _NoisePerChannel.xyz * amount, 0.0, 1.0), 1.0);
}
)";

} // namespace engine::gl
