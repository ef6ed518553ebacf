/*
 * Checks the animator by playing small animation sets written as XML and stepping the world in
 * frames of a tenth of a second. The Animated fixture has one object with an animator and a
 * listener, Ears, which notes the events and IK calls it gets; Diary does the same for state
 * behaviours. Play installs a set and restarts the object, Tenths moves time on, and the test then
 * reads the pose, the parameters or the notes. The Smoothing tests at the end need no scene and
 * call the maths and the random stream directly.
 */
#include "engine/anim/animator.h"

#include "engine/anim/smoothing.h"
#include "engine/base/random.h"
#include "engine/base/xml.h"

#include "support/frames.h"

#include <gmock/gmock.h>

namespace engine {
namespace {

using testing::ElementsAre;
using testing::FloatNear;

struct Ears : Component {
    // Notes the event with the time in tenths, rounded, so that left@10 was heard one second in.
    // Rounding hides the small errors of adding 0.1 many times.
    void Step(const std::string& foot) { heard.push_back(foot + "@" + std::to_string(std::lround(Time::Now() * 10))); }

    // Sets the goals from fields that a test can change between frames, and notes the layer to
    // show which layers ask for IK.
    void OnAnimatorIK(int layer)
    {
        layers.push_back(layer);
        animator->SetIKPosition(AvatarGoal::RightHand, goal);
        animator->SetIKPositionWeight(AvatarGoal::RightHand, weight);
        animator->SetLookAtPosition({0, 0, 10});
        animator->SetLookAtWeight(look);
    }

    Ref<Animator> animator;
    std::vector<std::string> heard;
    std::vector<int> layers;
    Vec3 goal;
    float weight = 1;
    float look = 0;

    ENGINE_COMPONENT(Ears, Component)
};
// The methods are registered by name because the XML names them in text, as in call="Step".
ENGINE_REGISTER(Ears, Step, OnAnimatorIK)

struct Diary : StateBehaviour {
    void OnStateEnter(Animator&, const std::string& name, int) override { lines.push_back("enter " + name); }
    // Counts the frames of the state it listens to, whatever their number; the tests ask for a
    // minimum.
    void OnStateUpdate(Animator&, const std::string& name, int) override { ++updates; }
    void OnStateExit(Animator&, const std::string& name, int) override { lines.push_back("exit " + name); }

    std::vector<std::string> lines;
    int updates = 0;

    ENGINE_COMPONENT(Diary, StateBehaviour)
};
ENGINE_REGISTER(Diary)

struct Animated : testing::Test {
    Ref<SceneObject> body = SceneObject::Create("Body");
    Ref<Animator> animator = body->AddComponent<Animator>();
    Ref<Ears> ears = body->AddComponent<Ears>();

    // The listener needs the animator to set IK goals on it in its callback.
    Animated() { ears->animator = animator; }

