#include "modes/story/scenario_manager.h"
#include "net/protocol/was_api.h"
#include "net/web/records/story_records.h"
#include "sandbox/handlers/story.h"
#include "sandbox/refusal.h"
#include "support/journey.h"

#include <gmock/gmock.h>

using StoryJourney = Journey;

namespace {

constexpr uint32_t kNormal = 1;
/// The first spot after those of the tutorials.
constexpr uint32_t kFirstStorySpot = 5;

sandbox::StoryLine LineOf(sandbox::Sandbox& servers, uint32_t difficulty)
{
    sandbox::StoryLine line;
    servers.EditPlayer([&](sandbox::World& world, sandbox::Account& me) {
        line = sandbox::StoryLinesOf(world, me).at(difficulty - 1);
    });
    return line;
}

} // namespace

TEST_F(StoryJourney, WithTutorialsOffTheFirstLoginBringsTheStoryPastTheTutorialSpots)
{
    player.EnterLobby();
    // Each tutorial spot has one step left: one completion each.
    EXPECT_EQ(sandbox.web.Received(WASAPI::COMPLETE_STORY_STEP).size(), StoryPlayInfo::kTutorialLastSpot);
    EXPECT_EQ(LineOf(sandbox, kNormal).spot, kFirstStorySpot);
    const auto progress = ScenarioManager::Instance()->GetRecentlyPlayInfo(kNormal);
    ASSERT_TRUE(progress);
    EXPECT_EQ(progress->story_spot, kFirstStorySpot);
    EXPECT_FALSE(ScenarioManager::Instance()->IsAlreadyRequestCompleteStep());
}

TEST_F(StoryJourney, AServerThatRefusesTheCompletionStillLetsTheLoginGoOn)
{
    ExpectError("did not complete story spot");
    sandbox.web.Inject(WASAPI::COMPLETE_STORY_STEP, sandbox::Fault::Refuse(sandbox::Refusal("Not now.")));
    player.TapThroughTo("UserNameInputPopup").Type("Nickname", "Novice").Tap("UserNameInputPopup/LABEL_OK");
    // The refusal is shown; the title opens behind it.
    player.TapThroughUntil([&] {
        if (player.CanTap("InfoPopup/LABEL_OK"))
            player.Tap("InfoPopup/LABEL_OK");
        return player.CanTap("MainTitlePopup/Start");
    });
    EXPECT_EQ(sandbox.web.Received(WASAPI::COMPLETE_STORY_STEP).size(), 1u) << "no request after the refusal";
    EXPECT_FALSE(ScenarioManager::Instance()->IsAlreadyRequestCompleteStep());
}
