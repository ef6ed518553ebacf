/*
 * Turns waypoints placed in a scene into a closed, smooth track curve and switches on the track
 * that a battle uses. A CarPath gathers its child waypoints in name order, then either bakes them
 * or feeds its stored detail points to a MyBezier. That curve answers with a position for a share
 * of the lap, a sideways ratio and a sub-path index. The waypoints also report cars that enter and
 * leave to state graphs. PathManager turns its paths off when it is created and activates the one
 * chosen by name once the scene has loaded.
 */
#include "battle/ai/track/car_path.h"

#include "battle/flow/game_manager.h"
#include "core/ceo.h"
#include "engine/base/log.h"
#include "engine/scene/scenes.h"

#include <algorithm>
#include <cmath>

ENGINE_REGISTER(ZantoCarWaypoint)
ENGINE_REGISTER(CarPath)
ENGINE_REGISTER(PathManager)
ENGINE_REGISTER(PathManagerGetter)

namespace {

/// Catmull-Rom tangents as the tracks were authored with: a little short of a sixth.
constexpr float kTangentScale = 0.166f;
// Sent on leaving as well as on entering; the two differ in which list of graphs receives it.
constexpr std::string_view kEnteredEvent = "Entered";
/// The most players, and so cars, that a battle has.
constexpr size_t kCarsInABattle = 10;

} // namespace

WayPoint::WayPoint(const ZantoCarWaypoint& waypoint)
    : left{waypoint.left}, right{waypoint.right}, center{waypoint.center}
{
}

// Blends sideways in two halves, since the centre need not lie midway: -1 is the left edge, 0 the
// centre, 1 the right edge. A ratio of -0.25 gives a quarter of left and three quarters of center.
// Ratios beyond 1 or -1 are not clamped and land outside the edges.
Vec3 LateralPoint(const WayPoint& section, float ratio)
{
    if (ratio > 0)
        return section.right * ratio + section.center * (1 - ratio);
    return section.left * -ratio + section.center * (1 + ratio);
}

// ZantoCarWaypoint

void ZantoCarWaypoint::OnCreate()
{
    trans = GetObject();
    // Room for every car of a battle, so that the first to arrive does not make it in the middle of the ride.
    entered.reserve(kCarsInABattle);
}

// Throws on an index without a section, unlike SimpleZantoCarWaypoint::GetPos, which falls back to
// section 0.
Vec3 ZantoCarWaypoint::GetPos(float ratio, int pathIndex) const
{
    return LateralPoint(wayPointPath.at(pathIndex), ratio);
}

// An activator already listed in entered is ignored, so the graphs hear of it once until OnExit
// takes it off the list.
void ZantoCarWaypoint::OnEnter(const Ref<SceneObject>& activator)
{
    if (std::ranges::find(entered, activator) != entered.end())
        return;
    _Notify(EnterEventList, activator);
    entered.push_back(activator);
}

void ZantoCarWaypoint::OnExit(const Ref<SceneObject>& activator)
{
    const auto found = std::ranges::find(entered, activator);
    if (found == entered.end())
        return;
    _Notify(ExitEventList, activator);
    // Looked up again because a graph run by _Notify may have changed the list, which would leave
    // the first iterator stale.
    entered.erase(std::ranges::find(entered, activator));
}

void ZantoCarWaypoint::_Notify(const std::vector<Ref<engine::StateGraph>>& graphs, const Ref<SceneObject>& activator)
{
    // Loops over a copy, so a graph that edits the waypoint's event list while handling the event
    // does not break the iteration.
    for (const Ref<engine::StateGraph>& graph : std::vector{graphs}) {
        if (!graph)
            continue;
        // The variable is set before the event goes out, so the graph can read who triggered it;
        // graphs that do not declare it just get the event.
        if (graph->FindVariable("activator"))
            graph->Set("activator", Any{activator});
        graph->SendEvent(std::string{kEnteredEvent});
    }
}

