#pragma once

#include "core/singleton.h"
#include "engine/graph/state_graph.h"

#include <array>
#include <memory>
#include <set>
#include <span>

namespace engine {
class LineRenderer;
}

/// One cross-section of the road: its left edge, centre and right edge, in the world.
struct WayPoint {
    WayPoint() = default;
    /// Mind the order: left, centre, right.
    WayPoint(Vec3 left, Vec3 center, Vec3 right) : left{left}, right{right}, center{center} {}
    explicit WayPoint(const class ZantoCarWaypoint& waypoint);

    Vec3 left{};
    Vec3 right{};
    Vec3 center{};

    ENGINE_RECORD(WayPoint, left, right, center)
};

/// The point at a lateral ratio: -1 the left edge, 0 the centre, +1 the right edge; beyond that it extrapolates.
Vec3 LateralPoint(const WayPoint& section, float ratio);

/// A way point of a track, on a child object of the path. Its right direction is the road's lateral axis here.
/// Each sub path (lane of the same loop, 0 the main one) has its own cross-section.
class ZantoCarWaypoint : public Component {
public:
    /// The point of that sub path, which must exist.
    Vec3 GetPos(float ratio, int pathIndex) const;

    /// A car arrived: the enter graphs learn it once per stay.
    void OnEnter(const Ref<SceneObject>& activator);
    /// A car left. The exit graphs get the same event as the enter graphs do; they tell the two apart themselves.
    void OnExit(const Ref<SceneObject>& activator);

    /// The object's name, with the sub path's number when there are several.
    std::string GetName(int pathIndex) const;

    // Authoring.

    /// With `fix`, snaps to the next multiple of the step up or down.
    void AddWidth(float widthDelta, bool fix, int pathIndex);
    /// Puts the edges `width` either side of the centre along the object's right direction.
    void UpdateLeftRight(int pathIndex);
    void AddHeight(float addHeight, int pathIndex);
    /// Gives a way point without sub paths one from its own points.
    void Validate();

    float length = 0;
    float accLength = 0;
    int32_t detailPathCount = 0;
    float width = 3;
    Vec3 left{};
    Vec3 right{};
    Vec3 center{};
    std::vector<WayPoint> wayPointPath;
    std::vector<Ref<engine::StateGraph>> EnterEventList;
    std::vector<Ref<engine::StateGraph>> ExitEventList;
    std::vector<Ref<SceneObject>> entered;

private:
    void OnCreate() override;
    void _Notify(const std::vector<Ref<engine::StateGraph>>& graphs, const Ref<SceneObject>& activator);

    Ref<SceneObject> trans;

    ENGINE_COMPONENT(ZantoCarWaypoint, Component, width, left, right, center, wayPointPath, EnterEventList,
                     ExitEventList)
};

/// A baked point of the loop, with a cross-section, a turn, a speed ratio and a drift per sub path.
struct DetailPathInfo {
    std::vector<WayPoint> path;
    float accLength = 0;
    float length = 0;
    std::vector<float> angle;
    std::vector<float> sectionSpeed;
    std::vector<float> driftAngle;

    ENGINE_RECORD(DetailPathInfo, path, accLength, length, angle, sectionSpeed, driftAngle)
};

/// A view of one point of the curve: it shares the sub-path list of what it was made from.
class SimpleZantoCarWaypoint {
public:
    SimpleZantoCarWaypoint(Vec3 left, Vec3 center, Vec3 right);
    explicit SimpleZantoCarWaypoint(ZantoCarWaypoint& waypoint) : wayPoint{&waypoint.wayPointPath} {}
    explicit SimpleZantoCarWaypoint(DetailPathInfo& detail) : wayPoint{&detail.path} {}

    /// A sub path that the point lacks reads sub path 0.
    Vec3 GetPos(float ratio, int pathIndex) const;

    /// Points at the list of the way point or detail point, or at `_own`.
    std::vector<WayPoint>* wayPoint = nullptr;

private:
    std::shared_ptr<std::vector<WayPoint>> _own;
};

/// The closed curve through a list of points: a Catmull-Rom loop, each segment drawn as a cubic Bezier curve.
/// Evaluating it writes the segment's control points into `Npoints`, so one curve serves one caller at a time.
class MyBezier {
public:
    explicit MyBezier(std::vector<SimpleZantoCarWaypoint> points) : waypoints{std::move(points)} {}
    explicit MyBezier(const std::vector<Ref<ZantoCarWaypoint>>& points);

    /// Sub path `pathIndex` at loop fraction `u` (0 <= u < 1) and lateral `ratio`. Allocates nothing.
    Vec3 GetPointAtTime(float u, float ratio, int pathIndex);
    /// The same at each of several lateral ratios, the segment found once for all; `Npoints` holds the last one's.
    void GetPointsAtTime(float u, std::span<const float> ratios, std::span<Vec3> points, int pathIndex);
    void GetDelta(float x, float ratio, Vec3& delta1, Vec3& delta2, int pathIndex);

