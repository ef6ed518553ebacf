// What the random player found, played on purpose.
#include "core/settings.h"
#include "support/journey.h"
#include "ui/popup_manager.h"

using SoakJourneyFindings = Journey;

TEST_F(SoakJourneyFindings, TheCurrencyBarIsOutOfReachBehindADialog)
{
    player.EnterLobby().Tap("LobbyMenuPopup/Dock/MemberCollection").WaitFor("MemberCollectionPopup");
    player.Tap("MemberCollectionPopup/cellTemplate").WaitFor("MemberDescriptionPopup");
    EXPECT_FALSE(player.CanTap("MoneyBarPopup/Gold/Button"));
    EXPECT_FALSE(player.CanTap("MoneyBarPopup/Back"));

    player.Tap("MemberDescriptionPopup/Close").WaitForGone("MemberDescriptionPopup");
    EXPECT_TRUE(player.CanTap("MoneyBarPopup/Back")) << "over a screen, the bar is there again";
}

TEST_F(SoakJourneyFindings, ADialogOpenedAgainCoversTheBarAgain)
{
    player.EnterLobby().Tap("LobbyMenuPopup/Dock/MemberCollection").WaitFor("MemberCollectionPopup");
    for (int opening = 0; opening < 2; ++opening) {
        player.Tap("MemberCollectionPopup/cellTemplate").WaitFor("MemberDescriptionPopup");
        EXPECT_FALSE(player.CanTap("MoneyBarPopup/Gold/Button")) << "opening " << opening;
        EXPECT_FALSE(player.CanTap("MemberCollectionPopup/cellTemplate")) << "opening " << opening;
        player.Tap("MemberDescriptionPopup/Close").WaitForGone("MemberDescriptionPopup");
    }
}

TEST_F(SoakJourneyFindings, TheSurveyShowsOnlyWhereThereIsOne)
{
    player.EnterLobby().Tap("MoneyBarPopup/Menu").WaitFor("MoneyBarPopup/Options");
    EXPECT_FALSE(player.Sees("MoneyBarPopup/Survey"));

    Relaunch();
    Settings::Current().surveyAddress = "https://survey.example/zanto";
    player.EnterLobby().Tap("MoneyBarPopup/Menu").WaitFor("MoneyBarPopup/Options");
    EXPECT_TRUE(player.CanTap("MoneyBarPopup/Survey"));
}