// The index is added just where there is a choice of sections, as in "00003_SubPath(1)".
std::string ZantoCarWaypoint::GetName(int pathIndex) const
{
    if (wayPointPath.size() < 2)
        return GetObject().name;
    return Format("{0}_SubPath({1})", GetObject().name, pathIndex);
}

// Without fix the change is simply added. With fix the width goes to the next multiple of the
// step, even from a value already on one: with 0.5, a width of 3.2 becomes 3.5 and 3.5 becomes 4.
void ZantoCarWaypoint::AddWidth(float widthDelta, bool fix, int pathIndex)
{
    if (widthDelta == 0)
        return;
    if (!fix)
        width += widthDelta;
    else if (widthDelta > 0)
        width = (std::floor(width / widthDelta) + 1) * widthDelta;
    else {
        const float step = -widthDelta;
        // The mirror case downward: with a step of 0.5, both 3.2 and 3.5 become 3.
        width = step * (std::ceil(width / step) - 1);
    }
    UpdateLeftRight(pathIndex);
}

// Here width is the distance from the centre to one edge, so a width of 3 puts the edges 6 apart.
// They are rebuilt from center, and earlier edits to left and right are lost.
void ZantoCarWaypoint::UpdateLeftRight(int pathIndex)
{
    WayPoint& section = wayPointPath.at(pathIndex);
    const Vec3 across = GetObject().Right() * width;
    section.left = section.center - across;
    section.right = section.center + across;
}

// Raises the centre alone; the edges take up the new height when UpdateLeftRight next rebuilds
// them.
void ZantoCarWaypoint::AddHeight(float addHeight, int pathIndex)
{
    wayPointPath.at(pathIndex).center.y += addHeight;
}

// Gives a waypoint without sections its first one from its own three points, so that index 0 can
// be used.
void ZantoCarWaypoint::Validate()
{
    if (wayPointPath.empty())
        wayPointPath.emplace_back(left, center, right);
}

// SimpleZantoCarWaypoint

SimpleZantoCarWaypoint::SimpleZantoCarWaypoint(Vec3 left, Vec3 center, Vec3 right)
    : _own{std::make_shared<std::vector<WayPoint>>(1, WayPoint{left, center, right})}
{
    // A plain pointer into the vector that _own keeps alive; a point made this way has exactly one
    // section.
    wayPoint = _own.get();
}

Vec3 SimpleZantoCarWaypoint::GetPos(float ratio, int pathIndex) const
{
    const std::vector<WayPoint>& paths = *wayPoint;
    if (paths.empty())
        return {};
    // A point without the wanted sub-path uses section 0, so a branch can run over stretches where
    // just the main road exists.
    const size_t index = pathIndex >= 0 && static_cast<size_t>(pathIndex) < paths.size() ? pathIndex : 0;
    return LateralPoint(paths[index], ratio);
}

// MyBezier

MyBezier::MyBezier(const std::vector<Ref<ZantoCarWaypoint>>& points)
{
    waypoints.reserve(points.size());
    for (const Ref<ZantoCarWaypoint>& point : points)
        waypoints.emplace_back(*point);
}

Vec3 MyBezier::GetPointAtTime(float u, float ratio, int pathIndex)
{
    Vec3 point;
    GetPointsAtTime(u, {&ratio, 1}, {&point, 1}, pathIndex);
    return point;
}

