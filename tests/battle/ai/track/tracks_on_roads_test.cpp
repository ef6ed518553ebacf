#include "battle/ai/track/car_path.h"
#include "battle/flow/game_manager.h"
#include "battle/guns/effects/gun_effects.h"
#include "data/assets/asset_bundle_controller.h"
#include "data/assets/resource_manager.h"
#include "data/master/master_table.h"
#include "data/master/rows/battles.h"
#include "data/master/rows/cars.h"
#include "engine/physics/physics.h"
#include "engine/render/mesh.h"
#include "engine/render/primitives.h"
#include "engine/scene/scenes.h"
#include "engine/scene/world.h"
#include "support/frames.h"
#include "support/master_data.h"

#include <gmock/gmock.h>

#include <optional>
#include <set>

namespace {

/// Half the widest battle car's width with some room to spare (the widest drawn today, mirrors and wheels included,
/// reaches 1.18 from its middle): a car on a lane's edge still keeps its flank off the rail.
constexpr float kHalfCarWidth = 1.3f;
/// Points along the loop at which each track's curve is tried, a few a metre.
constexpr int kSamples = 6000;

struct Segment {
    Vec2 from;
    Vec2 to;
};

Vec2 Flat(Vec3 v)
{
    return {v.x, v.z};
}

float Cross(Vec2 a, Vec2 b)
{
    return a.x * b.y - a.y * b.x;
}

/// Where along `from` + t (`to` - `from`), t in [0, 1], the segment crosses the rail; none when it does not.
std::optional<float> Crossing(Vec2 from, Vec2 to, const Segment& rail)
{
    const Vec2 d = to - from;
    const Vec2 e = rail.to - rail.from;
    const float denominator = Cross(d, e);
    if (denominator == 0)
        return std::nullopt;
    const float t = Cross(rail.from - from, e) / denominator;
    const float s = Cross(rail.from - from, d) / denominator;
    if (t < 0 || t > 1 || s < 0 || s > 1)
        return std::nullopt;
    return t;
}

/// Every guard rail of the loaded map, piece by piece as drawn, seen from above.
std::vector<Segment> GuardRails()
{
    std::vector<Segment> rails;
    for (const Ref<engine::Block>& block : engine::World::FindComponents<engine::Block>()) {
        if (block->GetObject().name != "GuardRail")
            continue;
        const float half = block->size.z / 2;
        for (const engine::Mat4& placement : block->CopyPlacements())
            rails.push_back(
                {Flat(Vec3{placement * glm::vec4{0, 0, -half, 1}}), Flat(Vec3{placement * glm::vec4{0, 0, half, 1}})});
    }
    return rails;
}

/// What a track point does wrong on its map: empty when it lies on the road between the rails.
class RoadJudge {
public:
    explicit RoadJudge(std::vector<Segment> rails) : _rails{std::move(rails)} {}

    std::string Judge(const WayPoint& point) const
    {
        for (const Vec3& at : {point.left, point.center, point.right})
            if (!_OnRoad(at))
                return Format("({0:F2}, {1:F2}) is off the road's surface", at.x, at.z);
        const Vec2 centre = Flat(point.center);
        for (const Vec3& side : {point.left, point.right}) {
            const Vec2 out = Flat(side) - centre;
            const Vec2 flank = Flat(side) + (glm::length(out) > 0 ? glm::normalize(out) * kHalfCarWidth : Vec2{});
            for (const Segment& rail : _rails)
                if (Crossing(centre, flank, rail))
                    return Format("a car at ({0:F2}, {1:F2}) reaches across the rail from ({2:F2}, {3:F2}) to ({4:F2}, "
                                  "{5:F2})",
                                  side.x, side.z, rail.from.x, rail.from.y, rail.to.x, rail.to.y);
        }
        // Inside the rails' outline a line out of the point meets a rail whichever way it goes.
        constexpr float kFar = 5000;
        for (const Vec2& way : {Vec2{1, 0}, Vec2{-1, 0}, Vec2{0, 1}, Vec2{0, -1}}) {
            bool met = false;
            for (const Segment& rail : _rails)
                met = met || Crossing(centre, centre + way * kFar, rail).has_value();
            if (!met)
                return Format("({0:F2}, {1:F2}) has no rail toward ({2}, {3})", centre.x, centre.y, way.x, way.y);
        }
        return {};
    }

private:
    static bool _OnRoad(Vec3 at)
    {
        constexpr float kAbove = 5;
        const std::optional<engine::RaycastHit> hit =
            engine::Physics::Raycast({at + Vec3{0, kAbove, 0}, {0, -1, 0}}, 2 * kAbove, engine::LayerMask::Of("Floor"));
        if (!hit || !hit->collider)
            return false;
        const Ref<MaterialType> surface = hit->collider->GetObject().GetComponent<MaterialType>();
        return surface && EnumName(surface->materialType).starts_with("ROAD");
    }

