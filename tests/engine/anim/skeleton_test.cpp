/*
 * Plays one small two-bone skeleton and checks the pose, slot sprites and events that come out of
 * it. The fixture parses the XML text into skeleton data, gives it to a component on a new scene
 * object and gathers event names in one string. Each fixture test starts the wave animation on
 * track 0, then moves time directly with Advance or through World::Step, which caps a long frame.
 * The last test feeds the reader broken documents and needs no fixture.
 */
#include "engine/anim/skeleton.h"

#include "engine/base/format.h"
#include "engine/scene/world.h"
#include "engine/ui/sprite.h"
#include "support/log_capture.h"

#include <gmock/gmock.h>

namespace engine {
namespace {

// The half event stands before the start event here, yet start is heard first: events are raised
// by their time, not by their place in the document.
constexpr const char* kWalker = R"(<Skeleton>
  <Bone name="root" x="5" rotation="90"/>
  <Bone name="arm" parent="root" x="10" rotation="10" scaleX="2"/>
  <Slot name="body" bone="root" attachment="dot"/>
  <Slot name="hand" bone="arm"/>
  <Animation name="wave" duration="1">
    <BoneKey bone="arm" time="0" rotation="0"/>
    <BoneKey bone="arm" time="1" rotation="40"/>
    <SlotKey slot="hand" time="0.5" attachment="dot"/>
    <SlotKey slot="body" time="0.5" attachment="none"/>
    <Event time="0.5" name="half" intValue="2" stringValue="Sound_Half"/>
    <Event time="0" name="start"/>
  </Animation>
</Skeleton>)";

class SkeletonTest : public testing::Test {
protected:
    SkeletonTest()
    {
        skeleton->skeletonData =
            Asset<SkeletonData>{Make<SkeletonData>(SkeletonData::Read(XmlElement::Parse(kWalker, "walker.xml")))};
        // An event from a track other than 0 leaves a question mark in the text, so it fails the
        // comparisons in the tests.
        skeleton->onEvent.Add(skeleton, [this](int track, const SkeletonEvent& event) {
            heard += Format("{0}{1} ", event.name, track == 0 ? "" : "?");
        });
    }

    Ref<Sprite> SpriteOf(std::string_view slot) { return skeleton->GetObject().Find(slot)->GetComponent<Sprite>(); }

