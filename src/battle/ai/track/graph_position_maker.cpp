/*
 * Turns a running time into a jittering point by reading a table of sines at a slowly growing
 * seed. Each change of time recomputes the seed, and the point is derived from it on request. The
 * second coordinate reads the same table at an offset that changes in steps, so the two don't move
 * in unison.
 */
#include "battle/ai/track/graph_position_maker.h"

#include "engine/base/log.h"
#include "presentation/camera/shaker.h"

#include <cmath>

ENGINE_REGISTER(GraphPositionMaker)

// The permutation of the noise, with its first entry again at the end.
const std::array<int32_t, 257>& GraphPositionMaker::gapTable = Perlin::perm;

namespace {
constexpr int kTableSize = 360;
} // namespace

const std::array<float, 360>& SineTable::sineTable()
{
    static const std::array<float, 360> table = [] {
        std::array<float, 360> values{};
        // The index is taken as radians, so neighbouring entries jump: 0, 0.84, 0.91, 0.14.
        for (int k = 0; k < kTableSize; ++k)
            values[k] = std::sin(static_cast<float>(k));
        return values;
    }();
    return table;
}

float SineTable::GetRoundSine(float angle)
{
    if (angle > kTableSize)
        angle = std::fmod(angle, static_cast<float>(kTableSize));
    const int i = engine::RoundToInt(angle);
    if (i < 0) // A negative seed has no entry of its own; it reads the one of its turn.
        return sineTable()[((i % kTableSize) + kTableSize) % kTableSize];
    // A value such as 359.7 rounds to 360, one past the end, and reads entry 0.
    return sineTable()[i < kTableSize ? i : 0];
}

float SineTable::GetSine(float degree)
{
    if (std::abs(degree) > kTableSize) {
        degree = std::fmod(degree, static_cast<float>(kTableSize));
        if (degree < 0)
            degree += kTableSize;
    }
    const float f = std::fmod(degree, 1.0f);
    const int whole = static_cast<int>(degree - f);
    const auto& table = sineTable();
    if (f == 0)
        return table[((whole % kTableSize) + kTableSize) % kTableSize];
    // The last entry blends into the first: 359.25 lies a quarter of the way from entry 359 to
    // entry 0.
    if (whole == kTableSize - 1)
        return engine::Lerp(table[kTableSize - 1], table[0], f);
    if (whole < 0 || whole >= kTableSize - 1) {
        engine::Log::Error(Format(" Wrong index : {0}", whole));
        return 0;
    }
    return engine::Lerp(table[whole], table[whole + 1], f);
}

void GraphPositionMaker::Initialize(float startSeedValue, float mobility)
{
    startSeed = startSeedValue;
    movement = speed = mobility;
    // nowTime isn't reset, so new mobility shifts the seed at once: at time 50 and tempRatio 10,
    // going from 2 to 3 moves it by 5.
    _UpdateSeed();
}

void GraphPositionMaker::NowTime(float value)
{
    nowTime = value;
    _UpdateSeed();
}

float GraphPositionMaker::CosGap() const
{
    // movement must not be 0. With movement 2, time 516 gives 258, which wraps to entry 2.
    const float rounded = static_cast<float>(engine::Round(nowTime / movement));
    const int index = static_cast<int>(engine::Repeat(rounded, 256)) % 256;
    return static_cast<float>(gapTable[index]);
}

Vec3 GraphPositionMaker::GetNextGraph(float dt)
{
    nowTime += dt;
    _UpdateSeed();
    return _GetVector3();
}

Vec3 GraphPositionMaker::GetGraph(float time)
{
    nowTime = time;
    _UpdateSeed();
    return _GetVector3();
}
