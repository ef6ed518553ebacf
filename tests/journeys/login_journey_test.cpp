#include "support/journey.h"

using LoginJourney = Journey;

TEST_F(LoginJourney, Tmp)
{
    player.EnterLobby();
}