// Treats the points as a ring: u is the share of the lap, and its n-fold gives the segment and the
// place within it. With 8 points, u = 0.3 gives x = 2.4, so segment 2 at t = 0.4. Sections are
// looked up once and shared by the ratios; points must have room for as many results as there are
// ratios.
void MyBezier::GetPointsAtTime(float u, std::span<const float> ratios, std::span<Vec3> points, int pathIndex)
{
    const int n = static_cast<int>(waypoints.size());
    if (n == 0) {
        if (!_warnedEmpty)
            engine::Log::Error("A track curve without points has no shape");
        _warnedEmpty = true;
        std::ranges::fill(points, Vec3{});
        return;
    }
    const float x = static_cast<float>(n) * u;
    const int c = static_cast<int>(x);
    // The segment runs from the second of these points to the third; the first and last shape its tangents.
    std::array<const WayPoint*, 4> sections{};
    for (int i = 0; i < 4; ++i) {
        // Adding n keeps the index from going below 0 at segment 0, where the point before is the
        // last of the ring.
        const std::vector<WayPoint>& paths = *waypoints[CheckWithinArray(c + n - 1 + i, n)].wayPoint;
        const size_t index = pathIndex >= 0 && static_cast<size_t>(pathIndex) < paths.size() ? pathIndex : 0;
        sections[i] = paths.empty() ? nullptr : &paths[index];
    }
    for (size_t k = 0; k < ratios.size(); ++k) {
        std::array<Vec3, 4> p;
        for (int i = 0; i < 4; ++i)
            p[i] = sections[i] ? LateralPoint(*sections[i], ratios[k]) : Vec3{};
        // Each handle follows the line between a point's two neighbours, which makes adjoining
        // segments meet without a kink. For points at 0, 10, 20 and 30 on a line the handles lie
        // at 13.32 and 16.68.
        Npoints = {p[1], p[1] + kTangentScale * (p[2] - p[0]), p[2] - kTangentScale * (p[3] - p[1]), p[2]};
        points[k] = GetPoint(Npoints[0], Npoints[1], Npoints[2], Npoints[3], x - static_cast<float>(c));
    }
}

// Yields just the two inner handles of a segment. Here x counts in segments, not in shares of a
// lap, so 2.4 means segment 2; at least one waypoint is needed.
void MyBezier::GetDelta(float x, float ratio, Vec3& delta1, Vec3& delta2, int pathIndex)
{
    const int n = static_cast<int>(waypoints.size());
    const int c = static_cast<int>(x);
    const Vec3 p0 = waypoints[CheckWithinArray(c + n - 1, n)].GetPos(ratio, pathIndex);
    const Vec3 p1 = waypoints[CheckWithinArray(c + n, n)].GetPos(ratio, pathIndex);
    const Vec3 p2 = waypoints[CheckWithinArray(c + n + 1, n)].GetPos(ratio, pathIndex);
    const Vec3 p3 = waypoints[CheckWithinArray(c + n + 2, n)].GetPos(ratio, pathIndex);
    delta1 = p1 + kTangentScale * (p2 - p0);
    delta2 = p2 - kTangentScale * (p3 - p1);
}

Vec3 MyBezier::GetPoint(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t) const
{
    // Holds the result between p0 and p3; past the ends the cubic would run away quickly.
    t = std::clamp(t, 0.0f, 1.0f);
    const float s = 1 - t;
    return s * s * s * p0 + 3 * s * s * t * p1 + 3 * s * t * t * p2 + t * t * t * p3;
}

// Sums the Bernstein form for a curve of any degree. It works at the ends too, since pow(0, 0) is
// 1: t = 0 gives exactly the first point. An empty list gives the zero vector.
Vec3 MyBezier::DoBenzierForNPoints(float t, const std::vector<Vec3>& points)
{
    const int m = static_cast<int>(points.size()) - 1;
    Vec3 sum{};
    for (int k = 0; k <= m; ++k)
        sum += BinomialCoefficient(m, k) * std::pow(1 - t, static_cast<float>(m - k)) *
               std::pow(t, static_cast<float>(k)) * points[k];
    return sum;
}

float MyBezier::BinomialCoefficient(int n, int k)
{
    if (k < 0 || k > n)
        return 0;
    // Uses the symmetry of the coefficients to keep the products small: for n = 6, k = 5 becomes
    // 1, so 6 / 1 is worked out instead of 720 / 120.
    if (k > n / 2)
        k = n - k;
    return static_cast<float>(FallingPower(n, k)) / static_cast<float>(Factorial(k));
}

