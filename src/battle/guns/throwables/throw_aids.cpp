/*
 * Draws the aiming line of a throw and rates where the throw landed. ThrowLine reads its three
 * control objects each frame, samples the curve through MakeSmoothCurve and hands the points to
 * the line renderer. GrenadeBoomGrade keeps no state: it turns a landing distance into a grade, a
 * damage share and a sprite name.
 */
#include "battle/guns/throwables/throw_aids.h"

#include "engine/render/line_renderer.h"

#include <cmath>

ENGINE_REGISTER(ThrowLine)

namespace {

/// The distance at which a throw misses.
constexpr float kMissDistance = 2;
// Width of each of the four bands between Miss and Perfect, so Perfect begins 0.8 inside the miss
// distance, at distances under 1.2.
constexpr float kGradeStep = 0.2f;
// Reaches zero damage at distance 2, the same distance at which Grade gives Miss; change the two
// together.
constexpr float kDamageFalloff = 0.5f;

} // namespace

std::vector<Vec3> ThrowLine::MakeSmoothCurve(const std::vector<Vec3>& points, float smoothness)
{
    std::vector<Vec3> curve;
    if (points.empty())
        return curve;
    // Rounded to a whole number and at least 1, so a smoothness of zero or less still gives one
    // sample per point. Three points at 8 give 24 samples.
    const auto perPoint = static_cast<size_t>(std::nearbyint(std::max(smoothness, 1.0f)));
    const size_t count = points.size() * perPoint;
    for (size_t i = 0; i < count; ++i) {
        // Dividing by count - 1 puts the last sample exactly on the last point; a lone sample
        // would divide zero by zero.
        const float t = count == 1 ? 0 : static_cast<float>(i) / static_cast<float>(count - 1);
        std::vector<Vec3> reduced = points;
        // Blends neighbours until one point is left. At t 0.5, points a, b and c give a quarter of
        // a, half of b and a quarter of c. Going forward in place works because reduced[k + 1] is
        // read before it is overwritten.
        while (reduced.size() > 1) {
            for (size_t k = 0; k + 1 < reduced.size(); ++k)
                reduced[k] = reduced[k] * (1 - t) + reduced[k + 1] * t;
            reduced.pop_back();
        }
        curve.push_back(reduced.front());
    }
    return curve;
}

void ThrowLine::OnCreate()
{
    if (!lineRenderer)
        lineRenderer = GetComponent<engine::LineRenderer>();
}

void ThrowLine::OnFrame()
{
    if (!start || !mid || !target)
        return;
    points = {start->Position(), mid->Position(), target->Position()};
    linePoints = MakeSmoothCurve(points, smoothness);
    if (lineRenderer)
        lineRenderer->SetPositions(linePoints);
}

GrenadeBoomGrade::Type GrenadeBoomGrade::Grade(float dist)
{
    // Depth inside the miss distance, so larger is better: landing 1.5 away gives 0.5, which is
    // Great1.
    const float d = kMissDistance - dist;
    if (d <= 0)
        return Type::Miss;
    if (d <= kGradeStep)
        return Type::Good1;
    if (d <= 2 * kGradeStep)
        return Type::Good2;
    if (d <= 3 * kGradeStep)
        return Type::Great1;
    if (d <= 4 * kGradeStep)
        return Type::Great2;
    return Type::Perfect;
}

float GrenadeBoomGrade::DamageRatio(float dist)
{
    return engine::Clamp01(1 - kDamageFalloff * dist);
}

std::string GrenadeBoomGrade::SpriteName(Type grade)
{
    switch (grade) {
    case Type::Miss: return "miss";
    case Type::Good1:
    case Type::Good2: return "good";
    case Type::Great1:
    case Type::Great2: return "great";
    case Type::Perfect: return "boom";
    default: return "";
    }
}