    void Play(std::string_view states)
    {
        const XmlElement root = XmlElement::Parse(states, "test");
        animator->animations = Asset<AnimationSet>{Make<AnimationSet>(AnimationSet::Read(root))};
        // Switching the object off and on makes the animator start afresh with the new set, and
        // also forgets the parameters of the one before.
        body->SetActive(false);
        body->SetActive(true);
    }
};

// Frames of a tenth of a second, so that times are easy to read.
void Tenths(int count)
{
    for (int i = 0; i < count; ++i)
        World::Step(0.1f);
}

TEST_F(Animated, RaisesEachEventOnceAsPlayPassesItAcrossLoopsAndSections)
{
    Play(R"(<Animations>
      <State name="Walk" loop="true" length="1">
        <Event time="0" call="Step" argument="left"/><Event time="0.55" call="Step" argument="right"/>
      </State>
      <State name="Reload" length="1" repeatFrom="0.2" repeatTo="0.6" repeats="3">
        <Event time="0.45" call="Step" argument="shell"/>
      </State>
    </Animations>)");
    Tenths(21);
    // The event at 0 is heard in the first frame, at 0.1, and again whenever the loop wraps. The
    // one at 0.55 falls between frames and is heard in the next, at 0.6 and 1.6.
    EXPECT_THAT(ears->heard, ElementsAre("left@1", "right@6", "left@10", "right@16", "left@20"));

    ears->heard.clear();
    animator->Play("Reload");
    Tenths(1);
    // The section from 0.2 to 0.6 adds its 0.4 twice more to the length of 1, which makes 1.8.
    EXPECT_NEAR(animator->CurrentState().length, 1.8f, 1e-5f) << "the section plays three times over";
    Tenths(17);
    // Reload starts at 2.1. The shell at 0.45 comes round every 0.4, so at 2.55, 2.95 and 3.35,
    // and each is heard in the frame that follows.
    EXPECT_THAT(ears->heard, ElementsAre("shell@26", "shell@30", "shell@34"));
    EXPECT_NEAR(animator->CurrentState().progress, 1, 1e-5f);
}

TEST_F(Animated, PlaysAStateAtItsSpeedAndOnRealTimeWhenAsked)
{
    Play(R"(<Animations><State name="Idle" loop="true" length="2" speed="2"/></Animations>)");
    Time::SetScale(0.5f);
    Tenths(5);
    EXPECT_NEAR(animator->CurrentState().progress, 0.25f, 1e-4f); // 0.25 s of game time at twice the speed
    // From here the slowed clock no longer counts: 0.5 s at twice the speed is 1 s of a state 2 s
    // long, which adds another half.
    animator->ignoreTimeScale = true;
    Tenths(5);
    EXPECT_NEAR(animator->CurrentState().progress, 0.75f, 1e-4f);
}

TEST_F(Animated, RootMotionMovesTheObjectAlongItsFacingOnceAFrame)
{
    Play(R"(<Animations>
      <State name="Run" loop="true" length="1"><Track position="linear 0: 0 0 0; 1: 0 0 2"/></State>
    </Animations>)");
    // A quarter turn about the up axis points the object's forward along x, so a track along z has
    // to move it along x.
    body->SetLocalRotation(glm::angleAxis(glm::radians(90.0f), kUp));
    animator->applyRootMotion = true;
    Tenths(25);
    // 25 frames are two and a half loops of 2 units each. At the end of a loop the track jumps
    // back to 0, and that jump must not count as movement.
    EXPECT_THAT(glm::distance(body->Position(), Vec3{5, 0, 0}), FloatNear(0, 1e-3f)) << "on across each loop";
    // The step of one frame is given in the object's own axes, so it stays along z despite the
    // turn.
    EXPECT_THAT(glm::distance(animator->DeltaPosition(), Vec3{0, 0, 0.2f}), FloatNear(0, 1e-4f));

    animator->applyRootMotion = false;
    Tenths(1);
    // Without root motion the track's value is the local position itself. At 2.6 s the loop is 0.6
    // through, which is 1.2 along z, and the way covered before is gone.
    EXPECT_THAT(glm::distance(body->LocalPosition(), Vec3{0, 0, 1.2f}), FloatNear(0, 1e-3f)) << "the track sets it";
}

// Parameters are found from their names' ids: ids that start at one slot, more of them than the first slots hold, a
// trigger that a transition uses up, and all of them forgotten when the object goes off.
TEST_F(Animated, KeepsEveryParameterOfItsNameUntilSwitchedOff)
{
    Play(R"(<Animations>
      <State name="Idle" loop="true" length="1"/>
      <State name="Jump" on="Jump" length="1"/>
    </Animations>)");
    constexpr int kNames = 40;
    constexpr int kSharedSlot = 16;
    // Builds names from bare ids that are 16 apart, so that they compete for one slot and must be
    // told apart by the full id.
    const auto id = [](int i) { return AnimatorName{1 + kSharedSlot * i}; };
    for (int i = 0; i < kNames; ++i)
        animator->SetFloat(id(i), float(i));
    animator->SetBool("Crouched", true);
    // Setting a name again must replace its value, even with many others stored around it.
    animator->SetFloat(id(7), 70);
    for (int i = 0; i < kNames; ++i)
        EXPECT_EQ(animator->GetFloat(id(i)), i == 7 ? 70 : float(i)) << i;
    EXPECT_EQ(animator->GetFloat(id(kNames)), 0) << "never set";
    EXPECT_TRUE(animator->GetBool("Crouched"));

    animator->SetTrigger("Jump");
    Tenths(1);
    EXPECT_EQ(animator->CurrentState().name, "Jump");
    EXPECT_FALSE(animator->GetBool("Jump")) << "used up";
    EXPECT_EQ(animator->GetFloat(id(3)), 3) << "kept";

    body->SetActive(false);
    body->SetActive(true);
    EXPECT_EQ(animator->GetFloat(id(3)), 0);
    EXPECT_FALSE(animator->GetBool("Crouched"));
    animator->SetFloat(id(3), 5);
    EXPECT_EQ(animator->GetFloat(id(3)), 5);
}

TEST_F(Animated, StateBehavioursHearEnterEveryFrameAndExit)
{
    Play(R"(<Animations>
      <State name="Idle" loop="true" length="1"/>
      <State name="Shoot" length="0.3" next="Idle"/>
    </Animations>)");
    const Ref<Diary> diary = body->AddComponent<Diary>();
    // The diary listens to one state, which is why entering Idle leaves no line in it.
    diary->state = "Shoot";
    Tenths(2);
    animator->Play("Shoot");
    Tenths(6);
    EXPECT_THAT(diary->lines, ElementsAre("enter Shoot", "exit Shoot"));
    EXPECT_GE(diary->updates, 3);

    // Handed out again by a pool as a new object, with new identities for its components.
    SceneObject& object = *body;
    Renew(object);
    // The component is fetched again because its identity has changed. It is still the same diary,
    // as the two earlier lines in it show, and it must go on hearing its state.
    const Ref<Diary> renewed = object.GetComponent<Diary>();
    object.GetComponent<Animator>()->Play("Shoot");
    Tenths(1);
    EXPECT_THAT(renewed->lines, ElementsAre("enter Shoot", "exit Shoot", "enter Shoot"));
}

// What each layer's clips make of the pose: a blend between two motions, one of which moves more than the other, under
// a layer that adds a flinch as it fades in and out.
TEST_F(Animated, BlendsMotionsAndFadesLayersIntoThePose)
{
    const Ref<SceneObject> left = SceneObject::Create("Left", body);
    const Ref<SceneObject> right = SceneObject::Create("Right", body);
    // Moved before Play, so that this is the position to which the offsets are added.
    right->SetLocalPosition({0, 1, 0});
    Play(R"(<Animations>
      <State name="Lean" blend="Lean" loop="true" length="1">
        <Motion at="0"><Track target="Left" offset="2 0 0"/></Motion>
        <Motion at="1"><Track target="Left" offset="4 0 0"/><Track target="Right" offset="0 0 8"/></Motion>
      </State>
      <Layer name="Flinch" additive="true">
        <State name="Steady"/>
        <State name="Flinch" on="Flinch" fade="0.2" length="0.2" next="Steady"><Track target="Left" offset="0 1 0"/></State>
      </Layer>
    </Animations>)");
    Tenths(1);
    EXPECT_EQ(left->LocalPosition(), Vec3(2, 0, 0));
    EXPECT_EQ(right->LocalPosition(), Vec3(0, 1, 0));
    // Only the motion with no weight has a track for Right. The track still owns the position, so
    // a value set from outside is overwritten with the resting place.
    right->SetLocalPosition({5, 5, 5});
    Tenths(1);
    EXPECT_EQ(right->LocalPosition(), Vec3(0, 1, 0)) << "held where the motion at nought's weight leaves it";

    // Half way, both motions count by half: Left is at (2 + 4) / 2 = 3, and Right gets half of its
    // 8 along z.
    animator->SetFloat("Lean", 0.5f);
    Tenths(1);
    EXPECT_EQ(left->LocalPosition(), Vec3(3, 0, 0));
    EXPECT_EQ(right->LocalPosition(), Vec3(0, 1, 4));

    const auto flinch = [&] { return left->LocalPosition().y; };
    animator->SetTrigger("Flinch");
    Tenths(1);
    EXPECT_THAT(flinch(), FloatNear(0.5f, 1e-4f)) << "half faded in";
    Tenths(1);
    EXPECT_THAT(flinch(), FloatNear(1, 1e-4f));
    Tenths(1);
    // The state ends after its 0.2 s. A third left after one more frame is what an even fade of
    // 0.15 s would leave.
    EXPECT_THAT(flinch(), FloatNear(1 / 3.0f, 1e-4f)) << "fading out into a state that moves nothing";
    Tenths(1);
    EXPECT_EQ(left->LocalPosition(), Vec3(3, 0, 0));
}

/// An arm that hangs straight down from the shoulder at the origin, one unit to the elbow and one to the wrist.
struct Arm : Animated {
    Ref<SceneObject> upper = SceneObject::Create("RightUpperArm", body);
    Ref<SceneObject> fore = SceneObject::Create("RightForeArm", upper);
    Ref<SceneObject> hand = SceneObject::Create("RightHand", fore);
    Ref<SceneObject> head = SceneObject::Create("Head", body);

