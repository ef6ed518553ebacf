#pragma once

#include "core/singleton.h"
#include "core/tutorial_link.h"
#include "data/master/defs/defs_scenario.h"

class TutorialBase;
class TutorialContainer;
namespace MasterData {
struct MasterTutorialData;
}

struct TutorialProgress {
    TutorialID id = TutorialID::INVALID;
    TutorialState state = TutorialState::NONE;
};

/// Keeps a tutorial from starting before a content guide is available.
struct TutorialTriggerData {
    TutorialID ID = TutorialID::INVALID;
    uint32_t ContentsGuideID = 0;

    ENGINE_RECORD(TutorialTriggerData, ID, ContentsGuideID)
};

/// The card of the scripted opponent in the first battles.
struct JackInfo {
    uint32_t Score = 0;
    std::string Name; ///< A text key.
    std::string SpriteName;
    std::string LeagueName; ///< A text key.

    ENGINE_RECORD(JackInfo, Score, Name, SpriteName, LeagueName)
};

/// Knows which tutorials the player has done, starts and ends them at the server, and plays one at a time from its
/// template. All progress comes from the server.
class TutorialManager : public Singleton<TutorialManager>, public TutorialLink {
public:
    /// Takes over the progress from the profile.
    void Init() override;

    bool Active() const override { return TutorialActive; }
    bool isPlaying() const override { return TutorialActive && (_playTutorial || _playObject); }
    TutorialID PlayingTutorialID() const override;
    bool IsForceTutorial() const;
    /// The step that is running.
    Ref<TutorialBase> PlayingBase() const;
    TutorialState GetState(TutorialID id) const override;
    /// Those of the tutorials, in order, that are not cleared.
    const std::vector<TutorialID>& NoneCompleteList() const { return _noneCompleteList; }
    /// Whether the conditions for starting hold, whatever the tutorial's own state.
    bool CheckAvailable(TutorialID id) const;
    /// Whether the player is still within the chain that every new player must go through.
    bool CheckAvailableForced() const override;

    /// True when the tutorial plays, or will as soon as the server has noted its start.
    bool Show(TutorialID id);
    /// Goes to the graph of the running step.
    void SendEvent(const std::string& eventName);
    /// Goes to the first step, from the running one on, that waits for the event (`TutorialContainer::SendEventAhead`).
    void SendEventAhead(const std::string& eventName);
    /// Enters the next step, or ends the tutorial after the last.
    void NextTutorial();
    void TutorialLastStepEnd();
    /// Tells the server that the tutorial is done while its steps go on.
    void TutorialEnd();
    /// Opens the table battle of the playing tutorial once the battle server has let go of the last battle. The first
    /// tutorial's starts when the title closes; later ones start it from their steps.
    void TableBattleStart();
    /// Lets touches reach only the tutorial's layer, or everything else.
    void ChangeEventMask(bool isTutorialMask);

    /// Moves the story past the spots whose tutorials the server lists as cleared.
    Routine SyncProgress();
    /// Clears every tutorial at the server, one after the other. Logs an error and stops at the first that fails.
    Routine ForcedComplete();

    /// Starts out as the setting of the same name.
    bool TutorialActive = false;
    std::vector<TutorialTriggerData> TriggerList;
    JackInfo jackInfo;

private:
    void OnCreate() override;

    bool _IsCleared(TutorialID id) const { return GetState(id) == TutorialState::CLEAR; }
    bool _IsGuideAvailable(TutorialID id) const;
    bool _MeetsCondition(TutorialID id) const;

    void _StartRequest(TutorialID id);
    void _OnStarted(TutorialID id);
    void _EndRequest(TutorialID id, Callback<> callback, Callback<> onFailure = {});
    void _CompleteForced(TutorialID id, Callback<> callback, Callback<> onFailure);

    bool _Play(const std::string& name);
    void _PrepareStart(TutorialID id);
    void _PrepareBehindTitle(TutorialID id);
    void _AfterTitle(Callback<> action);
    void _OnTitleEnd();
    Routine _StartTableBattle();

    void _DoneProcess();
    void _DestroySteps();
    void _ForgetPlaying();
    void _AfterEnd(TutorialID id);
    void _Chain(TutorialID next);

    OptionalRef<SceneObject> _tutorialObjParent;
    std::vector<TutorialProgress> _tutorialProgressList;
    /// The tutorials that the server does not list as cleared, kept up to date as they end.
    std::vector<TutorialID> _noneCompleteList;
    bool _RequestedStart = false;
    Callback<> _afterTitle;

    /// As it was when the tutorial started.
    std::optional<TutorialProgress> _playTutorial;
    Shared<MasterData::MasterTutorialData> _playData;
    Ref<SceneObject> _playObject;
    Ref<TutorialContainer> _playConatiner;

    ENGINE_COMPONENT(TutorialManager, Component, _tutorialObjParent, TriggerList, jackInfo)
};
