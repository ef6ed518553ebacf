/*
 * Checks the components that move and dress the models on show: the clips cut from one long take,
 * the timed change of outfit, the slot machine's reels, turning by a drag, and the hand held to a
 * target. Each test builds a small scene from markup, lets the player helper advance time, and
 * then reads positions, angles or colours from the scene objects. Several results depend on how
 * much time has passed in all, so the waits within a test add up.
 */
#include "engine/anim/animator.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/primitives.h"
#include "lobby/crew/stands/model_components.h"
#include "lobby/crew/stands/model_turning.h"
#include "lobby/crew/stats/add_stat_effect.h"
#include "support/widget_fixture.h"
#include "ui/world/followers.h"

namespace {

using engine::Animator;
using engine::MeshRenderer;

class ModelComponents : public WidgetTest {};

// The angle is in degrees and relative to the parent, so a turn of the whole model does not show
// in it.
float Yaw(const Ref<SceneObject>& object)
{
    return engine::ToEuler(object->LocalRotation()).y;
}

TEST_F(ModelComponents, TheLongTakeIsCutIntoNamedClipsAndTheShotOverTheShoulderPlays)
{
    const auto waist = Show(R"(<Mannequin name="Dummy"/>)")->FindDescendant("Waist");
    const auto animator = Get<Animator>("Dummy");
    for (const AnimationSetter::Cut& cut : AnimationSetter::Cuts())
        EXPECT_TRUE(animator->HasState(cut.name)) << cut.name;
    EXPECT_EQ(AnimationSetter::Cuts().size(), 50u);

    // The clips can be looked up at once, but a frame has to run before the current state is read.
    player.Step();
    const auto state = animator->CurrentState();
    EXPECT_EQ(state.name, "DriverBackShotLoop");
    // Frames 5240 to 5300, and one more to go back to the first pose.
    EXPECT_NEAR(state.length, 61 / 30.0f, 1e-4);
    EXPECT_NEAR(Yaw(waist), 150, 1) << "it starts turned round, as the take is at frame 5240";

    // The added frame brings the loop back to where it began, through the recoil at frame 5260.
    player.Wait(61 / 30.0f * 0.33f);
    EXPECT_NEAR(Yaw(waist), 144, 1.5);
    player.Wait(61 / 30.0f * 0.67f);
    EXPECT_NEAR(Yaw(waist), 150, 1.5);
}

TEST_F(ModelComponents, TheOutfitChangesEveryFiveSecondsAndAFixedSourceWins)
{
    // Both blocks count as body candidates, but srcBody names the one to take. The only hair
    // candidate is the hair itself, so its colour must stay as it is.
    Show(R"(
      <Object name="Model" with="TempMeshChanger" body="Body" hair="Hair" srcBody="Body_Fixed">
        <Block name="Body" color="#ff0000"/>
        <Sphere name="Hair" color="#0000ff"/>
        <Object active="false"><Block name="Body_Fixed" color="#00ff00" size="2 1 1"/></Object>
      </Object>)");
    const auto changer = Get<TempMeshChanger>("Model");
    EXPECT_EQ(changer->bodys.size(), 2u) << "inactive candidates count too";
    EXPECT_EQ(changer->hairs.size(), 1u);
    const auto body = Get<MeshRenderer>("Body");
    const auto fixed = Get<MeshRenderer>("Body_Fixed");

    // The two waits fall on either side of the change: nothing at 4.8 seconds, the new body at
    // 5.1.
    player.Wait(4.8f);
    EXPECT_EQ(body->color.ToHex(), "FF0000");
    player.Wait(0.3f);
    EXPECT_EQ(body->color.ToHex(), "00FF00");
    EXPECT_EQ(body->GetMesh(), fixed->GetMesh());
    EXPECT_EQ(Get<MeshRenderer>("Hair")->color.ToHex(), "0000FF");
    // About 0.1 seconds have passed since the change. A timer that ran on without starting again
    // would stand above 5.
    EXPECT_LT(changer->time, 1);
}

TEST_F(ModelComponents, AnEmptyListOfCandidatesSkipsItsSwap)
{
    // Torso and Cap are shown parts that do not turn up as candidates. The wait runs past the five
    // seconds, so the change does come due and must leave the red body alone.
    Show(R"(
      <Object name="Model" with="TempMeshChanger" body="Torso" hair="Cap">
        <Block name="Torso" color="#ff0000"/>
        <Sphere name="Cap" color="#0000ff"/>
      </Object>)");
    player.Wait(5.5f);
    EXPECT_TRUE(Get<TempMeshChanger>("Model")->bodys.empty());
    EXPECT_EQ(Get<MeshRenderer>("Torso")->color.ToHex(), "FF0000");
}

TEST_F(ModelComponents, TheSlotMachineStandsThreeReelsSideBySide)
{
    Show(R"(<SlotMachineCabinet name="Machine"/>)");
    player.Step();
    const auto reels = Get<SlotMachine>("Machine")->Reels();
    ASSERT_EQ(reels.size(), 3u);
    for (size_t i = 0; i < reels.size(); ++i) {
        EXPECT_TRUE(reels[i]->GetObject().IsActive());
        // The reels stand at x = -0.2, 0 and 0.2, centred on the machine.
        EXPECT_NEAR(reels[i]->GetObject().LocalPosition().x, -0.2f + 0.2f * static_cast<float>(i), 1e-5);
    }
}

TEST_F(ModelComponents, ADragTurnsTheModelAboutItsPivotOnceUnblockedAndBlockingPutsItBack)
{
    // The model starts one unit from the peg. That distance must hold through any turn about the
    // peg, while the model's own position changes.
    const auto screen = Show(R"(
      <Object name="Model" position="2 0 0"/>
      <Object name="Peg" position="1 0 0"/>
      <Stack name="Touch" size="400" with="SwipeToRotateCs" target="Model" SwipeToRotateCs.pivot="Peg" horizontal="false"
             rotationSpeed="200"/>)");
    const Ref<SceneObject> model = screen->FindDescendant("Model");
    const auto turner = Get<SwipeToRotateCs>("Touch");
    // The markup gives the model no rigid body, so finding one here means that the swipe component
    // added it.
    const auto body = model->GetComponent<engine::RigidBody>();
    ASSERT_TRUE(body) << "the model moves as a body of its own";
    EXPECT_TRUE(body->isKinematic);

    player.Drag("Touch", {0, 150}).Wait(0.5f);
    EXPECT_EQ(model->Position(), Vec3(2, 0, 0)) << "blocked until told otherwise";

    turner->UnBlock();
    player.Drag("Touch", {0, 150}).Wait(0.5f);
    const Vec3 moved = model->Position();
    EXPECT_GT(glm::distance(moved, Vec3(2, 0, 0)), 0.05f);
    EXPECT_NEAR(glm::distance(moved, Vec3(1, 0, 0)), 1, 1e-4) << "it swings about the peg";
    EXPECT_NEAR(moved.z, 0, 1e-4) << "in the plane across the view";

    // Block takes effect at once, with no frame in between. It also clears the rotation flag and
    // the speed, so no turn left from the drag can carry on.
    turner->Block();
    EXPECT_EQ(model->Position(), Vec3(2, 0, 0));
    EXPECT_EQ(model->LocalRotation(), Quat(1, 0, 0, 0));
    EXPECT_FALSE(turner->rot);
    EXPECT_EQ(turner->speed, Vec3{});
}

TEST_F(ModelComponents, TheDummysOtherHandRestsOnItsHipThroughTheTakeAndCanLeadAnObjectInstead)
{
    const auto dummy = Show(R"(<Mannequin name="Dummy"/>)")->FindDescendant("Dummy");
    const Ref<SceneObject> hand = dummy->FindDescendant("OtherHand");
    const Ref<SceneObject> hip = dummy->FindDescendant("HipRest");
    // The waits add up to 0.1, 0.8 and 2.2 seconds. The last is past the loop's 2.03 seconds, so
    // the hand is also checked after the take has started over.
    for (float seconds : {0.1f, 0.7f, 1.4f}) {
        player.Wait(seconds);
        EXPECT_LT(glm::distance(hand->Position(), hip->Position()), 2e-3f) << "after " << seconds << " s";
    }

    // Turned round, the hand leads: what it names goes where the hand is.
    const auto attach = dummy->GetComponent<AttachIK>();
    // The object starts as a child of the dummy and not of the hand, so only the attachment can
    // bring it to the hand.
    const Ref<SceneObject> carried = SceneObject::Create("Carried", dummy);
    attach->attachType = ATTACH_TYPE::ATTACH_FROME;
    attach->target = carried;
    player.Wait(0.2f);
    EXPECT_LT(glm::distance(carried->Position(), hand->Position()), 2e-3f);
    EXPECT_GT(glm::distance(hand->Position(), hip->Position()), 0.05f) << "the hand follows the take again";
}

} // namespace