    // The bones are placed and handed to the animator before Play restarts it. The second layer
    // asks for IK and the first does not, which is why layer 1 is expected in the callbacks.
    Arm()
    {
        fore->SetLocalPosition({0, -1, 0});
        hand->SetLocalPosition({0, -1, 0});
        head->SetLocalPosition({0, 1, 0});
        animator->rightUpperArm = upper;
        animator->rightForearm = fore;
        animator->rightHand = hand;
        animator->head = head;
        Play(R"(<Animations>
          <State name="Hang" loop="true" length="1"/>
          <Layer name="Aim" ik="true"><State name="Aim" loop="true" length="1"/></Layer>
        </Animations>)");
    }
};

TEST_F(Arm, ReachesForTheGoalWithTwoBonesAfterTheLayersThatAskForIt)
{
    struct Case {
        Vec3 goal;
        float weight;
        Vec3 wrist;
    };
    const Case cases[] = {
        {{1, -1, 0}, 1, {1, -1, 0}}, {{0, -0.5f, 1}, 1, {0, -0.5f, 1}},
        {{0, 0, 5}, 1, {0, 0, 2}},   // out of reach: straight towards it
        {{0, 0, 0}, 1, {0, -2, 0}},  // at the shoulder: no solve
        {{1, -1, 0}, 0, {0, -2, 0}}, // no weight
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(testing::Message() << each.goal.x << " " << each.goal.y << " " << each.goal.z);
        ears->goal = each.goal;
        ears->weight = each.weight;
        // The solved pose stays on the bones, so they are straightened before each case; the cases
        // without a solve would otherwise show the arm of the case before.
        upper->SetLocalRotation({});
        fore->SetLocalRotation({});
        hand->SetLocalRotation({});
        ears->layers.clear();
        Tenths(1);
        // One call in one frame, from the layer marked for IK.
        EXPECT_THAT(ears->layers, ElementsAre(1));
        EXPECT_THAT(glm::distance(hand->Position(), each.wrist), FloatNear(0, 2e-3f));
        // The goal must be reached by turning the bones, not by stretching them.
        EXPECT_THAT(glm::distance(fore->Position(), upper->Position()), FloatNear(1, 1e-4f)) << "bones keep length";
    }

    ears->goal = {0, -2, 0};
    ears->look = 1;
    Tenths(1);
    // The head is at (0, 1, 0) and looks at (0, 0, 10), so its direction is one down and ten
    // ahead. The hand's goal is where the arm hangs anyway.
    EXPECT_THAT(glm::distance(head->Forward(), Normalized(Vec3{0, -1, 10})), FloatNear(0, 1e-4f));
}

// ---------------------------------------------------------------------------------------------------------------------

TEST(Smoothing, DampsTowardsTheGoalWithoutPassingIt)
{
    struct Case {
        float smoothTime;
        float maxSpeed;
        float afterOneSecond; ///< From 0 towards 10, in frames of a sixtieth.
    };
    const Case cases[] = {
        {0.3f, 1e9f, 9.9f}, // 10 (1 - (1 + 2t/T) e^(-2t/T))
        {1, 1e9f, 5.9f},
        {0.3f, 2, 1.8f}, // held to 2 a second
        {0, 1e9f, 10},   // as if 0.0001: there at once, with no wild numbers
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.smoothTime);
        float value = 0;
        float velocity = 0;
        float highest = 0;
        for (int frame = 0; frame < 60; ++frame) {
            // The velocity is passed by reference and carries the motion from frame to frame, so
            // it must start at 0 and be kept between calls.
            value = SmoothDamp(value, 10, velocity, each.smoothTime, 1 / 60.0f, each.maxSpeed);
            highest = std::max(highest, value);
        }
        EXPECT_NEAR(value, each.afterOneSecond, 0.15f);
        // No tolerance here: even one step past the goal would be an error.
        EXPECT_LE(highest, 10);
        EXPECT_TRUE(std::isfinite(velocity));
    }

