/*
 * Turns two-dimensional gradient noise into smooth random motion. Reset picks three unit
 * directions and a start time, Update moves the time on, and the three readers sample layered
 * noise at direction times time. Reading does not advance anything, so repeated reads between two
 * updates agree. Each reader and Update first make sure that the directions exist.
 */
#include "presentation/camera/shaker.h"

#include "engine/base/random.h"

#include <cmath>
#include <numbers>

const std::array<int32_t, 257> Perlin::perm{
    151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103, 30,  69,  142,
    8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,  197, 62,  94,  252, 219, 203,
    117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174, 20,  125, 136, 171, 168, 68,  175, 74,  165,
    71,  134, 139, 48,  27,  166, 77,  146, 158, 231, 83,  111, 229, 122, 60,  211, 133, 230, 220, 105, 92,  41,
    55,  46,  245, 40,  244, 102, 143, 54,  65,  25,  63,  161, 1,   216, 80,  73,  209, 76,  132, 187, 208, 89,
    18,  169, 200, 196, 135, 130, 116, 188, 159, 86,  164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250,
    124, 123, 5,   202, 38,  147, 118, 126, 255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,  182, 189,
    28,  42,  223, 183, 170, 213, 119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101, 155, 167, 43,  172, 9,
    129, 22,  39,  253, 19,  98,  108, 110, 79,  113, 224, 232, 178, 185, 112, 104, 218, 246, 97,  228, 251, 34,
    242, 193, 238, 210, 144, 12,  191, 179, 162, 241, 81,  51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,
    181, 199, 106, 157, 184, 84,  204, 176, 115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,  222, 114,
    67,  29,  24,  72,  243, 141, 128, 195, 78,  66,  215, 61,  156, 180, 151};

namespace {

float Fade(float t)
{
    // The curve 6t^5 - 15t^4 + 10t^3 runs from 0 to 1 with no slope at either end, so neighbouring
    // cells join without a crease. At t = 0.5 it gives 0.125 * 4 = 0.5.
    return t * t * t * (t * (t * 6 - 15) + 10);
}

float Mix(float t, float a, float b)
{
    return a + t * (b - a);
}

float Grad(int hash, float x, float y)
{
    // The two lowest bits of the hash pick one of four diagonal gradients: hash 2 gives -x + y.
    return ((hash & 1) != 0 ? x : -x) + ((hash & 2) != 0 ? y : -y);
}

} // namespace

float Perlin::Noise(float x, float y)
{
    const float floorX = std::floor(x);
    const float floorY = std::floor(y);
    // The mask wraps negative cells too: x = -0.25 has floor -1, which becomes cell 255, with 0.75
    // left as the fraction. The pattern therefore repeats every 256 units.
    const int cellX = static_cast<int>(floorX) & 255;
    const int cellY = static_cast<int>(floorY) & 255;
    const float fx = x - floorX;
    const float fy = y - floorY;
    const float u = Fade(fx);
    const float v = Fade(fy);
    const int a = (perm[cellX] + cellY) & 255;
    // The index reaches 256 when the cell is 255, and so does a + 1 below; the table's extra last
    // entry serves both.
    const int b = (perm[cellX + 1] + cellY) & 255;
    return Mix(v, Mix(u, Grad(perm[a], fx, fy), Grad(perm[b], fx - 1, fy)),
               Mix(u, Grad(perm[a + 1], fx, fy - 1), Grad(perm[b + 1], fx - 1, fy - 1)));
}

float Perlin::Fbm(Vec2 point, int octave)
{
    // Three octaves weigh 0.5 + 0.25 + 0.125 = 0.875 together; zero octaves give 0.
    float sum = 0;
    float weight = 0.5f;
    for (int i = 0; i < octave; ++i) {
        sum += weight * Noise(point);
        point *= 2.0f;
        weight *= 0.5f;
    }
    return sum;
}

void Shaker::Reset()
{
    vectors.clear();
    for (int i = 0; i < 3; ++i) {
        const float angle = engine::Random::Range(0.0f, 2 * std::numbers::pi_v<float>);
        vectors.emplace_back(std::cos(angle), std::sin(angle));
    }
    time = engine::Random::Range(0.0f, 10.0f);
}

void Shaker::ResetIfNeed()
{
    if (vectors.empty())
        Reset();
}

void Shaker::Update(float delta)
{
    // This must come before the time step, because a first Reset overwrites the time.
    ResetIfNeed();
    time += frequency * delta;
}

float Shaker::Scalar()
{
    ResetIfNeed();
    return Perlin::Fbm(vectors[0] * time, octave) * amount * 2;
}

Vec3 Shaker::Position()
{
    ResetIfNeed();
    // Each axis has its own direction, so the three wander separately. The x value equals Scalar
    // at the same moment, as both use the first direction.
    return Vec3{Perlin::Fbm(vectors[0] * time, octave), Perlin::Fbm(vectors[1] * time, octave),
                Perlin::Fbm(vectors[2] * time, octave)} *
           amount * 2.0f;
}

Quat Shaker::YawPitch()
{
    ResetIfNeed();
    const float yaw = Perlin::Fbm(vectors[0] * time, octave) * amount * 2;
    const float pitch = Perlin::Fbm(vectors[1] * time, octave) * amount * 2;
    // The angles are in degrees until here. The pitch is applied first and the yaw then turns
    // about the fixed up axis.
    return glm::angleAxis(glm::radians(yaw), engine::kUp) * glm::angleAxis(glm::radians(pitch), engine::kRight);
}