    std::vector<Segment> _rails;
};

} // namespace

/// The battle maps, by scene, each with a fresh world; the test below them makes sure that none is missed.
const char* const kMapScenes[] = {"Harbor", "Downtown", "Desert"};

class TracksOnRoads : public testing::TestWithParam<const char*> {
protected:
    TracksOnRoads()
    {
        LoadSampleMasterData();
        AssetBundleController::Instance()->UsePackedBundles();
    }

    /// The tracks that the maps' table names on this scene.
    static std::set<std::string> TracksOf(const std::string& scene)
    {
        std::set<std::string> names;
        for (const auto& map : MasterTable::Instance()->master_map)
            if (map->SceneName == scene)
                names.insert(map->PathName);
        return names;
    }
};

/// The width that the lanes leave a car holds for every car of the game, as it is drawn.
TEST_F(TracksOnRoads, NoCarIsWiderThanTheRoomThatTheLanesLeave)
{
    ASSERT_FALSE(MasterTable::Instance()->master_car_skin.empty());
    for (const auto& skin : MasterTable::Instance()->master_car_skin) {
        const Ref<SceneObject> original = ResourceManager::Instance()->LoadAssetFromAssetBundle<SceneObject>(
            skin->Prefab_AsserBundleName, skin->Prefab, LoadedAssetType::InGameAsset);
        ASSERT_TRUE(original) << skin->Prefab;
        const Ref<SceneObject> car = engine::Instantiate(original);
        car->ResetLocalTransform();
        float reach = 0;
        for (const Ref<engine::MeshRenderer>& mesh : car->GetComponentsInChildren<engine::MeshRenderer>()) {
            // Its shadow, the glow of its lamps and its glass reach no rail.
            if (!mesh->GetMesh() || mesh->IsSeeThrough())
                continue;
            for (const engine::Mat4& placement : mesh->CopyPlacements()) {
                const engine::Bounds drawn = mesh->GetMesh()->LocalBounds().Transformed(placement);
                reach = std::max({reach, std::abs(drawn.min.x), std::abs(drawn.max.x)});
            }
        }
        EXPECT_GT(reach, 0.5f) << skin->Prefab << " is drawn";
        EXPECT_LE(reach, kHalfCarWidth) << skin->Prefab;
        car->DestroyNow();
    }
}

TEST_F(TracksOnRoads, EveryMapOfTheTableIsAmongThoseTried)
{
    std::set<std::string> scenes;
    for (const auto& map : MasterTable::Instance()->master_map)
        scenes.insert(map->SceneName);
    EXPECT_EQ(scenes, std::set<std::string>(std::begin(kMapScenes), std::end(kMapScenes)));
}

/// Each track that the table names on the map: the curve that its cars follow, across its whole width and on every
/// sub path, and every way point that it is drawn through, keep on the road between the rails all the way round.
TEST_P(TracksOnRoads, EachTrackKeepsOnItsRoadBetweenTheRailsAllTheWayRound)
{
    const std::string scene = GetParam();
    const std::set<std::string> tracks = TracksOf(scene);
    ASSERT_FALSE(tracks.empty());
    GameManager::Instance()->willLoadCarPathName = *tracks.begin();
    ASSERT_TRUE(engine::Scenes::Load(scene));
    RunFrames(1);
    const Ref<PathManager> paths = engine::World::FindComponent<PathManager>();
    ASSERT_TRUE(paths);
    const RoadJudge judge{GuardRails()};
    for (const std::string& pathName : tracks) {
        SCOPED_TRACE(pathName);
        const Ref<CarPath> track = paths->GetPathByName(pathName);
        ASSERT_TRUE(track && track->bezier) << "the map holds its track";

        std::vector<std::string> faults;
        size_t lanes = 0;
        for (const Ref<ZantoCarWaypoint>& waypoint : track->waypoints) {
            lanes = std::max(lanes, waypoint->wayPointPath.size());
            for (const WayPoint& lane : waypoint->wayPointPath)
                if (std::string fault = judge.Judge(lane); !fault.empty())
                    faults.push_back("way point " + waypoint->GetObject().name + ": " + fault);
        }
        MyBezier& curve = *track->bezier;
        for (int lane = 0; lane < static_cast<int>(lanes); ++lane)
            for (int i = 0; i < kSamples; ++i) {
                const float u = static_cast<float>(i) / kSamples;
                const WayPoint point{curve.GetPointAtTime(u, -1, lane), curve.GetPointAtTime(u, 0, lane),
                                     curve.GetPointAtTime(u, 1, lane)};
                if (std::string fault = judge.Judge(point); !fault.empty())
                    faults.push_back(Format("lane {0} at {1:F4}: {2}", lane, u, fault));
            }
        EXPECT_EQ(faults.size(), 0u) << "the first: " << (faults.empty() ? "" : faults.front())
                                     << "; the last: " << (faults.empty() ? "" : faults.back());
    }
}

