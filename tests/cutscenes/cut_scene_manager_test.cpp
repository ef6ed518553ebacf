/*
 * Tests how a timeline plays its list of entries, by recording in one shared string what its
 * actors do. Templates written as markup build an inactive timeline; activating it prepares copied
 * actors and plays negative entries at once, and later frames take the rest one by one. Recording
 * actors append a word to the string when prepared, played or stopped, and the timeline's end
 * event appends another. The tests then compare the string, whole or frame by frame, so they must
 * clear it wherever earlier output would blur a check.
 */
#include "cutscenes/timeline/cut_scene_manager.h"

#include "cutscenes/timeline/cut_scene_actors.h"
#include "engine/scene/templates.h"
#include "engine/ui/button.h"
#include "support/frames.h"

#include <gtest/gtest.h>

namespace {

Global<std::string> trace;

/// Writes its word, and its target's name, when it plays or stops.
struct TraceActor : CutSceneActor {
    void Prepare() override { *trace += "prepare " + word + " "; }
    // The space at the end separates records, and the name is added only when there is a target:
    // the word "late" with target Box gives "late>Box ", without one "late ".
    void Play(const OptionalRef<SceneObject>& target) override
    {
        *trace += word + (target ? ">" + target->name : "") + " ";
    }
    void Stop() override { *trace += "stop " + word + " "; }

    // Reached by name through onEnd='TraceActor.End' in the timeline's template. The actor there
    // has the word "clock", so the end of a timeline reads "clock-end ".
    void End() { *trace += word + "-end "; }

    std::string word;

    // Listing the field here is what lets a template set it as the attribute word='...'.
    ENGINE_COMPONENT(TraceActor, CutSceneActor, word)
};
ENGINE_REGISTER(TraceActor, End)

Ref<CutSceneManager> MakeTimeline(const std::string& attributes, const std::string& entries,
                                  const std::string& others = "")
{
    // The object starts inactive, so a test decides when the timeline begins. The extra TraceActor
    // sits on the same object and hears the end event. The attributes land inside the
    // CutSceneManager tag, the entries in its playList, and the others become objects below it,
    // where entries find them by name.
    engine::Templates::Add("<Template name='Timeline'><CutSceneManager active='false' with='TraceActor' word='clock' " +
                           attributes + " onEnd='TraceActor.End'><Set field='playList'>" + entries + "</Set>" + others +
                           "</CutSceneManager></Template>");
    return engine::Templates::Instantiate("Timeline")->GetComponent<CutSceneManager>();
}

/// The trace after each of the frames, one line a frame.
std::vector<std::string> TraceByFrame(int frames)
{
    std::vector<std::string> lines;
    for (int i = 0; i < frames; ++i) {
        // Clearing before the frame runs makes a line hold that frame's output alone. It also
        // discards what was written before the call, so activation output must be checked first.
        trace->clear();
        RunFrames(1);
        lines.push_back(*trace);
    }
    return lines;
}

TEST(CutSceneManager, PlaysOneEntryAFrameInTimeOrderAndEndsAfterTheLast)
{
    // The entries are out of order on purpose: times 0.1, 0, 0, -1 must play as -1, 0, 0, 0.1.
    // First and Second share a time and keep the order of the list.
    const Ref<CutSceneManager> timeline = MakeTimeline("", R"(
        <Item time="0.1" actor="Late" objectTarget="Box"/>
        <Item time="0" actor="First"/>
        <Item time="0" actor="Second" objectTarget="Box"/>
        <Item time="-1" actor="Early"/>)",
                                                       R"(<TraceActor name="Late" word="late"/>
        <TraceActor name="First" word="first"/><TraceActor name="Second" word="second"/>
        <TraceActor name="Early" word="early"/><Object name="Box"/>)");
    timeline->SetActive(true);
    EXPECT_EQ(*trace, "early ") << "a negative entry plays as the object becomes active";

