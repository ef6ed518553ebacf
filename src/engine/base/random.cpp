#include "engine/base/random.h"

#include "engine/base/global.h"

#include <glm/gtc/constants.hpp>

#include <cmath>

namespace engine {

uint64_t RandomStream::Next()
{
    // SplitMix64.
    uint64_t bits = _state += 0x9E3779B97F4A7C15;
    bits = (bits ^ bits >> 30) * 0xBF58476D1CE4E5B9;
    bits = (bits ^ bits >> 27) * 0x94D049BB133111EB;
    return bits ^ bits >> 31;
}

float RandomStream::Value()
{
    constexpr int kMantissaBits = 24;
    return static_cast<float>(Next() >> (64 - kMantissaBits)) / (1 << kMantissaBits);
}

int RandomStream::Range(int low, int high)
{
    if (high <= low)
        return low;
    const auto count = static_cast<uint64_t>(int64_t{high} - low);
    return static_cast<int>(low + static_cast<int64_t>(Next() % count));
}

float RandomStream::Range(float low, float high)
{
    return low + (high - low) * Value();
}

Vec2 Random::InsideUnitCircle()
{
    const float angle = Range(0.0f, 2 * glm::pi<float>());
    return std::sqrt(Value()) * Vec2{std::cos(angle), std::sin(angle)};
}

Vec3 Random::InsideUnitSphere()
{
    // Rejection keeps the spread even and costs under two tries on average.
    while (true) {
        const Vec3 point{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (glm::dot(point, point) <= 1)
            return point;
    }
}

RandomStream& Random::Stream()
{
    static Global<RandomStream> stream;
    return stream;
}

} // namespace engine
