#pragma once

#include "core/prelude.h"

#include <array>

/// Sines of whole radians, 0 to 359.
struct SineTable {
    static const std::array<float, 360>& sineTable();

    /// The entry at the seed rounded to a whole number (halves to even); angles above 360 wrap first.
    static float GetRoundSine(float angle);
    /// Interpolated between the two entries around `degree`.
    static float GetSine(float degree);
};

/// A stepped, jittering figure in the unit square that a car weaves along: each coordinate reads the sine table at a
/// seed that advances with time, the second one shifted by an entry of a fixed permutation. The same seed and time
/// always give the same point.
class GraphPositionMaker : public Component {
public:
    void Initialize(float startSeedValue, float mobility);

    float NowTime() const { return nowTime; }
    void NowTime(float value);
    float CosGap() const;

    Vec3 GetNextGraph(float dt);
    Vec3 GetGraph(float time);
    Vec3 GetGraph() const { return _GetVector3(); }

    Vec3 _GetVector3() const { return {_GetX(), _GetY(), _GetZ()}; }
    float _GetX() const { return SineTable::GetRoundSine(instanceSeed); }
    float _GetY() const { return 0; }
    float _GetZ() const { return SineTable::GetRoundSine(instanceSeed + CosGap()); }

    float movement = 2;
    float speed = 1;
    float tempRatio = 10;
    float startSeed = 0;
    float nowTime = 0;
    float instanceSeed = 0;
    static const std::array<int32_t, 257>& gapTable;

private:
    void _UpdateSeed() { instanceSeed = startSeed + movement * nowTime / tempRatio; }

    ENGINE_COMPONENT(GraphPositionMaker, Component, movement, speed, tempRatio)
};
