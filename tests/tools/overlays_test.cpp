/*
 * Tests the overlays for frame rate and speed by stepping the world and reading what they write.
 * The ShowFPS tests choose the length of a frame themselves, so the rate is known beforehand. The
 * frame test panel has to be started and stopped with OnClickSwitch, and between the two it
 * gathers its seconds.
 */
#include "tools/overlays/show_fps.h"
#include "tools/overlays/show_fps_frame_test.h"
#include "tools/overlays/speed_show.h"

#include "engine/device/input.h"
#include "engine/scene/world.h"
#include "engine/ui/label.h"
#include "support/frames.h"

#include <gmock/gmock.h>

using engine::Label;
using testing::MatchesRegex;

namespace {

TEST(ShowFPS, WritesTheRateEveryEleventhFrame)
{
    const Ref<SceneObject> object = SceneObject::Create("FPS");
    const Ref<Label> label = object->AddComponent<Label>();
    const Ref<ShowFPS> fps = object->AddComponent<ShowFPS>();
    for (int frame = 1; frame <= 10; ++frame)
        engine::World::Step(1.0f / 30);
    EXPECT_EQ(label->Text(), "");
    engine::World::Step(1.0f / 30);
    EXPECT_THAT(label->Text(),
                MatchesRegex("30\\.00 FPS \\(Ave [0-9]+\\.[0-9][0-9]\\)\n\\([0-9]+, [0-9]+\\) [0-9.]+ DPI"
                             "\nTotal Memory : [0-9,]+Byte"));
    // 220 more frames are 20 more texts of 11 frames each, so the last step, the 231st, is itself
    // one that writes.
    for (int frame = 0; frame < 22 * 10; ++frame)
        engine::World::Step(1.0f / 30);
    // The average is over real time since the first frame, and so comes near the rate.
    EXPECT_THAT(label->Text(), MatchesRegex("30\\.00 FPS \\(Ave 30\\.[01][0-9]\\).*"));
}

TEST(ShowFPS, ATextWrittenAsItsWindowStartsShowsTheLastWindowsRate)
{
    const Ref<SceneObject> object = SceneObject::Create("FPS");
    const Ref<Label> label = object->AddComponent<Label>();
    const Ref<ShowFPS> fps = object->AddComponent<ShowFPS>();
    // At 30 frames a second the window of a second and the text of every 11th frame meet now and then.
    int windowsStartedAsWritten = 0;
    // If a window were exactly 30 frames long, its start would first meet a text at frame 330, the
    // least common multiple of 30 and 11. 600 frames leave room for that.
    for (int frame = 1; frame <= 30 * 20; ++frame) {
        engine::World::Step(1.0f / 30);
        if (frame % ShowFPS::kFramesPerText != 0)
            continue;
        // A count of 0 means that the window was started again in this same frame, so it has no
        // frames yet to give a rate. The text has to show the finished window's rate.
        windowsStartedAsWritten += fps->frames == 0;
        EXPECT_THAT(label->Text(), testing::StartsWith("30.00 FPS")) << "frame " << frame;
    }
    EXPECT_GT(windowsStartedAsWritten, 0) << "no text was written as a window started";
}

class FrameTest : public testing::Test {
protected:
    FrameTest()
    {
        const Ref<SceneObject> object = SceneObject::Create("Panel");
        panel = object->AddComponent<ShowFPS_FrameTest>();
        // The panel writes to these labels, so each field is given one of its own before a test
        // uses it.
        for (Ref<Label>* field : {&panel->btnLabel, &panel->minLabel, &panel->maxLabel, &panel->avgLabel1,
                                  &panel->avgLabel2, &panel->keyBoardInputText})
            *field = SceneObject::Create("Label", object)->AddComponent<Label>();
    }

    Ref<ShowFPS_FrameTest> panel;
};

TEST_F(FrameTest, CapsEachSecondAndAveragesOnlyOverTwoOrMore)
{
    panel->OnClickSwitch();
    EXPECT_EQ(panel->btnLabel->Text(), "Stop");
    // 70 is above the cap, so this second counts as 60 in the minimum, the maximum and the average
    // alike.
    panel->_UpdateUISec(70, 1.02f);
    EXPECT_EQ(panel->avgLabel1->Text(), "Avg(s) 60.00 FPS");
    EXPECT_EQ(panel->maxLabel->Text(), "Max 60.00 FPS");
    EXPECT_EQ(panel->minLabel->Text(), "Min 60.00 FPS");
    panel->OnClickSwitch();
    EXPECT_EQ(panel->btnLabel->Text(), "Start");
    EXPECT_EQ(panel->avgLabel1->Text(), "Avg(s) 60.00 FPS");
    // One second is too few for this average, so its label is still empty after the stop.
    EXPECT_EQ(panel->avgLabel2->Text(), "");

    panel->OnClickSwitch();
    // Starting again clears the result of the run before.
    EXPECT_EQ(panel->avgLabel1->Text(), "");
    // 150 frames of 1/50 second are three seconds, enough for both averages.
    for (int frame = 0; frame < 150; ++frame)
        engine::World::Step(1.0f / 50);
    panel->OnClickSwitch();
    EXPECT_THAT(panel->maxLabel->Text(), MatchesRegex("Max 5[01]\\.[0-9][0-9] FPS"));
    EXPECT_THAT(panel->avgLabel1->Text(), MatchesRegex("Avg\\(s\\) 5[01]\\.[0-9][0-9] FPS"));
    EXPECT_THAT(panel->avgLabel2->Text(), MatchesRegex(R"(Avg\(t\) 5[01]\.[0-9][0-9] FPS)"));
}

TEST_F(FrameTest, ShowsWhatWasTypedOnTheKeyboard)
{
    panel->OpenKeyboard();
    EXPECT_EQ(panel->keyBoardInputText->Text(), "Input keyboard");
    engine::InputFeed::Type("hello");
    engine::InputFeed::PressKey(engine::Key::Return);
    for (int frame = 0; frame < 3; ++frame) {
        engine::InputFeed::BeginFrame();
        RunFrames();
    }
    EXPECT_EQ(panel->keyBoardInputText->Text(), "User input is: hello");
    panel->OpenKeyboard();
    // The keyboard opens again with the label's whole text, the words in front of "hello"
    // included.
    EXPECT_EQ(engine::ScreenKeyboard::Text(), "User input is: hello");
}

TEST(SpeedShow, MeasuresFromWhereItStarted)
{
    const Ref<SceneObject> object = SceneObject::Create("Car");
    const Ref<SpeedShow> speed = object->AddComponent<SpeedShow>();
    RunFrames();
    object->SetPosition({3, 0, 0});
    RunFrames();
    EXPECT_FLOAT_EQ(speed->speed, 3);
    object->SetPosition({0, 0, 0});
    RunFrames();
    // Back where it started the car shows 0, though it has just moved by 3: the value is the
    // distance from the start and not from the last frame.
    EXPECT_FLOAT_EQ(speed->speed, 0);
}

} // namespace