// Multiplies p factors down from n: n = 5, p = 2 gives 5 * 4 = 20. With p at most n / 2, as
// BinomialCoefficient passes it, the product fits a 32-bit int up to n = 17.
int MyBezier::FallingPower(int n, int p)
{
    int result = 1;
    for (int i = 0; i < p; ++i)
        result *= n - i;
    return result;
}

int MyBezier::Factorial(int n)
{
    int result = 1;
    for (int i = 2; i <= n; ++i)
        result *= i;
    return result;
}

// CarPath

void CarPath::OnCreate()
{
    SetLineColor(true);
    // Uses the stored detail points and does not bake.
    LoadPath(nullptr, 0, false);
    mapObjectListHash = {mapObjectList.begin(), mapObjectList.end()};
    ZantoDebug::Debug::Log("LoadPath: " + GetObject().name);
}

// Lines to draw or a forced recalculation lead to _Bake; otherwise the curve is built from the
// stored detail_PathInfo. A curve is made even from too few points, so bezier is set after that
// branch in either case.
void CarPath::LoadPath(const std::vector<Ref<engine::LineRenderer>>* lines, int pathIndex, bool forceRecalc)
{
    selectedSubPath = pathIndex;
    _CollectWaypoints();
    if (lines || forceRecalc) {
        _Bake(lines);
        return;
    }
    std::vector<SimpleZantoCarWaypoint> points;
    points.reserve(detail_PathInfo.size());
    for (DetailPathInfo& detail : detail_PathInfo)
        points.emplace_back(detail);
    bezier = std::make_shared<MyBezier>(std::move(points));
    if (detail_PathInfo.size() < 2)
        engine::Log::Error(
            Format("The track {0} has fewer than two baked points; its cars stand still", GetObject().name));
}

void CarPath::_CollectWaypoints()
{
    waypoints.clear();
    for (const Ref<ZantoCarWaypoint>& waypoint : GetObject().GetComponentsInChildren<ZantoCarWaypoint>())
        if (waypoint->IsEnabled())
            waypoints.push_back(waypoint);
    // Names decide the order along the track, and the numbering below makes it fixed. Five digits
    // with leading zeros let text order match number order; unpadded, "10" would sort before "2".
    std::ranges::stable_sort(waypoints, {}, [](const Ref<ZantoCarWaypoint>& w) { return w->GetObject().name; });
    for (size_t i = 0; i < waypoints.size(); ++i)
        waypoints[i]->GetObject().name = FormatValue(static_cast<int>(i + 1), "D5");
}

// Puts the new point at the end of waypoints for now; the next _CollectWaypoints moves it to its
// place by name.
Ref<ZantoCarWaypoint> CarPath::AddWaypoint(const Ref<ZantoCarWaypoint>& selected)
{
    const Ref<SceneObject> object = SceneObject::Create("Waypoint", GetObject());
    const Ref<ZantoCarWaypoint> waypoint = object->AddComponent<ZantoCarWaypoint>();
    waypoint->wayPointPath.clear();
    if (selected) {
        const SceneObject& from = selected->GetObject();
        // "00003'" sorts after "00003" and before "00004", so the new point ends up right behind
        // the selected one.
        object->name = from.name + "'";
        Vec3 ahead = from.Forward();
        // Flattened, so that the new point sits one unit ahead on the level even if the selected
        // one is tilted.
        ahead.y = 0;
        object->SetLocalPosition(from.LocalPosition() + engine::Normalized(ahead));
        object->SetLocalRotation(from.LocalRotation());
        waypoint->width = selected->width;
        if (!selected->wayPointPath.empty())
            waypoint->wayPointPath.push_back(selected->wayPointPath.front());
        else
            waypoint->wayPointPath.emplace_back();
        waypoint->UpdateLeftRight(0);
    } else {
        waypoint->wayPointPath.emplace_back();
    }
    waypoints.push_back(waypoint);
    return waypoint;
}

// An empty path gets a waypoint here, so a mere query can add an object to the scene.
Ref<ZantoCarWaypoint> CarPath::GetFirstWaypoint(bool fromEnd)
{
    if (waypoints.empty())
        AddWaypoint(nullptr);
    return fromEnd ? waypoints.back() : waypoints.front();
}

