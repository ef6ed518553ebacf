#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "support/journey.h"

#include <gmock/gmock.h>

using TestBenchJourney = Journey;

namespace {

/// Where the bench's crates are, the charge's crate first.
float CrateDistance(std::string_view name)
{
    const engine::Ref<engine::SceneObject> crate = engine::World::Find(name);
    const engine::Ref<engine::SceneObject> charge = engine::World::Find("DeveloperSampleStage/Charge");
    return crate && charge ? glm::distance(crate->Position(), charge->Position()) : -1;
}

} // namespace

TEST_F(TestBenchJourney, TheBenchOpensFromTheOptionsOfADebugBuildAndItsSamplesRunByTapping)
{
    AsDeveloper();
    player.EnterLobby().Tap("MoneyBarPopup/Menu").Wait(0.3f).Tap("Options").WaitFor("OptionPopup");
    player.Tap("OptionPopup/TestBench").WaitFor("DeveloperSamplePopup/Stage").Wait(0.5f);
    player.Look("test-bench");

    // The grid popup: one cell per text of its data, and the five selectors switched together.
    player.Tap("DeveloperSamplePopup/GridPopup").WaitFor("TestPopup2/Cells");
    EXPECT_EQ(player.Count("TestPopup2/TestGridCell"), 4u);
    EXPECT_EQ(player.Reads("TestPopup2/TestGridCell#3"), "aaa4");
    EXPECT_EQ(player.Count("TestPopup2/Star"), 5u);
    player.Tap("TestPopup2/Select2").Wait(0.2f);
    EXPECT_EQ(player.Count("TestPopup2/Star"), 0u);
    EXPECT_EQ(player.Count("TestPopup2/Heart"), 5u);
    player.Look("test-bench-grid").Tap("TestPopup2/Done").WaitForGone("TestPopup2");

    // The timers: the seven invokes come one second apart into the log panel, and a chance trial counts.
    player.Tap("DeveloperSamplePopup/GameServices").Wait(3.5f);
    EXPECT_THAT(player.Reads("DeveloperSamplePopup/LogLines"), testing::HasSubstr("called invoke 3"));
    EXPECT_THAT(player.Reads("DeveloperSamplePopup/LogLines"), testing::Not(testing::HasSubstr("called invoke 4")));
    EXPECT_THAT(player.Reads("DeveloperSamplePopup/Tween"), testing::HasSubstr("Tween X:"));
    player.Tap("DeveloperSamplePopup/Chance").Wait(0.1f);
    EXPECT_THAT(player.Reads("DeveloperSamplePopup/LogLines"), testing::ContainsRegex("(1/0|0/1) : "));

    // The charge throws its crates away.
    const float before = CrateDistance("DeveloperSampleStage/CrateA");
    player.Tap("DeveloperSamplePopup/Blast").Wait(1);
    EXPECT_GT(CrateDistance("DeveloperSampleStage/CrateA"), before + 0.5f);
    EXPECT_EQ(engine::World::Find("DeveloperSampleStage/CrateA")->layer.Name(), "DevStageThrown");

    // The store walk, logged step by step.
    player.Tap("DeveloperSamplePopup/Buy").Wait(0.2f);
    EXPECT_THAT(player.Reads("DeveloperSamplePopup/LogLines"),
                testing::HasSubstr("BuyProductID FAIL. Not initialized."));

    // The story cut-scene, which the sample shows with no end handler: a held skip still closes it.
    player.Tap("DeveloperSamplePopup/StoryCutScene").WaitFor("StoryPopup/Skip", 10);
    player.Hold("StoryPopup/Skip").Wait(3.3f).Release().WaitForGone("StoryPopup", 5);
    player.WaitFor("DeveloperSamplePopup/Stage");

    // The popup manager's five test popups, stacked over the bench.
    player.Tap("DeveloperSamplePopup/FivePopups").WaitFor("TestPopup").Wait(0.5f);
    EXPECT_EQ(player.Count("TestPopup/Value"), 5u);
    player.Look("test-bench-popups");
    for (int i = 0; i < 5; ++i)
        player.Tap("TestPopup/Close").Wait(0.3f);
    EXPECT_FALSE(player.Sees("TestPopup"));

    player.Tap("DeveloperSamplePopup/Close").WaitForGone("DeveloperSamplePopup");
    player.Wait(0.5f);
    EXPECT_FALSE(engine::World::Find("DeveloperSampleStage")) << "the stage goes with the bench";
}