namespace {

/// How far off what holds it a piece may start and still rest on it.
constexpr float kResting = 0.05f;

/// One drawn copy of a mesh, where it lies in the world.
struct Piece {
    engine::Bounds bounds;
    /// Light and glass hold nothing up.
    bool solid = false;
};

/// Every drawn copy of every mesh of the loaded map.
std::vector<Piece> DrawnPieces()
{
    std::vector<Piece> pieces;
    for (const Ref<engine::MeshRenderer>& mesh : engine::World::FindComponents<engine::MeshRenderer>()) {
        if (!mesh->IsEnabled() || !mesh->GetMesh())
            continue;
        for (const engine::Mat4& placement : mesh->CopyPlacements())
            pieces.push_back({mesh->GetMesh()->LocalBounds().Transformed(placement), !mesh->IsSeeThrough()});
    }
    return pieces;
}

/// Something solid under the middle of the piece's foot, whose top the foot meets.
bool RestsOnSomething(const Piece& piece, const std::vector<const Piece*>& floors)
{
    const Vec3 foot = piece.bounds.Center();
    const float bottom = piece.bounds.min.y;
    return std::ranges::any_of(floors, [&](const Piece* floor) {
        const engine::Bounds& under = floor->bounds;
        return floor != &piece && foot.x >= under.min.x && foot.x <= under.max.x && foot.z >= under.min.z &&
               foot.z <= under.max.z && under.max.y <= bottom + kResting / 2 && under.max.y >= bottom - kResting;
    });
}

} // namespace

/// Whatever starts at the street's level (lamps, posts, kerbs, lane marks, buildings) rests on the road or the ground,
/// and nothing but the ground lies below the street, where it would float in the dark past the road's edge.
TEST_P(TracksOnRoads, EveryPieceOfTheMapRestsOnTheRoadOrTheGroundAndNoneLiesBelowTheStreet)
{
    const std::string scene = GetParam();
    GameManager::Instance()->willLoadCarPathName = *TracksOf(scene).begin();
    ASSERT_TRUE(engine::Scenes::Load(scene));
    RunFrames(1);
    const std::vector<Piece> pieces = DrawnPieces();
    // Only what reaches no higher than the street's level can hold up what starts at it.
    std::vector<const Piece*> floors;
    for (const Piece& piece : pieces)
        if (piece.solid && piece.bounds.max.y <= kResting)
            floors.push_back(&piece);
    ASSERT_FALSE(floors.empty());

    std::vector<std::string> faults;
    const auto fault = [&](std::string_view what, const engine::Bounds& at) {
        faults.push_back(Format("{0} at ({1:F2}, {2:F2}, {3:F2})", what, at.Center().x, at.min.y, at.Center().z));
    };
    for (const Piece& piece : pieces) {
        const engine::Bounds& at = piece.bounds;
        // The ground: a sheet at the street's level or under it.
        if (at.Size().y <= kResting && at.min.y <= kResting / 2)
            continue;
        if (at.max.y < 0)
            fault("a piece below the street", at);
        else if (at.min.y <= kResting && !RestsOnSomething(piece, floors))
            fault("a piece on nothing", at);
    }
    EXPECT_EQ(faults.size(), 0u) << faults.size() << " faults; the first: " << (faults.empty() ? "" : faults.front())
                                 << "; the last: " << (faults.empty() ? "" : faults.back());
}

INSTANTIATE_TEST_SUITE_P(BattleMaps, TracksOnRoads, testing::ValuesIn(kMapScenes));
