/*
 * Checks the ragdoll tools and the bone lookup for costumes on small bodies built from templates.
 * BackupRagdoll strips joints and rigid bodies in the first frame, keeps what it needs in its
 * lists and rebuilds them when RestoreRagdoll is called. CopyRagdollData carries collider shapes
 * from one hierarchy to another by name, and MakeBoneSet gives a costume piece the indices of the
 * body's bones. The first two work during a frame, so their tests run one before they look.
 */
#include "battle/units/ragdoll_character.h"
#include "engine/physics/character_joint.h"
#include "engine/physics/collider.h"
#include "engine/scene/templates.h"
#include "presentation/models/zanto_character_avatar.h"
#include "support/frames.h"
#include "ui/discrete_after_collide.h"

#include <gtest/gtest.h>

namespace {

using engine::CharacterJoint;
using engine::RigidBody;

// Registers the shared templates before each test. The chest is authored with a turn of 20 degrees
// and with joint limits of its own, so that restored values can be told from defaults.
class Ragdolls : public testing::Test, public engine::Object {
protected:
    Ragdolls()
    {
        engine::Templates::Add(R"(<Templates>
        <Template name="TestBackedUpBody">
          <BackupRagdoll>
            <Object name="Pelvis" with="CapsuleCollider RigidBody" radius=".15" height=".5" mass="3">
              <Object name="Chest" position="0 .5 0" rotation="0 0 20" with="CapsuleCollider RigidBody CharacterJoint"
                      radius=".15" height=".5" mass="2" connectedBody="Pelvis" anchor="0 -.25 0" swing1Limit.limit="33"
                      highTwistLimit.limit="12"/>
            </Object>
          </BackupRagdoll>
        </Template>
        <Template name="TestShapes">
          <CopyRagdollData from="From" to="To">
            <Object name="From">
              <Object name="Head" with="SphereCollider" radius=".2" center="0 .1 0"/>
              <Object name="Arm" with="CapsuleCollider" radius=".07" height=".6"/>
            </Object>
            <Object name="To">
              <Object name="Body"><Object name="Head" with="SphereCollider"/><Object name="Arm" with="BoxCollider"/></Object>
            </Object>
          </CopyRagdollData>
        </Template></Templates>)");
    }
};

TEST_F(Ragdolls, ABackedUpBodyLosesItsJointsAndGetsThemBackInTheCapturedPose)
{
    const Ref<SceneObject> body = engine::Templates::Instantiate("TestBackedUpBody");
    // The backup happens in this frame; until then the chest still has its joint and body.
    RunFrames(1);
    const Ref<BackupRagdoll> backup = body->GetComponent<BackupRagdoll>();
    const Ref<SceneObject> chest = body->FindDescendant("Chest");
    EXPECT_FALSE(chest->GetComponent<CharacterJoint>());
    EXPECT_FALSE(chest->GetComponent<RigidBody>());
    EXPECT_FALSE(chest->GetComponent<engine::Collider>()->IsEnabled());
    // Bodies are stored in two groups. The chest has a joint and goes into backupData, while the
    // pelvis has none, so its body is listed apart with its mass of 3.
    ASSERT_EQ(backup->backupData.size(), 1u);
    ASSERT_EQ(backup->anotherRigidbodyOwner.size(), 1u);
    EXPECT_EQ(backup->anotherRigidbodyMass[0], 3);

    const Quat bent = engine::FromEuler(Vec3{0, 0, 50});
    // The bone is turned from the authored 20 degrees to 50 before the restore, so the later check
    // can tell the current pose from the captured one.
    chest->SetLocalRotation(bent);
    backup->RestoreRagdoll();
    const Ref<CharacterJoint> joint = chest->GetComponent<CharacterJoint>();
    ASSERT_TRUE(joint);
    EXPECT_EQ(joint->swing1Limit.limit, 33);
    EXPECT_EQ(joint->highTwistLimit.limit, 12);
    EXPECT_EQ(joint->anchor, (Vec3{0, -.25f, 0}));
    // The pelvis body was removed as well, so the joint has to point at the newly made one. That
    // one must therefore exist by the time the joint is connected.
    EXPECT_EQ(joint->connectedBody.Get(), body->FindDescendant("Pelvis")->GetComponent<RigidBody>().Get());
    EXPECT_EQ(chest->LocalRotation(), bent) << "the bone keeps the pose it had";
    EXPECT_EQ(chest->GetComponent<RigidBody>()->mass, 2);
    EXPECT_TRUE(chest->GetComponent<DiscreteAfterCollide>());
    // Pelvis and chest: the list holds restored bodies with and without a joint.
    ASSERT_EQ(backup->changeList.size(), 2u);

    // A body that lands falls back to discrete detection; five seconds on, every restored body is continuous again.
    backup->changeList[0]->collisionDetection = engine::CollisionDetection::Discrete;
    // The extra 0.1 s takes the clock clearly past the limit, so the check does not hang on the
    // exact frame.
    RunSeconds(BackupRagdoll::kContinuousSeconds + 0.1);
    for (const Ref<RigidBody>& restored : backup->changeList)
        EXPECT_EQ(restored->collisionDetection, engine::CollisionDetection::Continuous);
}

TEST_F(Ragdolls, ShapesAreCopiedOntoCollidersOfTheSameNameAndShape)
{
    const Ref<SceneObject> tool = engine::Templates::Instantiate("TestShapes");
    RunFrames(1);
    // The targets lie one level deeper, under Body, than their sources do under From, so the match
    // goes by name and not by path.
    const Ref<SceneObject> to = tool->FindDescendant("To");
    const Ref<engine::SphereCollider> head = to->FindDescendant("Head")->GetComponent<engine::SphereCollider>();
    EXPECT_FLOAT_EQ(head->radius, .2f);
    EXPECT_EQ(head->center, (Vec3{0, .1f, 0}));
    // A collider of another shape is left as it is.
    EXPECT_EQ(to->FindDescendant("Arm")->GetComponent<engine::BoxCollider>()->size, (Vec3{1, 1, 1}));
    // The flag is down again after the frame that made the copy.
    EXPECT_FALSE(tool->GetComponent<CopyRagdollData>()->change);
}

TEST_F(Ragdolls, ACostumeLaidOnABodyLearnsWhichBoneEachPieceGoesOn)
{
    engine::Templates::Add(R"(<Templates><Template name="TestDressed">
      <ZantoCharacterAvatar boneRoot="Root">
        <Object name="Root"><Object name="Head"/><Object name="Spine"/></Object>
        <Object name="Vera_Hair_Hat"><Object name="Head"/><Object name="Tail"/></Object>
        <Object name="Props"><Object name="Spine"/></Object>
      </ZantoCharacterAvatar>
    </Template></Templates>)");
    const Ref<SceneObject> body = engine::Templates::Instantiate("TestDressed");
    const Ref<ZantoCharacterAvatar> avatar = body->GetComponent<ZantoCharacterAvatar>();
    avatar->MakeBoneSet();
    // Root counts as a bone too, which gives Root 0, Head 1 and Spine 2.
    ASSERT_EQ(avatar->TotalBones().size(), 3u);
    const Ref<ZantoCharacterAvatarBones> hat =
        body->FindDescendant("Vera_Hair_Hat")->GetComponent<ZantoCharacterAvatarBones>();
    ASSERT_TRUE(hat);
    // The hat's Head matches bone 1. Its Tail has no counterpart on the body and falls back to 0,
    // so an index of 0 can mean either the root or no match.
    EXPECT_EQ(hat->boneIndexSet, (std::vector<int32_t>{1, 0})) << "a piece without its bone gets the first";
    // Props holds a Spine as well, yet gets no component: sharing a bone name is not enough to
    // count as a costume piece.
    EXPECT_FALSE(body->FindDescendant("Props")->GetComponent<ZantoCharacterAvatarBones>());
}

} // namespace
