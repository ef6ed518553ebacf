/*
 * Checks how a car comes apart in an explosion and how bodies move afterwards. The Wreck fixture
 * builds a car with a bonnet and a jointed passenger from a template and runs one frame; its tests
 * then explode, throw or reset them and read parents, rigid body flags and drag. The other tests
 * set up small scenes of their own: a crew body that is one rigid body, a TraceDeadBody near its
 * target, and a CarBodyBounce dropped onto different grounds. Simulated time advances through
 * RunFrames and RunSeconds, so each expectation describes the moment reached just before it.
 */
#include "battle/units/cars/car_body_effects.h"
#include "battle/units/cars/explosion_rigid_body.h"
#include "battle/units/cars/zanto_car.h"
#include "battle/units/ragdoll_character.h"
#include "engine/anim/animator.h"
#include "engine/physics/character_joint.h"
#include "engine/physics/collider.h"
#include "engine/scene/templates.h"
#include "engine/scene/time.h"
#include "support/frames.h"

#include <gtest/gtest.h>

namespace {

using engine::RigidBody;

// A car with a bonnet that flies off and a passenger of two jointed bones.
class Wreck : public testing::Test, public engine::Object {
protected:
    Wreck()
    {
        // The names in this text matter: explosionRigidBody, pelvis and connectedBody point at
        // objects by name, and the lines below find Bonnet and Passenger by theirs. Seat stands
        // between the car and the passenger, so at rest the passenger's parent is Seat while the
        // bonnet's parent is the car itself.
        engine::Templates::Add(R"(<Templates><Scene name="Empty"/>
        <Template name="TestWreck">
          <ZantoCar explosionRigidBody="Bonnet">
            <Object name="Body"><BoxCollider size="2 1 4"/></Object>
            <ExplosionRigidBody name="Bonnet" position="0 1 1.5"><BoxCollider size="1.6 .1 1"/></ExplosionRigidBody>
            <Object name="Seat" position="0 1 0">
              <RagdollCharacter name="Passenger" pelvis="Pelvis" with="Animator">
                <Object name="Pelvis" position="0 .1 0" with="RigidBody"><CapsuleCollider radius=".15" height=".5"/>
                  <Object name="Chest" position="0 .5 0" with="RigidBody CharacterJoint" connectedBody="Pelvis">
                    <CapsuleCollider radius=".15" height=".5"/>
                  </Object>
                </Object>
              </RagdollCharacter>
            </Object>
          </ZantoCar>
        </Template></Templates>)");
        car = engine::Templates::Instantiate("TestWreck")->GetComponent<ZantoCar>();
        bonnet = car->GetObject().FindDescendant("Bonnet")->GetComponent<ExplosionRigidBody>();
        passenger = car->GetObject().FindDescendant("Passenger")->GetComponent<RagdollCharacter>();
        // The tests read fields that the template text does not set, such as rigidbodys and
        // originCol, so the new components get a frame before anything is checked.
        RunFrames(1);
    }