    const std::vector<std::string> frames = TraceByFrame(10);
    // Frame 1 starts the clock and passes the early entry, which PrePlay has had.
    EXPECT_EQ(frames[0], "");
    EXPECT_EQ(frames[1], "first ");
    EXPECT_EQ(frames[2], "second>Box ") << "entries of equal time take a frame each";
    // The remaining frames are joined, because the check is on the order, late entry and then end
    // event, rather than on the exact frame of either.
    std::string rest;
    for (size_t i = 3; i < frames.size(); ++i)
        rest += frames[i];
    EXPECT_EQ(rest, "late>Box clock-end ");
    EXPECT_EQ(frames[6], "") << "0.1 s of fixed steps have not passed since the start";
}

TEST(CutSceneManager, AnAllNegativeTimelineEndsOneFrameAfterItsEntries)
{
    const Ref<CutSceneManager> timeline =
        MakeTimeline("", R"(<Item time="-2" actor="A"/><Item time="-1" actor="B"/>)",
                     R"(<TraceActor name="A" word="a"/><TraceActor name="B" word="b"/>)");
    timeline->SetActive(true);
    EXPECT_EQ(*trace, "a b ");
    // Both entries have played already, yet the clock still spends a frame passing each: frame 1
    // passes A, frame 2 passes B, frame 3 ends. The empty fourth frame shows that the end is
    // reported once.
    EXPECT_EQ(TraceByFrame(4), (std::vector<std::string>{"", "", "clock-end ", ""}));

    // A second activation plays the whole timeline again, without preparing anew.
    timeline->SetActive(false);
    // Drops whatever the deactivation may have written, so the next check sees the second
    // activation alone.
    trace->clear();
    timeline->SetActive(true);
    EXPECT_EQ(*trace, "a b ");
    EXPECT_EQ(TraceByFrame(3), (std::vector<std::string>{"", "", "clock-end "}));
}

TEST(CutSceneManager, ByHandItSkipsTheNegativeEntriesAndCanBeStopped)
{
    const Ref<CutSceneManager> timeline = MakeTimeline(
        "manualPlay='true' useUnscaledTime='true'", R"(<Item time="-1" actor="A"/><Item time="0" actor="B"/>
            <Item time="0.5" actor="C"/>)",
        R"(<TraceActor name="A" word="a"/><TraceActor name="B" word="b"/><TraceActor name="C" word="c"/>)");
    timeline->SetActive(true);
    EXPECT_EQ(TraceByFrame(3), (std::vector<std::string>{"", "", ""})) << "nothing plays until asked";

    timeline->PlayCutscene();
    // Frame 1 passes A without playing it, since no activation step has played it either; frame 2
    // plays B; in frame 3 C is not yet due at 0.5.
    EXPECT_EQ(TraceByFrame(3), (std::vector<std::string>{"", "b ", ""})) << "the first frame passes the negative one";
    timeline->StopCutscene();
    trace->clear();
    // One second is well past C's 0.5, so an empty trace shows that neither C nor the end event
    // came after the stop.
    RunSeconds(1);
    EXPECT_EQ(*trace, "") << "a stopped run goes no further";
}

TEST(CutSceneManager, TemplateActorsAreCopiedUnderTheirPivotAndStoppedWithTheTimeline)
{
    engine::Templates::Add("<Template name='Spark'><TraceActor word='spark'/></Template>");
    // The @ makes the entry name a template to copy instead of an object of the timeline, and
    // pivotStart names the parent for the copy.
    const Ref<CutSceneManager> timeline =
        MakeTimeline("", R"(<Item time="0" pivotStart="Pivot" actor="@Spark" objectTarget="Pivot"/>)",
                     R"(<Object name="Pivot" position="3 0 0"/>)");
    timeline->SetActive(true);
    const Ref<SceneObject> pivot = timeline->GetObject().Find("Pivot");
    // Asserts rather than expects, as the next line takes the first child and needs one to exist.
    ASSERT_EQ(pivot->ChildCount(), 1);
    const Ref<SceneObject> copy{pivot->Child(0)};
    EXPECT_FALSE(copy->IsActiveSelf()) << "prepared and put away";
    EXPECT_EQ(copy->LocalPosition(), Vec3{});
    EXPECT_EQ(*trace, "prepare spark ");

    // The first frame starts the clock and the second plays the entry, which switches the copy on.
    TraceByFrame(2);
    EXPECT_TRUE(copy->IsActiveSelf());
    trace->clear();
    timeline->SetActive(false);
    EXPECT_EQ(*trace, "stop spark ");
    EXPECT_FALSE(copy->IsActiveSelf());

    timeline->GetObject().Destroy();
    // The destruction is given a frame to take effect; after it the reference to the copy tests
    // false, since the copy hung below the destroyed timeline.
    RunFrames(1);
    EXPECT_FALSE(copy);
}

