#pragma once

#include "core/prelude.h"

#include <array>

/// Improved Perlin noise in two dimensions, over the reference permutation.
struct Perlin {
    /// The 256 entries of the reference permutation, then the first again.
    static const std::array<int32_t, 257> perm;

    static float Noise(float x, float y);
    static float Noise(Vec2 point) { return Noise(point.x, point.y); }
    /// `octave` layers of noise, each at twice the frequency and half the weight of the one before.
    static float Fbm(Vec2 point, int octave);
};

/// A smoothly wandering value: fractal noise sampled along three random directions as time goes on.
class Shaker {
public:
    void Update(float delta);
    /// A new random path.
    void Reset();

    float Scalar();
    Vec3 Position();
    Quat YawPitch();

    float frequency = 0.1f;
    float amount = 1;
    int octave = 3;
    std::vector<Vec2> vectors;
    float time = 0;

private:
    void ResetIfNeed();
};
