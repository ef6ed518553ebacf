#include "support/journey.h"

using ArmoryJourney = Journey;

TEST_F(ArmoryJourney, Browse)
{
    player.EnterLobby().Tap("LobbyMenuPopup/Gun").WaitFor("GunPopup");
    player.Look("armory-equipped");
    player.Tap("GunPopup/AllGuns").Look("armory-all");
}
