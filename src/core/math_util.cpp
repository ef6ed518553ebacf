/*
 * Answers chance rolls and small geometry questions without keeping any state of its own.
 */
#include "core/math_util.h"

#include "engine/base/random.h"

#include <cmath>

namespace MathUtil {
namespace {

float SquaredLength(Vec3 vector)
{
    return glm::dot(vector, vector);
}

} // namespace

bool GetTrueTrialProbability(float percent, float power)
{
    // With percent 25 and power 2, a draw from 0 to 1 is squared and must fall below 0.25, so
    // draws under 0.5 succeed: a chance of one half.
    return IsBiggerThanRandom(percent * 0.01f, 0, 1, power);
}

bool IsBiggerThanRandom(float inputValue, float randomStart, float randomEnd, float power)
{
    return IsBiggerThanPowerValue(inputValue, engine::Random::Range(randomStart, randomEnd), power);
}

bool IsBiggerThanPowerValue(float inputValue, float powerValue, float power)
{
    return std::pow(powerValue, power) < inputValue;
}

bool isInShpere(Vec3 start, Vec3 radius, Vec3 point)
{
    return SquaredLength(radius - start) > SquaredLength(point - start);
}

bool isPointCW(Vec3 P1, Vec3 P2, Vec3 P3)
{
    // Points (0,0), (0,1), (1,0) give 1, which is clockwise with y upwards. Points on one line
    // give 0 and count as not clockwise.
    return P3.y * (P1.x - P2.x) + P1.y * (P2.x - P3.x) + P2.y * (P3.x - P1.x) > 0;
}

float DistanceToLineSqr(const engine::Ray& ray, Vec3 point)
{
    // The cross product's length is the distance only when the ray's direction has length 1.
    return SquaredLength(glm::cross(ray.direction, point - ray.origin));
}

float DistanceToLine(const engine::Ray& ray, Vec3 point)
{
    return std::sqrt(DistanceToLineSqr(ray, point));
}

Vec3 NearestPointOnLine(Vec3 linePnt, Vec3 lineDir, Vec3 pnt)
{
    const Vec3 direction = engine::Normalized(lineDir);
    return linePnt + direction * glm::dot(pnt - linePnt, direction);
}

float GetAngle(Vec3 vStart, Vec3 vEnd)
{
    const Vec3 heading = vEnd - vStart;
    return glm::degrees(std::atan2(heading.y, heading.x));
}

} // namespace MathUtil
