#include "battle/guns/hits/shot_records.h"

#include "engine/physics/rigid_body.h"

#include "support/frames.h"

#include <gmock/gmock.h>

namespace {

using engine::BoxCollider;
using engine::Layer;
using testing::ElementsAre;
using testing::IsEmpty;

/// The shotgun's aim volume as the camera carries it: a trigger on a layer of its own, a unit deep and scaled 20 deep
/// by the crosshair, with the player's own car and the road inside it from the start and two enemies beside it.
class ShotgunAim : public testing::Test {
protected:
    ShotgunAim()
    {
        const Ref<SceneObject> object = SceneObject::Create("ShotGunAim");
        object->layer = "Trigger";
        const Ref<BoxCollider> volume = object->AddComponent<BoxCollider>();
        volume->isTrigger = true;
        volume->center = {0, 0, 0.5f};
        aim = object->AddComponent<ShotGunAimCollider>();
        aim->ResetCollider({1, 1, 20}, engine::Unowned{[heard = heard](bool on) { heard->push_back(on); }});

        Place("road", {0, -0.4f, 10}, "Floor", {10, 1, 40});
        Place("scenery", {0, 0, 15}, Layer{});
        // The car that the camera rides on is a body that the track moves.
        Place("own car", {0, 0, 1}, "Friendly")->GetObject().AddComponent<engine::RigidBody>()->isKinematic = true;
        first = Place("first enemy", {5, 0, 8}, "Enemy");
        second = Place("second enemy", {5, 0, 12}, "Enemy");
    }

    static Ref<BoxCollider> Place(std::string name, Vec3 at, Layer layer, Vec3 size = {1, 1, 1})
    {
        const Ref<SceneObject> object = SceneObject::Create(std::move(name));
        object->layer = layer;
        object->SetPosition(at);
        const Ref<BoxCollider> box = object->AddComponent<BoxCollider>();
        box->size = size;
        return box;
    }

    static void Move(const Ref<BoxCollider>& box, Vec3 to)
    {
        box->GetObject().SetPosition(to);
        RunFrames(3);
    }

    Shared<std::vector<bool>> heard = Make<std::vector<bool>>();
    Ref<ShotGunAimCollider> aim;
    Ref<BoxCollider> first;
    Ref<BoxCollider> second;
};

// Two enemies come into the cone and one leaves: the lock holds. The second leaves, and it is gone. Nothing else that
// lies in the cone counts.
TEST_F(ShotgunAim, LocksOnWhileAnEnemyIsInTheConeAndOnNothingElse)
{
    RunFrames(3);
    EXPECT_THAT(*heard, IsEmpty()) << "the own car, the road and the scenery";
    Move(first, {0, 0, 8});
    Move(second, {0, 0, 12});
    EXPECT_EQ(aim->collideCount, 2);
    Move(first, {5, 0, 8});
    EXPECT_THAT(*heard, ElementsAre(true, true, true));
    Move(second, {0, 0, 30});
    EXPECT_THAT(*heard, ElementsAre(true, true, true, false));
    EXPECT_EQ(aim->collideCount, 0);
}

TEST_F(ShotgunAim, AnEnemyThatGoesFromInsideTheConeHasLeftIt)
{
    struct Case {
        const char* what;
        void (*go)(SceneObject& enemy);
    };
    const Case cases[] = {
        {"deactivated, as a wreck is", [](SceneObject& enemy) { enemy.SetActive(false); }},
        {"destroyed", [](SceneObject& enemy) { enemy.Destroy(); }},
        {"put on the own team's layer", [](SceneObject& enemy) { enemy.layer = "Friendly"; }},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        const Ref<BoxCollider> enemy = Place("enemy", {0, 0, 5}, "Enemy");
        RunFrames(3);
        ASSERT_EQ(aim->collideCount, 1);
        each.go(enemy->GetObject());
        RunFrames(3);
        EXPECT_EQ(aim->collideCount, 0);
        EXPECT_THAT(*heard, ElementsAre(true, false));
        heard->clear();
    }
}

// Aiming off and on again, at once or after a while, with an enemy inside, counts it afresh: a leaving heard from
// before the reset takes nothing away from what came in since, and its leaving is heard.
TEST_F(ShotgunAim, AimedAgainItCountsWhatIsInsideAfresh)
{
    for (const int framesOff : {0, 3}) {
        SCOPED_TRACE(testing::Message() << framesOff << " frames off");
        Move(first, {0, 0, 8});
        aim->EnableCollider(false);
        RunFrames(framesOff);
        aim->ResetCollider({1, 1, 20}, engine::Unowned{[heard = heard](bool on) { heard->push_back(on); }});
        aim->EnableCollider(true);
        RunFrames(3);
        EXPECT_EQ(aim->collideCount, 1);
        EXPECT_THAT(*heard, ElementsAre(true, true));
        Move(first, {5, 0, 8});
        EXPECT_THAT(*heard, ElementsAre(true, true, false));
        heard->clear();
    }
}

} // namespace
