/*
 * Checks the road itself: the closed curve through the way points, the way points as scene
 * objects, and the bake that turns them into evenly timed detail points. The curve is tested alone
 * on points along a line. The other tests hang way points under a scene object and then add a
 * CarPath, which collects its children as it is added, so the children must exist first. Calling
 * LoadPath with true as its last argument bakes the detail points; with false it loads the path
 * without baking.
 */
#include "battle/ai/track/car_path.h"

#include "engine/physics/collider.h"
#include "engine/scene/templates.h"
#include "support/log_capture.h"

#include <gmock/gmock.h>

#include <numbers>

namespace {

/// Points 0, 10, 20, ... along x, each 2 wide across z.
MyBezier Straight(int count)
{
    std::vector<SimpleZantoCarWaypoint> points;
    for (int i = 0; i < count; ++i) {
        const float x = 10.0f * static_cast<float>(i);
        points.emplace_back(Vec3{x, 0, 1}, Vec3{x, 0, 0}, Vec3{x, 0, -1});
    }
    return MyBezier{std::move(points)};
}

// Compares axis by axis, so a failure tells which coordinate is off.
void ExpectNear(Vec3 actual, Vec3 expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST(CarPathCurve, PassesThroughEveryPointAndClosesTheLoop)
{
    // The curve's time is a fraction of the loop. With four points, point k lies at k / 4.
    MyBezier curve = Straight(4);
    for (int k = 0; k < 4; ++k)
        ExpectNear(curve.GetPointAtTime(static_cast<float>(k) / 4, 0, 0), {10.0f * k, 0, 0});
    // Just below 1 the last segment ends on point 0 again.
    EXPECT_NEAR(curve.GetPointAtTime(0.9999f, 0, 0).x, 0, 0.05f);
    // 0.875 * 4 = 3.5, which is halfway along the closing segment from x = 30 back to x = 0, so x
    // must lie strictly between them.
    EXPECT_GT(curve.GetPointAtTime(0.875f, 0, 0).x, 0);
    EXPECT_LT(curve.GetPointAtTime(0.875f, 0, 0).x, 30);

    // Across the road: left edge, centre, right edge, and halfway to the right.
    ExpectNear(curve.GetPointAtTime(0.25f, -1, 0), {10, 0, 1});
    ExpectNear(curve.GetPointAtTime(0.25f, 1, 0), {10, 0, -1});
    ExpectNear(curve.GetPointAtTime(0.25f, 0.5f, 0), {10, 0, -0.5f});
    // Several positions across the road in one call, in the order of the offsets. 0.375 * 4 = 1.5
    // puts them midway between x = 10 and x = 20.
    std::array<Vec3, 3> across;
    curve.GetPointsAtTime(0.375f, std::array{-1.0f, 0.5f, 1.0f}, across, 0);
    ExpectNear(across[0], {15, 0, 1});
    ExpectNear(across[1], {15, 0, -0.5f});
    ExpectNear(across[2], {15, 0, -1});
    // A point with one sub path answers a larger index with the main one.
    ExpectNear(curve.GetPointAtTime(0.25f, 1, 3), {10, 0, -1});
}

TEST(CarPathCurve, GeneralBezierCoefficients)
{
    EXPECT_EQ(MyBezier::BinomialCoefficient(4, 2), 6);
    // An index outside 0 to n gives 0 and not an error.
    EXPECT_EQ(MyBezier::BinomialCoefficient(5, 6), 0);
    EXPECT_EQ(MyBezier::BinomialCoefficient(5, -1), 0);
    EXPECT_EQ(MyBezier::BinomialCoefficient(6, 5), 6);
    EXPECT_EQ(MyBezier::Factorial(0), 1);
    // With three points at 0.5 the weights are 0.25, 0.5 and 0.25: x = 0.5 * 1 + 0.25 * 2 = 1 and
    // y = 0.5 * 2 = 1.
    ExpectNear(MyBezier::DoBenzierForNPoints(0.5f, {{0, 0, 0}, {1, 2, 0}, {2, 0, 0}}), {1, 1, 0});
}

// The object must be a child of the path to be collected. Both edges start on the centre, so the
// sub path has no width of its own until they are worked out from the width field.
Ref<ZantoCarWaypoint> AddWaypoint(const Ref<SceneObject>& path, const std::string& name, Vec3 at, float width = 2)
{
    const Ref<SceneObject> object = SceneObject::Create(name, path);
    object->SetLocalPosition(at);
    const Ref<ZantoCarWaypoint> waypoint = object->AddComponent<ZantoCarWaypoint>();
    waypoint->width = width;
    waypoint->center = at;
    waypoint->wayPointPath = {WayPoint{at, at, at}};
    return waypoint;
}

TEST(CarPathWaypoints, LoadSortsByNameAndNumbersInLoopOrder)
{
    const Ref<SceneObject> path = SceneObject::Create("Track");
    // Added out of order on purpose, with x giving the place expected after sorting. "00003'"
    // belongs between "00003" and "00004", and the missing "00002" is closed up by the
    // renumbering.
    AddWaypoint(path, "00004", {3, 0, 0});
    AddWaypoint(path, "00003'", {2, 0, 0});
    AddWaypoint(path, "00001", {0, 0, 0});
    AddWaypoint(path, "00003", {1, 0, 0});
    const Ref<CarPath> carPath = path->AddComponent<CarPath>();

    std::vector<float> order;
    for (const Ref<ZantoCarWaypoint>& waypoint : carPath->waypoints) {
        order.push_back(waypoint->center.x);
        // The size has already grown by the push, so it is the number counted from one that the
        // name must carry.
        EXPECT_EQ(waypoint->GetObject().name, FormatValue(static_cast<int>(order.size()), "D5"));
    }
    EXPECT_THAT(order, testing::ElementsAre(0, 1, 2, 3));
    EXPECT_EQ(carPath->GetNextWayPoint(carPath->waypoints.back(), false), carPath->waypoints.front());
    EXPECT_EQ(carPath->GetNextWayPoint(carPath->waypoints.front(), true), carPath->waypoints.back());

    // The new point is named after the one it follows, with an apostrophe added, which makes the
    // next load sort it right behind. It starts one unit along z from that point, so the two do
    // not coincide.
    const Ref<ZantoCarWaypoint> added = carPath->AddWaypoint(carPath->waypoints[1]);
    EXPECT_EQ(added->GetObject().name, "00002'");
    ExpectNear(added->GetObject().LocalPosition(), {1, 0, 1});
    // Sorting puts "00002'" at index 2, and the renumbering then makes it "00003".
    carPath->LoadPath(nullptr, 0, false);
    EXPECT_EQ(carPath->waypoints[2], added);
    EXPECT_EQ(added->GetObject().name, "00003");
}

TEST(CarPathWaypoints, NamesWidthsAndEdges)
{
    const Ref<SceneObject> path = SceneObject::Create("Track");
    const Ref<ZantoCarWaypoint> waypoint = AddWaypoint(path, "00007", {0, 0, 0}, 1.2f);
    // There is just one sub path yet, so index 1 falls back to the plain name. Once a second
    // exists, the same call adds the suffix.
    EXPECT_EQ(waypoint->GetName(1), "00007");
    waypoint->wayPointPath.emplace_back();
    EXPECT_EQ(waypoint->GetName(1), "00007_SubPath(1)");

    struct Case {
        float width, step, expected;
    };
    // With snapping, the width goes to the next multiple of the step: 1.2 goes up to 1.5 or down
    // to 1.0, not to 1.7 or 0.7. A width already on a multiple, such as 1.0, moves by a whole
    // step.
    for (const Case& c :
         {Case{1.2f, 0.5f, 1.5f}, Case{1.2f, -0.5f, 1.0f}, Case{1.0f, 0.5f, 1.5f}, Case{1.0f, -0.5f, 0.5f}}) {
        waypoint->width = c.width;
        waypoint->AddWidth(c.step, true, 0);
        EXPECT_FLOAT_EQ(waypoint->width, c.expected) << c.width << " by " << c.step;
    }
    // Without snapping the step is simply added to the 0.5 left by the last case. The edges are
    // rebuilt too, as the checks below show.
    waypoint->AddWidth(0.25f, false, 0);
    EXPECT_FLOAT_EQ(waypoint->width, 0.75f);
    // The edges lie along the object's right direction.
    ExpectNear(waypoint->wayPointPath[0].right, {0.75f, 0, 0});
    ExpectNear(waypoint->GetPos(-1, 0), {-0.75f, 0, 0});
}

TEST(CarPathWaypoints, GraphsHearOfEachStayOnce)
{
    // Both states answer the same event by switching to the other one, so the graph works as a
    // toggle. A second notice for the same stay would flip it back and show up in the state.
    engine::Templates::Add(R"(<Template name="Gate"><StateGraph>
        <GraphVariable name="activator" type="Object"/>
        <GraphState name="Out" on="Entered:In"/><GraphState name="In" on="Entered:Out"/>
        </StateGraph></Template>)");
    const Ref<engine::StateGraph> graph = engine::Templates::Instantiate("Gate")->GetComponent<engine::StateGraph>();
    const Ref<SceneObject> path = SceneObject::Create("Track");
    const Ref<ZantoCarWaypoint> waypoint = AddWaypoint(path, "00001", {});
    waypoint->EnterEventList = {graph};
    // The same graph listens for both. Leaving reaches it as "Entered" as well, which is what
    // takes it from In back to Out.
    waypoint->ExitEventList = {graph};
    const Ref<SceneObject> car = SceneObject::Create("Car");

    waypoint->OnExit(car);
    graph->SendEvent("Nothing");
    EXPECT_EQ(graph->CurrentState(), "Out") << "a car that never entered does not leave";
    waypoint->OnEnter(car);
    // The car is already inside, so no event may go out. If one did, the graph would be in Out
    // again.
    waypoint->OnEnter(car);
    EXPECT_EQ(graph->CurrentState(), "In");
    EXPECT_EQ(graph->Get<Ref<SceneObject>>("activator"), car);
    waypoint->OnExit(car);
    EXPECT_EQ(graph->CurrentState(), "Out");
    EXPECT_TRUE(waypoint->entered.empty());
}

/// A loop of twelve way points on a circle of that radius, driven clockwise seen from above.
Ref<CarPath> Circle(float radius, float loopSeconds)
{
    const Ref<SceneObject> path = SceneObject::Create("Circle");
    constexpr int kPoints = 12;
    for (int i = 0; i < kPoints; ++i) {
        // The angle runs from +z toward +x: point 0 is at (0, 0, radius) and point 3 at (radius,
        // 0, 0). The padded names keep this order when sorted.
        const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / kPoints;
        AddWaypoint(path, FormatValue(i + 1, "D5"), {radius * std::sin(angle), 0, radius * std::cos(angle)}, 3);
    }
    // Added after all way points so that it finds them. The loop time is set only afterwards, so
    // callers that need detail points have to run LoadPath with baking themselves.
    const Ref<CarPath> carPath = path->AddComponent<CarPath>();
    carPath->secondsForFullLoop = loopSeconds;
    return carPath;
}

TEST(CarPathBake, CountsPointsByWholeSecondsOfTheLoop)
{
    LogCapture log;
    // Ten points for each whole second: 75.9 s counts as 75 and gives 750, not 759.
    for (const auto& [seconds, count] : std::vector<std::pair<float, size_t>>{{75, 750}, {75.9f, 750}, {12, 120}}) {
        const Ref<CarPath> path = Circle(20, seconds);
        path->LoadPath(nullptr, 0, true);
        EXPECT_EQ(path->detail_PathInfo.size(), count) << seconds;
        int counted = 0;
        // The way points share the detail points out among themselves, so their counts must add up
        // to the total with none lost or counted twice.
        for (const Ref<ZantoCarWaypoint>& waypoint : path->waypoints)
            counted += waypoint->detailPathCount;
        EXPECT_EQ(counted, static_cast<int>(count));
    }
}

TEST(CarPathBake, ASteadyRightTurnSlowsDownAndDriftsIntoTheTurnOnTheGround)
{
    LogCapture log;
    // 120 points around the loop: a turn of 3 degrees at every point.
    const Ref<CarPath> path = Circle(20, 12);
    const Ref<SceneObject> ground = SceneObject::Create("Ground");
    ground->layer = "Floor";
    // The box is 1 high and centred at -1.5, so its top is at -1, and that is the height expected
    // of the baked points. The way points themselves lie at 0.
    ground->SetPosition({0, -1.5f, 0});
    ground->AddComponent<engine::BoxCollider>()->size = {100, 1, 100};

    path->LoadPath(nullptr, 0, true);
    ASSERT_EQ(path->detail_PathInfo.size(), 120u);
    float circumference = 0;
    for (const DetailPathInfo& detail : path->detail_PathInfo) {
        EXPECT_NEAR(detail.angle.at(0), 3, 0.5f);
        EXPECT_NEAR(detail.path.at(0).center.y, -1, 1e-4f) << "laid on the floor";
        EXPECT_NEAR(detail.path.at(0).left.y, -1, 1e-4f);
        EXPECT_FLOAT_EQ(detail.sectionSpeed.at(0), CarPath::MIN_SPEED_RATIO);
        EXPECT_FLOAT_EQ(detail.driftAngle.at(0), 17.5f);
        // A stored length is the road distance divided by the section's speed ratio. Multiplying
        // by the ratio, which is the minimum all around this circle, gives the distance back:
        // about 2 * pi * 20 = 125.7 in total.
        circumference += detail.length * CarPath::MIN_SPEED_RATIO;
    }
    EXPECT_NEAR(circumference, 2 * std::numbers::pi_v<float> * 20, 1.0f);
    EXPECT_NEAR(path->totalLength * CarPath::MIN_SPEED_RATIO, circumference, 1e-2f);
    // accLength is a running sum, so at the last point it equals the total.
    EXPECT_NEAR(path->detail_PathInfo.back().accLength, path->totalLength, 1e-2f);
    // The run-time load rebuilds the curve from the baked points alone.
    path->LoadPath(nullptr, 0, false);
    EXPECT_EQ(path->bezier->Count(), 120u);
}

TEST(CarPathBake, StraightsRaiseTheSpeedToTheCeiling)
{
    LogCapture log;
    // A long thin loop: two straights of 800 joined by tight ends.
    const Ref<SceneObject> root = SceneObject::Create("Oval");
    // Nine points up, one beyond the far end, nine down and one beyond the near end. The ends turn
    // around within a width of 20, against straights of 800.
    std::vector<Vec3> corners;
    for (int z = 0; z <= 800; z += 100)
        corners.emplace_back(0, 0, z);
    corners.emplace_back(10, 0, 810);
    for (int z = 800; z >= 0; z -= 100)
        corners.emplace_back(20, 0, z);
    corners.emplace_back(10, 0, -10);
    for (size_t i = 0; i < corners.size(); ++i)
        AddWaypoint(root, FormatValue(static_cast<int>(i + 1), "D5"), corners[i], 3);
    const Ref<CarPath> path = root->AddComponent<CarPath>();
    path->LoadPath(nullptr, 0, true);
    const float fastest = std::ranges::max(path->detail_PathInfo, {}, [](const DetailPathInfo& d) {
                              return d.sectionSpeed[0];
                          }).sectionSpeed[0];
    const float slowest = std::ranges::min(path->detail_PathInfo, {}, [](const DetailPathInfo& d) {
                              return d.sectionSpeed[0];
                          }).sectionSpeed[0];
    // The speed ratio stops rising at about 1.15 however long the straight is, while the tight
    // ends fall below 1.
    EXPECT_FLOAT_EQ(fastest, 1.14999998f);
    EXPECT_LT(slowest, 1.0f);
}

TEST(CarPathBake, FewerThanTwoWaypointsBakeNothing)
{
    LogCapture log;
    const Ref<SceneObject> root = SceneObject::Create("Lonely");
    AddWaypoint(root, "00001", {});
    const Ref<CarPath> path = root->AddComponent<CarPath>();
    // A single way point has no segment to bake. The curve object still exists afterwards and is
    // just empty, so its count can be read.
    path->LoadPath(nullptr, 0, true);
    EXPECT_TRUE(path->detail_PathInfo.empty());
    EXPECT_EQ(path->bezier->Count(), 0u);
}

} // namespace
