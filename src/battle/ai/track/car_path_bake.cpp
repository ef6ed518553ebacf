// The bake: the way points sampled into evenly spaced detail points, laid on the ground, with a turn, a speed ratio
// and a drift angle for each. It runs while a track is authored; a battle only reads what it stored.

#include "battle/ai/track/car_path.h"

#include "core/plugin_util.h"
#include "engine/physics/physics.h"
#include "engine/render/line_renderer.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr float kRadToDeg = 57.29578f;
constexpr float kGroundRayLength = 100;
constexpr float kMaxBoost = 0.14999998f;
constexpr float kMaxDrift = 17.5f;

/// The sub path, or the main one where the point has no such sub path.
template <class List>
auto At(const List& list, size_t index)
{
    return list.at(index < list.size() ? index : 0);
}

const WayPoint& Section(const DetailPathInfo& detail, size_t index)
{
    return detail.path.at(index < detail.path.size() ? index : 0);
}

void LayOnGround(Vec3& point, engine::LayerMask floor)
{
    const engine::Ray ray{point + engine::kUp * CarPath::RayDist, -engine::kUp};
    if (const auto hit = engine::Physics::Raycast(ray, kGroundRayLength, floor))
        point.y = hit->point.y;
}

/// Turns each way point to face along the loop, and its edges with it.
void FaceAlongTheLoop(MyBezier& curve, const std::vector<Ref<ZantoCarWaypoint>>& waypoints)
{
    const int c = static_cast<int>(waypoints.size());
    const float fc = static_cast<float>(c);
    for (int i = 0; i < c; ++i) {
        const Vec3 p0 = curve.GetPointAtTime(static_cast<float>(i) / fc, 0, 0);
        const Vec3 p1 = curve.GetPointAtTime(static_cast<float>(i + 1) / fc, 0, 0);
        const float g = std::ceil(glm::length(p1 - p0));
        if (g == 0)
            continue;
        const Vec3 q = curve.GetPointAtTime((static_cast<float>(i) + 1 / g) / fc, 0, 0);
        waypoints[i]->GetObject().SetLocalRotation(engine::LookRotation(q - p0, engine::kUp));
        waypoints[i]->UpdateLeftRight(0);
    }
}

/// Samples the loop into `count` evenly spaced detail points, each with a cross-section per sub path of the way point
/// it falls on, and counts each way point's share of them.
void Sample(MyBezier& curve, const std::vector<Ref<ZantoCarWaypoint>>& waypoints, int count,
            std::vector<DetailPathInfo>& details)
{
    const int c = static_cast<int>(waypoints.size());
    const float fc = static_cast<float>(c);
    details.reserve(std::max(count, 0));
    for (int j = 0; j < count; ++j) {
        const float u = static_cast<float>(j) / static_cast<float>(count);
        const int w = std::min(static_cast<int>(u * fc), c - 1);
        ZantoCarWaypoint& waypoint = *waypoints[w];
        ++waypoint.detailPathCount;
        DetailPathInfo& detail = details.emplace_back();
        for (int k = 0; k < static_cast<int>(waypoint.wayPointPath.size()); ++k)
            detail.path.emplace_back(curve.GetPointAtTime(u, -1, k), curve.GetPointAtTime(u, 0, k),
                                     curve.GetPointAtTime(u, 1, k));
    }
}

void LayOnGround(std::vector<DetailPathInfo>& details)
{
    const engine::LayerMask floor = PluginUtil::GetLayerMask("Floor");
    for (DetailPathInfo& detail : details)
        for (WayPoint& section : detail.path) {
            LayOnGround(section.left, floor);
            LayOnGround(section.center, floor);
            LayOnGround(section.right, floor);
        }
}

/// Turn angles: positive for a right turn seen from above.
void ReckonTurns(std::vector<DetailPathInfo>& details)
{
    const int n = static_cast<int>(details.size());
    for (int d = 0; d < n; ++d) {
        DetailPathInfo& detail = details[d];
        const DetailPathInfo& prev = details[(d + n - 1) % n];
        const DetailPathInfo& next = details[(d + 1) % n];
        detail.angle.clear();
        for (size_t k = 0; k < detail.path.size(); ++k) {
            const Vec3 from = engine::Normalized(detail.path[k].center - Section(prev, k).center);
            const Vec3 to = engine::Normalized(Section(next, k).center - detail.path[k].center);
            detail.angle.push_back(glm::dot(glm::cross(from, to), engine::kUp) * kRadToDeg);
        }
    }
}