    Ref<ZantoCar> car;
    Ref<ExplosionRigidBody> bonnet;
    Ref<RagdollCharacter> passenger;
};

TEST_F(Wreck, PartsAndPassengersRideStillUntilTheCarExplodes)
{
    EXPECT_EQ(bonnet->GetObject().Parent().Get(), &car->GetObject());
    // A kinematic body follows its transform instead of forces, which is what keeps the bonnet and
    // the bones with the car while it drives.
    EXPECT_TRUE(bonnet->_rigidbody->isKinematic);
    EXPECT_EQ(passenger->GetObject().Parent()->name, "Seat");
    for (const Ref<RigidBody>& bone : passenger->rigidbodys)
        EXPECT_TRUE(bone->isKinematic);
    for (const Ref<engine::Collider>& collider : passenger->originCol)
        EXPECT_TRUE(collider->isTrigger) << "bullets and the car pass through a seated body";
    EXPECT_TRUE(passenger->myAnimator->IsEnabled());
}

TEST_F(Wreck, TheExplosionThrowsTheLoosePartsAndThePassengersAndTheResetPutsThemBack)
{
    // Taken while the bonnet still hangs on the car: once it has no parent, its local position is
    // measured from the world's origin. The reset has to bring back exactly this value.
    const Vec3 bonnetRest = bonnet->GetObject().LocalPosition();
    car->Explosion();
    EXPECT_FALSE(bonnet->GetObject().Parent());
    EXPECT_FALSE(bonnet->_rigidbody->isKinematic);
    EXPECT_EQ(bonnet->GetObject().layer, engine::Layer{"PhysicsObject"});
    // The template seats one passenger, so one ragdoll is expected.
    ASSERT_EQ(car->ragdollShooters.size(), 1u);
    EXPECT_FALSE(passenger->GetObject().Parent());
    EXPECT_FALSE(passenger->myAnimator->IsEnabled());
    for (const Ref<RigidBody>& bone : passenger->rigidbodys)
        EXPECT_FALSE(bone->isKinematic);
    // With enableCollision on, the two bones that a joint connects can hit each other, which
    // matters once the body is loose.
    for (const Ref<engine::CharacterJoint>& joint : passenger->characterJoints)
        EXPECT_TRUE(joint->enableCollision);
    // Read after the bonnet has left its parent, so the 0.05 units below have to come from the
    // half second of flight and not from the detaching.
    const Vec3 thrownFrom = bonnet->GetObject().Position();
    RunSeconds(0.5);
    EXPECT_GT(glm::distance(bonnet->GetObject().Position(), thrownFrom), 0.05f) << "the blast below throws it";

    car->ResetExplosion();
    EXPECT_EQ(bonnet->GetObject().Parent().Get(), &car->GetObject());
    EXPECT_EQ(bonnet->GetObject().LocalPosition(), bonnetRest);
    EXPECT_TRUE(bonnet->_rigidbody->isKinematic);
    EXPECT_EQ(passenger->GetObject().Parent()->name, "Seat");
    // The template puts the pelvis at 0 .1 0, but after a reset it is at zero: the reset does not
    // return to the template's offset.
    EXPECT_EQ(passenger->pelvis->LocalPosition(), Vec3{});
    // Parents and positions are back as soon as ResetExplosion returns, while the animator comes
    // on later, so frames have to pass before it is checked.
    RunFrames(2);
    EXPECT_TRUE(passenger->myAnimator->IsEnabled()) << "after the next physics step";
}

/// A body thrown in one piece, as the crews are, by a blast below it and to one side: it turns over in the air rather
/// than fly up and come down as it stood, on its feet.
TEST(OnePieceBody, ABlastBelowAndToOneSideTurnsItOver)
{
    // The rigid body sits on the character itself and the two colliders below it have none of
    // their own, so both shapes move as one body without joints.
    engine::Templates::Add(R"(<Templates><Scene name="Empty"/>
        <Template name="TestCrewBody">
          <RagdollCharacter with="RigidBody" mass="70" isKinematic="true" useGravity="false">
            <Object name="Chest" position="0 1.2 0"><CapsuleCollider radius=".2" height=".8"/></Object>
            <Object name="Legs" position="0 .45 0"><BoxCollider size=".36 .9 .24"/></Object>
          </RagdollCharacter>
        </Template></Templates>)");
    const Ref<RagdollCharacter> body = engine::Templates::Instantiate("TestCrewBody")->GetComponent<RagdollCharacter>();
    RunFrames(1);
    ASSERT_TRUE(body->characterJoints.empty());
    // The blast point lies 3 below and 0.8 to the side. A push from straight below would mostly
    // lift the body; the sideways offset is what makes it turn.
    body->Expolsion(900, {0.8f, -3, 0}, 10, {}, 1, engine::ForceMode::Impulse);
    const Vec3 from = body->GetObject().Position();
    RunSeconds(0.4);
    EXPECT_GT(glm::distance(body->GetObject().Position(), from), 0.1f) << "it is thrown";
    const Ref<RigidBody> rigid = body->GetComponent<RigidBody>();
    EXPECT_GT(glm::length(rigid->AngularVelocity()), 1) << "it spins";
    // 0.95 is the cosine of about 18 degrees, so the body must have leaned further than that from
    // the vertical.
    EXPECT_LT(glm::dot(body->GetObject().Up(), Vec3{0, 1, 0}), 0.95f) << "and leans over";
}

TEST_F(Wreck, AThrownPieceSettlesAndSleepsButAResetCutsTheSettlingShort)
{
    // The settling has two stages: 3.1 seconds after the throw the drag has risen to 20, and by
    // 5.2 seconds in all the body is asleep.
    bonnet->Expolsion(false, {0, 1, 0}, engine::ForceMode::Impulse);
    RunSeconds(3.1);
    EXPECT_EQ(bonnet->_rigidbody->drag, 20);
    RunSeconds(2.1);
    EXPECT_TRUE(bonnet->_rigidbody->IsSleeping());

    passenger->SetActivateRagdoll(true);
    RunSeconds(3);
    // Switched off after 3 seconds and then left for 5 more, long enough for a settling that was
    // still pending to raise the drag. A drag of 1 shows that it was dropped.
    passenger->SetActivateRagdoll(false);
    RunSeconds(5);
    for (const Ref<RigidBody>& bone : passenger->rigidbodys)
        EXPECT_EQ(bone->drag, 1) << "the settling never came";
}

TEST(TraceDeadBody, ItCreepsOnAtATenthOfItsSpeedAndDriftsAsideWhenClose)
{
    const Ref<SceneObject> target = SceneObject::Create("Target");
    const Ref<TraceDeadBody> trace = SceneObject::Create("Trace")->AddComponent<TraceDeadBody>();
    target->SetPosition({0, 0, 1.5f});
    // The turn takes the body's own axes away from the world's, so the movement has to be measured
    // along Forward and Right with dot products. The target is 1.5 units away, which counts as
    // close.
    trace->GetObject().SetRotation(glm::angleAxis(glm::radians(90.0f), engine::kUp));
    trace->target = target;
    RunFrames(1);
    const Vec3 before = trace->GetObject().Position();
    // Read between the two frames, so the sums below rely on both frames having the same length.
    const float dt = engine::Time::Delta();
    RunFrames(1);
    const Vec3 moved = trace->GetObject().Position() - before;
    const Vec3 forward = trace->GetObject().Forward();
    const Vec3 right = trace->GetObject().Right();
    // With a delta of 0.02, for example, the step is 0.1 * 2 * 0.02 = 0.004 forward and 0.1 * 0.75
    // * 0.02 = 0.0015 to the right.
    EXPECT_NEAR(glm::dot(moved, forward), 0.1f * 2 * dt, 1e-4);
    EXPECT_NEAR(glm::dot(moved, right), 0.1f * 0.75f * dt, 1e-4);
}

} // namespace

