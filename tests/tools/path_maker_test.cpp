/*
 * Tests the track editor by feeding it keys and stepping frames. The fixture lays five way points
 * 10 apart, allows editing in one named scene and only then adds the editor. The key test is one
 * long run in which each step goes on from the track and the selection that the last one left.
 * Scene events and the colours for speeds have tests of their own.
 */
#include "tools/path_maker/path_maker.h"

#include "battle/ai/track/car_path.h"
#include "engine/device/input.h"
#include "engine/physics/collider.h"
#include "engine/scene/scenes.h"
#include "engine/scene/world.h"
#include "support/frames.h"

#include <gtest/gtest.h>

using engine::InputFeed;
using engine::Key;

namespace {

/// A straight track of five way points over a floor, with the editor on it.
class PathMakerTest : public testing::Test {
protected:
    PathMakerTest()
    {
        const Ref<SceneObject> floor = SceneObject::Create("Ground");
        floor->layer = engine::Layer{"Floor"};
        // The box is 1 high, so with its middle at -0.5 its top is at y = 0, level with the way
        // points.
        floor->SetPosition({0, -0.5f, 0});
        floor->AddComponent<engine::BoxCollider>()->size = {200, 1, 200};
        track = SceneObject::Create("Track");
        for (int i = 1; i <= 5; ++i) {
            // Padded to five digits, the names run from 00001 to 00005; the editor's first
            // selection is checked by such a name.
            const Ref<SceneObject> point = SceneObject::Create(Format("{0:D5}", i), track);
            point->SetPosition({0, 0, 10.0f * i});
            const Ref<ZantoCarWaypoint> waypoint = point->AddComponent<ZantoCarWaypoint>();
            waypoint->wayPointPath = {WayPoint{{-3, 0, 10.0f * i}, {0, 0, 10.0f * i}, {3, 0, 10.0f * i}}};
        }
        // Allowed before the editor is added, so that the name is known by the time it starts.
        PathMaker::AllowEditingIn("Editing");
        editor = track->AddComponent<PathMaker>();
    }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            // Input is taken in before each frame, so a key pressed before the call counts from
            // its first frame on.
            InputFeed::BeginFrame();
            RunFrames();
        }
    }

    Ref<SceneObject> track;
    Ref<PathMaker> editor;
};

TEST_F(PathMakerTest, EditsTheTrackByTheKeys)
{
    Frames(3);
    ASSERT_TRUE(editor->IsRunning());
    ASSERT_TRUE(editor->selectedWaypoint);
    EXPECT_EQ(editor->selectedWaypoint->GetObject().name, "00001");
    EXPECT_EQ(editor->lines.size(), 6u);
    EXPECT_EQ(editor->cursorPoints.size(), 10u);

    // Holding W ramps the speed to its top in half a second; letting go stops it at once.
    InputFeed::PressKey(Key::W);
    Frames(32);
    EXPECT_FLOAT_EQ(editor->speed_Up, PathMaker::maxSpeedPerSec);
    // The way point began at z = 10, so a greater z shows that the key moved the point itself and
    // not only the speed.
    EXPECT_GT(editor->selectedWaypoint->GetObject().Position().z, 10);
    InputFeed::ReleaseKey(Key::W);
    Frames(2);
    EXPECT_EQ(editor->speed_Up, 0);

    // I turns the track round: the first and the last swap, the middle stays.
    const Ref<CarPath> path = track->GetComponent<CarPath>();
    const Ref<ZantoCarWaypoint> first = path->waypoints.front();
    // Turning round sends index i to 4 - i, so of five way points only index 2 keeps its place.
    const Ref<ZantoCarWaypoint> middle = path->waypoints[2];
    InputFeed::PressKey(Key::I);
    Frames(2);
    EXPECT_EQ(path->waypoints.back(), first);
    EXPECT_EQ(path->waypoints[2], middle);
    InputFeed::ReleaseKey(Key::I);

    // E walks the cursor to the next way point, which is then selected.
    const Ref<ZantoCarWaypoint> before = editor->selectedWaypoint;
    // Asked for after the turn, which changed the order that decides what comes next, and before E
    // moves the selection on.
    const Ref<ZantoCarWaypoint> next = path->GetNextWayPoint(before, false);
    InputFeed::PressKey(Key::E);
    Frames(60);
    EXPECT_EQ(Ref<ZantoCarWaypoint>{editor->selectedWaypoint}, next);
}

TEST_F(PathMakerTest, InASceneThatTheGameLoadsItRemovesItself)
{
    engine::Scenes::loaded.Raise("Editing", engine::LoadMode::Whole);
    EXPECT_TRUE(editor->editMode) << "the scene opened for editing";
    // Harbor was not allowed for editing, and loading it beside the open scene is enough for the
    // editor to go.
    engine::Scenes::loaded.Raise("Harbor", engine::LoadMode::Additive);
    Frames(2);
    EXPECT_FALSE(track->GetComponent<PathMaker>());
    // The editor's own root object has to go along with the component.
    EXPECT_FALSE(engine::World::Find("PathMaker_Root"));
}

TEST(PathMaker, ColoursSlowSectionsRedAndFastOnesBlue)
{
    // A ratio of 1 is pure green. The parts are not held to 1: a ratio of 1.15 gives a green of
    // 1.5.
    const struct {
        float ratio;
        Color color;
    } cases[] = {{0.7f, {1, 0, 0, 1}}, {1.0f, {0, 1, 0, 1}}, {1.15f, {0, 1.5f, 0.8333f, 1}}};
    for (const auto& each : cases) {
        const Color color = PathMaker::GetSpeedColr(each.ratio, CarPath::MIN_SPEED_RATIO);
        EXPECT_NEAR(color.r, each.color.r, 1e-3f) << each.ratio;
        EXPECT_NEAR(color.g, each.color.g, 1e-3f) << each.ratio;
        EXPECT_NEAR(color.b, each.color.b, 1e-3f) << each.ratio;
    }
}

} // namespace