// Wraps at both ends: with 5 points, the one before index 0 is (0 + 4) % 5 = 4. A waypoint that is
// not in the list comes back unchanged.
Ref<ZantoCarWaypoint> CarPath::GetNextWayPoint(const Ref<ZantoCarWaypoint>& selected, bool prev) const
{
    const auto found = std::ranges::find(waypoints, selected);
    if (found == waypoints.end())
        return selected;
    const int count = static_cast<int>(waypoints.size());
    const int index = static_cast<int>(found - waypoints.begin());
    return waypoints[(index + (prev ? count - 1 : 1)) % count];
}

// The new section starts from the waypoint's own three points. The maximum only grows, and it
// counts the first section too.
void CarPath::AddJunction(const Ref<ZantoCarWaypoint>& selected)
{
    selected->wayPointPath.emplace_back(selected->left, selected->center, selected->right);
    maxAdditionalPathCount = std::max(maxAdditionalPathCount, static_cast<int32_t>(selected->wayPointPath.size()));
}

float CarPath::GetSectionSpeed(const Ref<ZantoCarWaypoint>& selected, std::vector<engine::Vec4>& list,
                               int pathIndex) const
{
    const int details = static_cast<int>(detail_PathInfo.size());
    const int count = static_cast<int>(waypoints.size());
    int start = 0;
    int end = details - 1;
    // From 10 waypoints up, the list is limited to the four stretches before the selected waypoint
    // and the four from it on; shorter tracks are listed whole. With 12 waypoints of 5 details
    // each, index 2 begins at detail 10 and gets -10 to 29.
    if (count >= 10) {
        start = 0;
        end = 0;
        for (int i = 1; i <= 4; ++i) {
            start -= waypoints[count - i]->detailPathCount;
            end += waypoints[i - 1]->detailPathCount;
        }
        for (int i = 0; i < count && waypoints[i] != selected; ++i) {
            start += waypoints[(i - 4 + count) % count]->detailPathCount;
            end += waypoints[(i + 4) % count]->detailPathCount;
        }
    }
    for (int i = start; i < end && details > 0; ++i) {
        // The double remainder brings negative indices back into the ring: -10 of 60 becomes 50.
        const DetailPathInfo& detail = detail_PathInfo[((i % details) + details) % details];
        list.emplace_back(detail.path.at(pathIndex).center, detail.sectionSpeed.at(pathIndex));
    }
    return MIN_SPEED_RATIO;
}

// Appends the centres of one stretch: the one leading up to selected, in reverse, if prev is set,
// else the one that begins there. What list already holds stays untouched.
void CarPath::GetMovingWalk(const Ref<ZantoCarWaypoint>& selected, std::vector<Vec3>& list, bool prev,
                            int pathIndex) const
{
    const int count = static_cast<int>(waypoints.size());
    const int details = static_cast<int>(detail_PathInfo.size());
    if (count < 2 || details == 0)
        return;
    // The window first spans the stretches before and after the selected waypoint, and one of them
    // is then cut off. With 4, 6 and 5 details, index 1 gives 0 to 10, which prev narrows to 0 to
    // 4 and otherwise to 4 to 10.
    int start = -waypoints.back()->detailPathCount;
    int end = waypoints.front()->detailPathCount;
    int i = 0;
    for (; i < count && waypoints[i] != selected; ++i) {
        start += waypoints[(i - 1 + count) % count]->detailPathCount;
        end += waypoints[(i + 1) % count]->detailPathCount;
    }
    if (i < count) {
        if (prev)
            end -= selected->detailPathCount;
        else
            start += waypoints[(i - 1 + count) % count]->detailPathCount;
    }
    const size_t first = list.size();
    for (int d = start; d < end; ++d)
        list.push_back(detail_PathInfo[((d % details) + details) % details].path.at(pathIndex).center);
    if (prev)
        std::reverse(list.begin() + static_cast<std::ptrdiff_t>(first), list.end());
}