TEST(WreckBounce, AFallingBodyBouncesOnceOffTheFloorAndOnlyInItsFirstSixSeconds)
{
    struct Case {
        const char* what;
        const char* layer;
        float height;
        bool bounces;
    };
    // The ground's top is at y = 0 and the body is 1 high, so it falls its height less 0.5. Under
    // a gravity of 9.81, 2.5 units take about 0.7 seconds and 199.5 units about 6.4, which is past
    // the six seconds yet within the eight that are run.
    for (const Case& c :
         {Case{"a drop onto the floor", "Floor", 3, true}, Case{"a drop onto something else", "Default", 3, false},
          Case{"a fall that lands too late", "Floor", 200, false}}) {
        const Ref<SceneObject> ground = SceneObject::Create("Ground");
        ground->layer = engine::Layer{c.layer};
        ground->SetPosition({0, -0.5f, 0});
        ground->AddComponent<engine::BoxCollider>()->size = {40, 1, 40};
        const Ref<SceneObject> falling = SceneObject::Create("Wreck");
        falling->SetPosition({0, c.height, 0});
        falling->AddComponent<engine::BoxCollider>()->size = {2, 1, 4};
        falling->AddComponent<RigidBody>()->mass = 500;
        const Ref<CarBodyBounce> bounce = falling->AddComponent<CarBodyBounce>();
        // Falling gives a negative y speed, so starting from 0 records upward movement alone.
        float highestRise = 0;
        for (int frame = 0; frame < 60 * 8; ++frame) {
            RunFrames(1);
            highestRise = std::max(highestRise, bounce->carRigidbody->Velocity().y);
        }
        EXPECT_EQ(highestRise > 0.5f, c.bounces) << c.what << " " << highestRise;
        // Expected in all three cases: the component ends up switched off whether or not there was
        // a bounce.
        EXPECT_FALSE(bounce->IsEnabled()) << c.what;
        // Both go at once, so the next case does not start with a second ground or wreck in the
        // world.
        ground->DestroyNow();
        falling->DestroyNow();
    }
}
