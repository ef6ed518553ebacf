#include "support/lobby_tour.h"

using LobbyTourJourney = LobbyTour;

TEST_F(LobbyTourJourney, EveryScreenOfTheMenusOpensByTappingAndTheBackKeyLeadsHome)
{
    EnterLobby();
    Tour();
}
