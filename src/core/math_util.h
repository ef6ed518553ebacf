#pragma once

#include "core/prelude.h"
#include "engine/base/geometry.h"

/// Probability and geometry for battle code.
namespace MathUtil {

/// Succeeds with the probability (percent / 100) ^ (1 / power).
bool GetTrueTrialProbability(float percent, float power);
bool IsBiggerThanRandom(float inputValue, float randomStart, float randomEnd, float power);
bool IsBiggerThanPowerValue(float inputValue, float powerValue, float power);

/// Whether `point` lies strictly inside the sphere around `start` that passes through the point `radius`.
bool isInShpere(Vec3 start, Vec3 radius, Vec3 point);
/// Whether the triangle turns clockwise in the x-y plane.
bool isPointCW(Vec3 P1, Vec3 P2, Vec3 P3);

/// To the ray's whole line, behind its origin too.
float DistanceToLineSqr(const engine::Ray& ray, Vec3 point);
float DistanceToLine(const engine::Ray& ray, Vec3 point);
Vec3 NearestPointOnLine(Vec3 linePnt, Vec3 lineDir, Vec3 pnt);

/// The heading from `vStart` to `vEnd` in the x-y plane, from -180 to 180 degrees.
float GetAngle(Vec3 vStart, Vec3 vEnd);

} // namespace MathUtil