    Vec3 velocity{};
    Vec3 point{};
    // 600 frames are 10 s, twenty times the smoothing time, so both the remaining distance and the
    // speed should have died away.
    for (int frame = 0; frame < 600; ++frame)
        point = SmoothDamp(point, Vec3{3, 0, 4}, velocity, 0.5f, 1 / 60.0f);
    EXPECT_THAT(glm::distance(point, Vec3{3, 0, 4}), FloatNear(0, 1e-3f));
    EXPECT_THAT(glm::length(velocity), FloatNear(0, 1e-2f));
}

TEST(Smoothing, SlerpTurnsAlongTheArcAndStretchesInALine)
{
    // Half way between lengths 2 and 4 is 3, and half way between the directions is 45 degrees, so
    // x and z are both 3 / √2 = 2.1213.
    EXPECT_THAT(glm::distance(Slerp({2, 0, 0}, {0, 0, 4}, 0.5f), Vec3{2.1213203f, 0, 2.1213203f}), FloatNear(0, 1e-5f));
    // Opposite vectors leave the plane of the turn open, so only the length is checked: the middle
    // must go round the origin and not through it.
    EXPECT_THAT(glm::distance(Slerp({1, 0, 0}, {-1, 0, 0}, 0.5f), Vec3{}), testing::Gt(0.99f)) << "opposite: round";
    // A zero vector has no direction to turn from, so the result runs along a straight line.
    EXPECT_THAT(glm::distance(Slerp({}, {0, 2, 0}, 0.25f), Vec3{0, 0.5f, 0}), FloatNear(0, 1e-6f));
}

TEST(Smoothing, RandomPointsFillTheDiscAndBallAndRepeatWithTheSeed)
{
    RandomStream stream{42};
    RandomStream again{42};
    float furthest = 0;
    Vec3 sum{};
    for (int i = 0; i < 2000; ++i) {
        const Vec3 point = stream.InsideUnitSphere();
        const Vec2 flat = stream.InsideUnitCircle();
        // Both streams must be asked in the same order, ball and then disc, since each draw moves
        // the stream on.
        EXPECT_EQ(point, again.InsideUnitSphere());
        EXPECT_EQ(flat, again.InsideUnitCircle());
        furthest = std::max({furthest, glm::length(point), glm::length(flat)});
        sum += point;
    }
    EXPECT_LE(furthest, 1);
    // About 3 in 100 even points of a ball lie beyond 0.99, so 2000 draws are more than enough to
    // find one.
    EXPECT_GT(furthest, 0.99f);
    // The mean of 2000 even points is typically about 0.017 from the centre, which leaves the
    // limit ample room.
    EXPECT_LT(glm::length(sum / 2000.0f), 0.05f) << "evenly spread";
}

} // namespace
} // namespace engine
