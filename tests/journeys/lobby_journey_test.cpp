#include "support/journey.h"

using LobbyJourney = Journey;

TEST_F(LobbyJourney, TheLobbyShowsTheMenuAndThePlayersMoney)
{
    sandbox.Give({.gold = 12'345, .gems = 678, .dirtyMoney = 9'001});
    player.EnterLobby();

    EXPECT_EQ(player.Reads("MoneyBarPopup/Gold"), "12,345");
    EXPECT_EQ(player.Reads("MoneyBarPopup/Gem"), "678");
    EXPECT_EQ(player.Reads("MoneyBarPopup/DirtyMoney"), "9,001");
    EXPECT_FALSE(player.Sees("MoneyBarPopup/FamilyPoint"));
    player.Look("lobby");
}