/// Speed ratios, over two laps so that the second starts from a settled state.
void ReckonSpeeds(std::vector<DetailPathInfo>& details)
{
    const int n = static_cast<int>(details.size());
    float speed = 1.0f;
    float boost = 0;
    for (int j = 0; j < 2 * n; ++j) {
        const int cur = j % n;
        std::vector<float> speeds;
        for (size_t k = 0; k < details[cur].angle.size(); ++k) {
            float s = 0;
            for (int q = 0; q < 2; ++q) {
                const float a = std::abs(At(details[(j + 8 + q) % n].angle, k));
                s += (2 - a) * static_cast<float>(1 + q) / 3 * 0.006f;
                boost += (0.5f - a) * 0.00075f;
            }
            const float dy = Section(details[(j + 1) % n], k).center.y - Section(details[cur], k).center.y;
            boost += -0.0035f * dy;
            s += -0.052f * dy;
            boost = std::clamp(boost, 0.0f, kMaxBoost);
            speed = std::clamp(speed + s, CarPath::MIN_SPEED_RATIO, 1 + boost);
            if (j >= n)
                speeds.push_back(speed);
        }
        if (!speeds.empty())
            details[cur].sectionSpeed = std::move(speeds);
    }
}

/// Drift angles: they grow toward a turn ahead, faster at speed, and fall back on a straight.
void ReckonDrifts(std::vector<DetailPathInfo>& details)
{
    const int n = static_cast<int>(details.size());
    float drift = 0;
    for (int j = 0; j < 2 * n; ++j) {
        const int cur = j % n;
        std::vector<float> drifts;
        for (size_t k = 0; k < details[cur].path.size(); ++k) {
            float t = 0;
            for (int q = 0; q < 4; ++q) {
                const DetailPathInfo& ahead = details[(j + 2 + q) % n];
                const float a = At(ahead.angle, k);
                const float v = At(ahead.sectionSpeed, k);
                if (std::abs(a) < 1.5f) {
                    const float m = drift > 0 ? std::max(-1.75f, -drift) : std::min(1.75f, -drift);
                    t += m * 0.15f / v;
                } else {
                    t += v * (a > 0 ? std::abs(a) - 1.5f : 1.5f - std::abs(a)) * 0.15f;
                }
            }
            drift = std::clamp(drift + t, -kMaxDrift, kMaxDrift);
            if (j >= n)
                drifts.push_back(drift);
        }
        if (!drifts.empty())
            details[cur].driftAngle = std::move(drifts);
    }
}

/// Lengths: the road's own spacing, stretched where the cars drive slower, and their running sums.
void ReckonLengths(std::vector<DetailPathInfo>& details)
{
    const int n = static_cast<int>(details.size());
    for (int i = 0; i < n; ++i) {
        DetailPathInfo& detail = details[i];
        const DetailPathInfo& next = details[(i + 1) % n];
        detail.length = glm::length(Section(next, 0).center - Section(detail, 0).center);
        const float meanSpeed = (At(detail.sectionSpeed, 0) + At(next.sectionSpeed, 0)) * 0.5f;
        detail.length = detail.length / meanSpeed;
    }
    float detailRun = 0;
    for (DetailPathInfo& detail : details) {
        detailRun += detail.length;
        detail.accLength = detailRun;
    }
}

} // namespace

void CarPath::_Bake(const std::vector<Ref<engine::LineRenderer>>* lines)
{
    totalLength = 0;
    for (const Ref<ZantoCarWaypoint>& waypoint : waypoints) {
        waypoint->length = 0;
        waypoint->detailPathCount = 0;
        waypoint->Validate();
    }
    detail_PathInfo.clear();
    if (waypoints.size() < 2) {
        bezier = std::make_shared<MyBezier>(std::vector<SimpleZantoCarWaypoint>{});
        DrawLine(lines);
        return;
    }
    bezier = std::make_shared<MyBezier>(waypoints);
    FaceAlongTheLoop(*bezier, waypoints);
    Sample(*bezier, waypoints, static_cast<int>(secondsForFullLoop) * DIVISION_COUNT, detail_PathInfo);
    if (detail_PathInfo.empty()) {
        DrawLine(lines);
        return;
    }
    LayOnGround(detail_PathInfo);
    ReckonTurns(detail_PathInfo);
    ReckonSpeeds(detail_PathInfo);
    ReckonDrifts(detail_PathInfo);
    ReckonLengths(detail_PathInfo);

    size_t next = 0;
    for (const Ref<ZantoCarWaypoint>& waypoint : waypoints) {
        waypoint->length = 0;
        for (int i = 0; i < waypoint->detailPathCount && next < detail_PathInfo.size(); ++i)
            waypoint->length += detail_PathInfo[next++].length;
        totalLength += waypoint->length;
        waypoint->accLength = totalLength;
    }
    DrawLine(lines);
}

void CarPath::DrawLine(const std::vector<Ref<engine::LineRenderer>>* lines) const
{
    if (!lines)
        return;
    // The first three draw the left edges, the middle and the right edges of the selected sub path.
    std::array<std::vector<Vec3>, 3> edges;
    for (const DetailPathInfo& detail : detail_PathInfo) {
        if (selectedSubPath < 0 || selectedSubPath >= std::ssize(detail.path))
            continue;
        const WayPoint& section = detail.path[size_t(selectedSubPath)];
        edges[0].push_back(section.left);
        edges[1].push_back(section.center);
        edges[2].push_back(section.right);
    }
    for (size_t i = 0; i < edges.size() && i < lines->size(); ++i) {
        if ((*lines)[i])
            (*lines)[i]->SetPositions(std::move(edges[i]));
    }
}
