#pragma once

#include "data/master/defs/defs_scenario.h"

#include <cstdint>
#include <string>
#include <string_view>

class JourneyPlayer;

namespace sandbox {
class Sandbox;
}

/// Into the lobby and past what, with tutorials on, it first shows of what this player's progress has opened; the
/// review comes last.
void PastTheLobbysNotices(JourneyPlayer& player);

/// A player whom the first story line holds at the first step of `spot`, with the tutorials from `first` to `last`
/// still to come.
void StandAtSpot(sandbox::Sandbox& servers, uint32_t spot, TutorialID first, TutorialID last);
/// A player whom the story holds at a league battle's spot, with the tutorials from `first` to the end of the first
/// chain still to come and no box won yet.
void StandAtLeagueBattle(sandbox::Sandbox& servers, uint32_t spot, TutorialID first);

/// Tutorials on, in the settings and in their manager, as for a player who never turned them off.
void TurnTutorialsOn();
TutorialID PlayingTutorial();
/// The depth of the widget under the popup, or -1.
int DepthOf(std::string_view popup, std::string_view name);
/// Whether the step's hand points at the widget under the popup: the way its finger points from the hand's middle
/// meets the widget before it leaves the screen.
bool HandPointsAt(std::string_view popup, std::string_view name);

/// The first chain's lobby tutorials as a player takes them by tapping: the league battles against the rival and
/// the armory between them. The journeys that start at one of their spots and the one that plays the whole chain
/// from a first start share them; screenshots are named after `shots`.
class TutorialChain {
public:
    TutorialChain(JourneyPlayer& player, sandbox::Sandbox& servers, std::string shots);

    /// A conversation of the tutorial, tapped through line by line, or left to go on by itself.
    void Converse(bool tapped, std::string_view shot);
    /// From the start of a league battle's tutorial to the lifted start of the search: the rival's challenge, tapped
    /// through, and the way to the search, tapped.
    void ChallengedToTheSearch();
    /// From the lifted battle button to the lifted start of the search.
    void ToTheSearch(bool tapped);
    /// The search is the story's battle against the rival, who shows on the search screen, until the duel.
    void SearchTheDuel();
    /// The server ends the duel, for the player or for the rival, and the result shows.
    void EndTheDuel(bool won);
    /// The result's way out, back to the search; `shown` is what the result shows until its way out answers.
    void LeaveTheResult(std::string_view shown);
    /// The duel is won, and its result brings the box that it won.
    void WinTheDuelUpToItsResult();
    /// The battle is won and its result leads back to the search, with the box that it won.
    void WinTheDuel();
    /// The box's slot, its start and its opening for nothing, and a look at what it held.
    void OpenTheBox(bool tapped);
    /// The last word, the end at the server and the way back to the lobby.
    void BackToTheLobby(TutorialID tutorial);
    /// The armory, from its first word to the way out: the lifted gun tile, the tab, a gun and its upgrade, with the
    /// dimmed screen under each and the lifted widgets put back once their step is over.
    void UpgradeAGunAtTheArmory();
    /// The gunner's and the car's tutorial, which follows the chain, in short: the lifted gunner tile, the free
    /// level-up and the way back, then the car's tile and the way back from it.
    void LevelUpTheGunnerAndSeeTheCar();

private:
    std::string Name(std::string_view shot) const;
    void TapTheLifted(int id);

    JourneyPlayer& player;
    sandbox::Sandbox& servers;
    std::string shots;
};
