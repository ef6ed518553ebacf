#include "net/protocol/was_api.h"
#include "sandbox/account.h"
#include "sandbox/refusal.h"
#include "support/journey.h"

using TutorialJourney = Journey;

namespace {

constexpr size_t kTutorials = 16;

/// A first start up to the title's start, which needs the lobby behind it. Dialogs on the way are acknowledged.
void ReachTheTitle(JourneyPlayer& player)
{
    player.TapThroughTo("UserNameInputPopup").Type("Nickname", "Novice").Tap("UserNameInputPopup/LABEL_OK");
    player.TapThroughUntil([&] {
        if (player.CanTap("InfoPopup/LABEL_OK"))
            player.Tap("InfoPopup/LABEL_OK");
        return player.CanTap("MainTitlePopup/Start");
    });
}

} // namespace

TEST_F(TutorialJourney, WithTutorialsOffTheFirstLoginClearsEveryOne)
{
    ReachTheTitle(player);
    const sandbox::Account me = sandbox.Account();
    ASSERT_EQ(me.tutorials.size(), kTutorials);
    for (const sandbox::Tutorial& tutorial : me.tutorials)
        EXPECT_EQ(tutorial.status, sandbox::Tutorial::kCleared) << tutorial.id;
    EXPECT_EQ(sandbox.web.Received(WASAPI::START_TUTORIAL).size(), kTutorials);
    EXPECT_EQ(sandbox.web.Received(WASAPI::END_TUTORIAL).size(), kTutorials);
}

TEST_F(TutorialJourney, ARefusalEndsTheCompletionWithAnErrorAndTheTitleStillOpens)
{
    ExpectError("did not complete tutorial");
    sandbox.web.Inject(WASAPI::END_TUTORIAL, sandbox::Fault::Refuse(sandbox::Refusal("Not now.")));
    ReachTheTitle(player);
    EXPECT_EQ(sandbox.web.Received(WASAPI::END_TUTORIAL).size(), 1u) << "nothing is sent after the refusal";
}
