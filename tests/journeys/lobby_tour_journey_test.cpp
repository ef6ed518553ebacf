#include "engine/ui/label.h"
#include "support/lobby_tour.h"

using LobbyTourJourney = LobbyTour;

TEST_F(LobbyTourJourney, EveryScreenOfTheMenusOpensByTappingAndTheBackKeyLeadsHome)
{
    EnterLobby();
    Tour();
}

TEST_F(LobbyTourJourney, TheTopBarKeepsAFamilysNameWholeBesideTheBackButtonAndLeavesThePagesOwnButtonsFree)
{
    // As long a family name as the game lets a player found.
    JoinPeersFamily("Ana", "Static Kings");
    player.EnterLobby().Tap("LobbyMenuPopup/Battle").WaitFor("ReadyForBattlePopup");
    const engine::Ref<engine::Label> family = player.Find("MoneyBarPopup/Static Kings").As<engine::Label>();
    ASSERT_TRUE(family);
    EXPECT_FALSE(family->IsTruncated()) << "the battle-ready screen has no title to make room for";
    player.LookEveryWay("battle-ready-top-bar");
    player.Tap("MoneyBarPopup/Back").WaitFor("LobbyMenuPopup");

    // What a page keeps beside its title is not under the bar's back button.
    player.Tap("LobbyMenuPopup/Character").WaitFor("CharacterPopup");
    EXPECT_TRUE(player.CanTap("CharacterPopup/Talent"));
    player.Tap("CharacterPopup/Talent").WaitFor("TalentPopup");
}