    /// A Bezier curve of any number of control points.
    static Vec3 DoBenzierForNPoints(float t, const std::vector<Vec3>& points);
    static float BinomialCoefficient(int n, int k);
    static int Factorial(int n);

    size_t Count() const { return waypoints.size(); }

    std::vector<SimpleZantoCarWaypoint> waypoints;
    std::array<Vec3, 4> Npoints{};

private:
    Vec3 GetPoint(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t) const;
    static int CheckWithinArray(int x, int c) { return (x + c) % c; }
    static int FallingPower(int n, int p);
    bool _warnedEmpty = false;
};

/// A track: a closed loop along which every car of a battle drives. Its way points are its children; the bake samples
/// the loop into `detail_PathInfo`, which the scene stores. At run time the curve is rebuilt from the baked points.
class CarPath : public Component {
public:
    static constexpr float CUT_LENGTH = 1.0f;
    static constexpr float RayDist = 20.0f;
    static constexpr float MIN_SPEED_RATIO = 0.7f;
    static constexpr float MAX_SPEED_RATIO = 1.15f;

    /// Collects the way points and rebuilds the curve; with line renderers or `forceRecalc` it bakes the track anew.
    void LoadPath(const std::vector<Ref<engine::LineRenderer>>* lines, int pathIndex, bool forceRecalc);

    // Authoring.

    Ref<ZantoCarWaypoint> AddWaypoint(const Ref<ZantoCarWaypoint>& selected);
    Ref<ZantoCarWaypoint> GetFirstWaypoint(bool fromEnd);
    Ref<ZantoCarWaypoint> GetNextWayPoint(const Ref<ZantoCarWaypoint>& selected, bool prev) const;
    void AddJunction(const Ref<ZantoCarWaypoint>& selected);
    float GetMaxSpeedRatio() const { return MAX_SPEED_RATIO; }
    /// Points of the section around `selected`, each with its speed ratio as the fourth component.
    float GetSectionSpeed(const Ref<ZantoCarWaypoint>& selected, std::vector<engine::Vec4>& list, int pathIndex) const;
    void GetMovingWalk(const Ref<ZantoCarWaypoint>& selected, std::vector<Vec3>& list, bool prev, int pathIndex) const;
    float _GetDist(const MyBezier* b, float from, float to);
    void DrawLine(const std::vector<Ref<engine::LineRenderer>>* lines) const;

    int32_t DIVISION_COUNT = 10;
    std::shared_ptr<MyBezier> bezier;
    std::vector<Ref<ZantoCarWaypoint>> waypoints;
    float totalLength = 0;
    std::vector<Color> lineColors;
    std::vector<DetailPathInfo> detail_PathInfo;
    std::vector<std::string> mapPartList;
    std::vector<int32_t> mapObjectList;
    float secondsForFullLoop = 75;
    int32_t selectedSubPath = 0;

private:
    void SetLineColor(bool forceSetting);
    void OnCreate() override;
    void _CollectWaypoints();
    void _Bake(const std::vector<Ref<engine::LineRenderer>>* lines);

    std::set<int32_t> mapObjectListHash;
    std::vector<std::vector<Ref<ZantoCarWaypoint>>> junctionList;
    int32_t maxAdditionalPathCount = 0;

    ENGINE_COMPONENT(CarPath, Component, DIVISION_COUNT, lineColors, detail_PathInfo, mapPartList, mapObjectList,
                     secondsForFullLoop)
};

/// The tracks of a map scene; it switches on the one that the battle drives.
class PathManager : public Component {
public:
    /// The entry at the battle's start point, or none.
    Ref<CarPath> GetCurrentGamePath() const;
    Ref<CarPath> GetPathByName(std::string_view pathName) const;

    bool editMode = true;
    OptionalRef<CarPath> currentEditPath;
    std::vector<OptionalRef<CarPath>> pathList;
    float top = 0;
    float bottom = 0;
    float left = 0;
    float right = 0;

private:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnDestroy() override;
    void OnSceneLoaded();

    ENGINE_COMPONENT(PathManager, Component, currentEditPath, pathList, top, bottom, left, right)
};

/// Where anyone finds the scene's path manager.
class PathManagerGetter : public Singleton<PathManagerGetter> {
public:
    void Add(const Ref<PathManager>& pathMgr) { pathManager = pathMgr; }
    void Remove() { pathManager = nullptr; }

    Ref<PathManager> pathManager;

    ENGINE_COMPONENT(PathManagerGetter, Component)
};
