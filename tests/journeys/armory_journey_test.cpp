#include "support/journey.h"

using ArmoryJourney = Journey;

TEST_F(ArmoryJourney, Browse)
{
    player.EnterLobby().Tap("LobbyMenuPopup/Gun").WaitFor("GunPopup");
    player.Look("armory-equipped");
    player.Tap("GunPopup/AllGuns").Look("armory-all");
    player.Tap("GunPopup/Sparrow").WaitFor("GunInfoPopup").Wait(0.5f).Look("gun-info");
    player.Tap("GunInfoPopup/Description").WaitFor("GunDescriptionPopup").Wait(0.5f).Look("gun-description");
}