TEST(CutSceneManager, ActorsMoveScaleSwitchAndPickByCondition)
{
    // The key "gold" appears twice in the list, and the first item wins: the second, with
    // @GemPlay, is not even prepared. The qualified attribute sets the animation's own scale
    // field, while a plain scale, as on Swell, belongs to the object.
    engine::Templates::Add(R"(<Templates><Template name="GoldPlay"><TraceActor word="gold"/></Template>
        <Template name="GemPlay"><TraceActor word="gem"/></Template>
        <Template name="Grow"><CutSceneActorScaleAnimation CutSceneActorScaleAnimation.scale="4 4 4" timeDuration="0.4"
            countCycle="1"/></Template>
        <Template name="Picker"><CutSceneActorConditionChecker>
        <Set field="conditionList"><Item key="gold" actor="@GoldPlay"/><Item key="gem" actor="@GemPlay"/>
        <Item key="gold" actor="@GemPlay"/></Set></CutSceneActorConditionChecker></Template></Templates>)");
    // Six entries share time 0 and so take frames 2 to 7, after the frame that starts the clock.
    // Mover/Move is a path to a child, and that actor moves its parent Mover. The picker reads the
    // key from its target: Gem carries "gem", while Plain carries "tin", which is not in the list.
    const Ref<CutSceneManager> timeline = MakeTimeline("", R"(
        <Item time="0" actor="Mover/Move" objectTarget="Goal"/>
        <Item time="0" pivotStart="Swell" actor="@Grow"/>
        <Item time="0" actor="Hide" objectTarget="Door"/>
        <Item time="0" actor="Unlock" objectTarget="Button"/>
        <Item time="0" pivotStart="Reward" actor="@Picker" objectTarget="Gem"/>
        <Item time="0" pivotStart="Reward" actor="@Picker" objectTarget="Plain"/>)",
                                                       R"(
        <Object name="Mover"><CutSceneActorObjectMove name="Move" timeDuration="0.2"/></Object>
        <Object name="Goal" position="4 0 0"/>
        <Object name="Swell" scale="2 2 2"/>
        <CutSceneActorObjectEnabler name="Hide" onOff="false"/><Object name="Door"/>
        <CutSceneActorButtonEnabler name="Unlock" onOff="true"/><Button name="Button" disabled="true"/>
        <Object name="Reward"/>
        <CutSceneActorConditionData name="Gem" conditionKey="gem"/><CutSceneActorConditionData name="Plain" conditionKey="tin"/>)");
    timeline->SetActive(true);
    EXPECT_EQ(*trace, "prepare gold prepare gem prepare gold prepare gem ") << "one actor a key, for each entry";
    SceneObject& root = timeline->GetObject();
    const Ref<SceneObject> swell = root.Find("Swell");
    std::string played;
    // Eight frames are enough to start all six entries, but leave the 0.4 s scaling, begun in
    // frame 3, unfinished.
    for (const std::string& frame : TraceByFrame(8))
        played += frame;
    EXPECT_GT(swell->LocalScale().x, 2.0f) << "on its way to the larger scale";
    for (const std::string& frame : TraceByFrame(60))
        played += frame;
    // The picked actor receives the picker's own target, hence "gem>Gem".
    EXPECT_EQ(played, "gem>Gem clock-end ") << "a target without a known key plays nothing";

    EXPECT_EQ(root.Find("Mover")->Position(), (Vec3{4, 0, 0}));
    EXPECT_EQ(swell->LocalScale(), (Vec3{2, 2, 2})) << "a ping-pong ends where it began";
    EXPECT_FALSE(root.Find("Door")->IsActiveSelf());
    EXPECT_TRUE(root.Find("Button")->GetComponent<engine::Button>()->isEnabled());
}

} // namespace