    Ref<SkeletonAnimation> skeleton = SceneObject::Create("Walker")->AddComponent<SkeletonAnimation>();
    std::string heard;
};

TEST_F(SkeletonTest, ABonePlacedUnderATurnedParentAndMirroredByAFlip)
{
    ASSERT_TRUE(skeleton->SetAnimation(0, "wave", false));
    skeleton->Advance(0.25f);
    const SkeletonBone* arm = skeleton->FindBone("arm");
    ASSERT_NE(arm, nullptr);
    // The parent turned a quarter: the arm's 10 along x goes up; the key adds a quarter of 40 degrees.
    EXPECT_NEAR(arm->position.x, 5, 1e-4);
    EXPECT_NEAR(arm->position.y, 10, 1e-4);
    // 90 from the root, 10 from the arm's own rotation and 10 from the key, which adds to the
    // bone's rotation and does not replace it.
    EXPECT_NEAR(arm->rotation, 110, 1e-4);
    EXPECT_EQ(arm->scale, (Vec2{2, 1}));

    skeleton->SetFlip(true, false);
    // The pointer found before the flip shows the new pose at once, with no Advance in between.
    EXPECT_NEAR(arm->position.x, -5, 1e-4);
    EXPECT_NEAR(arm->rotation, 110, 1e-4) << "a bone keeps its rotation; the caller turns by the flips";
    const Vec3 drawn = ToEuler(SpriteOf("hand")->GetObject().LocalRotation());
    EXPECT_NEAR(drawn.z, 360 - 110, 1e-3) << "the mirrored sprite turns the other way";
    // The flip reaches the sprite through its turn alone; the scale stays the bone's positive 2.
    EXPECT_EQ(SpriteOf("hand")->GetObject().LocalScale(), (Vec3{2, 1, 1}));
}

TEST_F(SkeletonTest, SlotsChangeTheirSpriteAtTheirKeys)
{
    skeleton->SetAnimation(0, "wave", false);
    EXPECT_EQ(SpriteOf("body")->ImageName(), "dot");
    EXPECT_EQ(SpriteOf("hand")->ImageName(), "");
    skeleton->Advance(0.6f);
    EXPECT_EQ(SpriteOf("body")->ImageName(), "") << "\"none\" hides the slot";
    EXPECT_EQ(SpriteOf("hand")->ImageName(), "dot");
}

TEST_F(SkeletonTest, EventsAreRaisedOnceEachAsTheyArePassedAcrossLoops)
{
    struct Case {
        bool loop;
        std::vector<float> steps;
        std::string heard;
    };
    // One long step raises every event it crosses: 2.5 seconds are two whole loops and a half, so
    // three starts and three halves. A step that ends exactly on 0.5 raises half there, and the
    // next step does not raise it again.
    const Case cases[] = {
        {true, {0.3f, 0.3f, 0.3f, 0.3f}, "start half start "},
        {true, {2.5f}, "start half start half start half "},
        {true, {0.5f, 0.5f, 0.01f}, "start half start "},
        {false, {0.4f, 0.4f, 0.4f, 5}, "start half "},
    };
    for (const Case& test : cases) {
        heard.clear();
        skeleton->SetAnimation(0, "wave", test.loop);
        for (const float step : test.steps)
            skeleton->Advance(step);
        EXPECT_EQ(heard, test.heard) << "loop " << test.loop << ", " << test.steps.size() << " steps";
    }
    // These two look at the last case, the one without a loop: its 6.2 seconds of steps stop at
    // the duration of 1.
    EXPECT_TRUE(skeleton->IsComplete());
    EXPECT_FLOAT_EQ(skeleton->TrackTime(), 1);
}

TEST_F(SkeletonTest, AFrameThatStallsPlaysNoMoreThanAThirdOfASecond)
{
    skeleton->SetAnimation(0, "wave", false);
    World::Step(5);
    EXPECT_FALSE(skeleton->IsComplete());
    EXPECT_NEAR(skeleton->TrackTime(), 1.0f / 3, 1e-4f);
    // A third of a second falls short of the half event at 0.5.
    EXPECT_EQ(heard, "start ");
    // A quarter of a second is under the cap and passes whole.
    World::Step(0.25f);
    EXPECT_NEAR(skeleton->TrackTime(), 1.0f / 3 + 0.25f, 1e-4f);
}

TEST_F(SkeletonTest, AMissingAnimationOrTrackIsRefusedAndTheTrackPlaysOn)
{
    LogCapture log;
    skeleton->SetAnimation(0, "wave", true);
    skeleton->Advance(0.2f);
    EXPECT_FALSE(skeleton->SetAnimation(0, "run", true));
    EXPECT_FALSE(skeleton->SetAnimation(1, "wave", true));
    EXPECT_THAT(log.TakeErrors(), testing::ElementsAre(testing::HasSubstr("\"run\""), testing::HasSubstr("track 1")));
    EXPECT_EQ(skeleton->CurrentAnimation()->name, "wave");
    EXPECT_FLOAT_EQ(skeleton->TrackTime(), 0.2f);
}

TEST(SkeletonData, ANameThatIsNotThereIsRefusedWithItsLine)
{
    const std::pair<const char*, const char*> cases[] = {
        {R"(<Skeleton><Bone name="arm" parent="root"/><Bone name="root"/></Skeleton>)", "\"root\""},
        {R"(<Skeleton><Bone name="root"/><Slot name="s" bone="leg"/></Skeleton>)", "\"leg\""},
        {R"(<Skeleton><Bone name="root"/><Animation name="a" duration="1"><BoneKey bone="leg"/></Animation></Skeleton>)",
         "\"leg\""},
        {R"(<Skeleton><Animation name="a" duration="soon"/></Skeleton>)", "duration"},
    };
    for (const auto& [xml, problem] : cases) {
        try {
            SkeletonData::Read(XmlElement::Parse(xml, "bad.xml"));
            ADD_FAILURE() << xml;
        } catch (const DataError& error) {
            EXPECT_THAT(error.what(), testing::AllOf(testing::HasSubstr("bad.xml:1"), testing::HasSubstr(problem)));
        }
    }
}

} // namespace
} // namespace engine
