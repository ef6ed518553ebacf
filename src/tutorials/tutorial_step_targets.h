#pragma once

#include "tutorials/tutorial_container.h"

/// The armory's upgrade step: it hands its graph the first gun of the list that has the cards for its next level.
class UpgradeTutorial : public TutorialBase {
public:
    /// Sets the graph's "TARGET" to that gun's cell, and "IsEmpty" to whether there is none.
    void _FindUpgradeTarget();

    ENGINE_COMPONENT(UpgradeTutorial, TutorialBase)
};

/// The jobs' step: it hands its graph the first three members offered for a job.
class DoingJobTutorial : public TutorialBase {
public:
    /// Sets the graph's "TARGET1" to "TARGET3" to the first three cells of the member list, or to none.
    void _FindUpgradeTarget();

    ENGINE_COMPONENT(DoingJobTutorial, TutorialBase)
};

/// The league battles' box step: it hands its graph the slot of the box that the battle has just won.
class LeagueBoxTutorial : public TutorialBase {
public:
    /// Sets the graph's "TARGET" to the battle search's cell of the newest box, and "IsEmpty" to whether there is none.
    void _FindBoxTarget();

private:
    /// The slots are made anew whenever a box changes, as when one finishes unlocking while the step points at it:
    /// the graph hears "SlotGone" once the cell it lifted is gone, and finds the box again.
    void OnUpdate() override;

    ENGINE_COMPONENT(LeagueBoxTutorial, TutorialBase)
};

/// The league battles' steps before the box: they tell their graph whether the duel is behind the player already, as
/// for a tutorial resumed after the client closed on its result, and whether it was won; a lost one is fought again.
class LeagueBattleTutorial : public TutorialBase {
public:
    /// Sets the graph's "IsFought" to whether the first difficulty's story stands past the playing tutorial's spot.
    void _CheckDuelFought();
    /// Sets the graph's "IsWon" to the outcome of the story battle last fought.
    void _CheckDuelWon();
    /// Plays the story on from its progress again, so that the search's start leads to the duel once more.
    void _FightAgain();

    ENGINE_COMPONENT(LeagueBattleTutorial, TutorialBase)
};