// Adds up ten straight chords along the centre of sub-path 0, so the result is at most the true
// length of the curve, and closer to it on short spans.
float CarPath::_GetDist(const MyBezier* /*b*/, float from, float to)
{
    if (!bezier)
        return 0;
    constexpr int kChords = 10;
    const float step = (to - from) / kChords;
    float length = 0;
    Vec3 last = bezier->GetPointAtTime(from, 0, 0);
    for (int i = 1; i <= kChords; ++i) {
        // The last chord ends exactly at to, free of the rounding that the repeated step would
        // bring.
        const float u = i == kChords ? to : from + step * static_cast<float>(i);
        const Vec3 next = bezier->GetPointAtTime(u, 0, 0);
        length += glm::length(next - last);
        last = next;
    }
    return length;
}

// Colours already set survive unless forceSetting is given, as it is in OnCreate.
void CarPath::SetLineColor(bool forceSetting)
{
    if (!forceSetting && !lineColors.empty())
        return;
    lineColors = {{0.9f, 0, 0, 0.9f}, {0.5f, 1, 0.1f, 0.9f}, {0.4f, 0.4f, 1, 0.9f}};
}

// PathManager

void PathManager::OnCreate()
{
    for (size_t i = 0; i < pathList.size(); ++i) {
        if (!pathList[i])
            engine::Log::Error(Format("PathList contained invaild path. path is null. list num : {0}", i));
        else
            pathList[i]->SetActive(false);
    }
    // The paths are off before the manager becomes reachable through the getter; OnSceneLoaded
    // then turns the chosen one on.
    PathManagerGetter::Instance()->pathManager = this;
    engine::Scenes::loaded.Add(this, &PathManager::OnSceneLoaded);
}

void PathManager::OnSceneLoaded()
{
    editMode = false;
    std::string name;
    if (const Ref<GameManager> gameManager = GameManager::Existing())
        name = gameManager->willLoadCarPathName;
    if (name.empty() && !pathList.empty()) {
        const int count = static_cast<int>(pathList.size());
        // Wraps startPoint into the list, below zero as well: with 4 paths, 5 becomes 1 and -1
        // becomes 3.
        const auto& entry = pathList[((CEO::Instance()->startPoint % count) + count) % count];
        if (entry)
            name = entry->GetObject().name;
    }
    // Paths that share the name are activated together; if none matches, they stay off.
    for (const OptionalRef<CarPath>& path : pathList) {
        if (!path || path->GetObject().name != name)
            continue;
        path->SetActive(true);
    }
}

// Has an effect just when editMode was turned on after OnSceneLoaded cleared it; then the edited
// path alone stays active.
void PathManager::OnFirstFrame()
{
    if (!editMode)
        return;
    for (const OptionalRef<CarPath>& path : pathList)
        if (path)
            path->SetActive(path == currentEditPath);
}

void PathManager::OnDestroy()
{
    // Asks for the existing getter because it may be gone already when this object is destroyed.
    if (const Ref<PathManagerGetter> getter = PathManagerGetter::Existing())
        getter->pathManager = nullptr;
    // Must go with the Add in OnCreate, or a later scene load would call into a destroyed manager.
    engine::Scenes::loaded.Remove(this, &PathManager::OnSceneLoaded);
}

// Goes by startPoint alone, wrapped into the list; null for an empty list or an empty entry.
Ref<CarPath> PathManager::GetCurrentGamePath() const
{
    if (pathList.empty())
        return nullptr;
    const int count = static_cast<int>(pathList.size());
    return pathList[((CEO::Instance()->startPoint % count) + count) % count];
}

// The first match wins, and null entries are skipped.
Ref<CarPath> PathManager::GetPathByName(std::string_view pathName) const
{
    for (const OptionalRef<CarPath>& path : pathList)
        if (path && path->GetObject().name == pathName)
            return path;
    return nullptr;
}
