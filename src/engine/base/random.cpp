/*
 * Every draw comes down to Next, which advances one 64-bit state, so the number and order of calls
 * decide all later results.
 */
#include "engine/base/random.h"

#include "engine/base/global.h"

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
    // A float holds 24 bits exactly, so the largest result is 1 - 2^-24 and nothing rounds up to
    // 1.
    return static_cast<float>(Next() >> (64 - kMantissaBits)) / (1 << kMantissaBits);
}

int RandomStream::Range(int low, int high)
{
    if (high <= low)
        return low;
    // Widened before subtracting, since the span can exceed an int: -2147483648 to 2147483647
    // gives 4294967295.
    const auto count = static_cast<uint64_t>(int64_t{high} - low);
    return static_cast<int>(low + static_cast<int64_t>(Next() % count));
}

float RandomStream::Range(float low, float high)
{
    return low + (high - low) * Value();
}

glm::vec2 RandomStream::InsideUnitCircle()
{
    // Drawn from the square until one falls inside: as many numbers per point on every machine.
    for (;;) {
        // Braces fix the order of the draws, x before y; function arguments would not.
        const glm::vec2 point{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (glm::dot(point, point) <= 1)
            return point;
    }
}

glm::vec3 RandomStream::InsideUnitSphere()
{
    for (;;) {
        const glm::vec3 point{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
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
