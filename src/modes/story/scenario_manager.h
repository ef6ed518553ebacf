#pragma once

#include "core/singleton.h"
#include "core/story_link.h"
#include "data/master/base_reward.h"
#include "data/master/rows/story.h"
#include "data/story/story_play_info.h"
#include "data/story/story_tables.h"
#include "ui/popup_base.h"

namespace MasterData {
struct WASObject_Story;
struct WASObject_StoryBox;
} // namespace MasterData

/// A chapter and an episode of the story, as a record of its own.
struct ScenarioSaveData {
    uint32_t chapter = 0;
    uint32_t episode = 0;

    ENGINE_RECORD(ScenarioSaveData, chapter, episode)
};

/// The story mode's progress, exactly as the web API last sent it, and the way around its chapters, episodes and
/// spots. A query that finds nothing answers with an empty record or list.
class ScenarioManager : public Singleton<ScenarioManager>, public StoryLink, public StoryTables {
public:
    using Story = Shared<MasterData::WASObject_Story>;

    static constexpr char StoryTextureAssetBundleName[] = "ui_texture_story";
    static constexpr char StoryAssetBundleName[] = "ui_popupobject";

    // What replies bring.

    void InitStoryInfo(std::vector<Story> data);
    void InitStoryBoxInfo(Shared<MasterData::WASObject_StoryBox> box) { _box = std::move(box); }
    void InitStoryReplayCount(uint32_t count) { _remainReplayCount = count; }

    // Progress.

    /// Names the first spot that is not cleared yet.
    Story GetRecentlyPlayInfo(uint32_t difficulty) const override;
    Spot TryFindRecentlySpotInfo(uint32_t difficulty) const;
    uint32_t RemainReplayCount() const { return _remainReplayCount; }

    // The story box.

    uint32_t StarCount() const;
    /// Empty until a box record has arrived.
    std::optional<DateTime> LastOpenDateTime() const;
    /// When the box is ready again; empty until a box record has arrived.
    std::optional<DateTime> GetRewardBoxEndTimeData() const;
    bool CheckStoryBoxOpen() const;
    /// Opens the box into the gacha; `callback` runs once the gacha has opened. Ignored while an opening is asked
    /// for already.
    void RequestRewardBox(const Callback<>& wasCustomcallback);
    bool IsRequestRewardBox() const { return isRequestRewardBox; }

    // What the device remembers.

    /// Takes effect with the next reply that carries the story.
    void SaveStoryPlayedLocation() const;
    uint32_t LastPlayDifficulty() const { return SaveLastPlayLocation.difficulty; }
    uint32_t LastPlayChapter() const { return SaveLastPlayLocation.chapter; }
    uint32_t LastPlayEpisode() const { return SaveLastPlayLocation.episode; }
    uint32_t LastPlaySpot() const { return SaveLastPlayLocation.spot; }

    /// The spot of a chapter whose clear animation was shown last; 999 for a chapter finished before any was.
    int32_t GetStoryActionLocation(uint32_t difficulty, uint32_t chapter) const;
    static void SaveStorySpotActionLocation(uint32_t difficulty, uint32_t chapter, uint32_t spot);
    /// Whether the last story battle replayed a cleared spot.
    static bool GetStoryReplayCheck();
    static void SaveStoryReplayCheck(bool isReplay);

    // The spot being played.

    /// Plays the spot at which that difficulty's progress stands, from its first step.
    void PlayStory(uint32_t difficulty);
    /// Starts or goes on with a play at that step. Ignored during another spot's play, or for the step playing.
    void PlayStory(const Shared<StoryPlayInfo>& playInfo, uint32_t step);
    /// Ends the play: after a lost story battle, or one that the player leaves.
    void PlayStoryEnd();
    /// Shows one cut-scene, after a fade to black when asked; its end fades out again and closes it.
    void PlayCutScene(const std::string& name, PopupCallback callbackOpen, PopupCallback callbackClose,
                      bool useFadePopup);
    /// Plays them one after another, then ends the play.
    void PlayCutScenes(std::vector<Shared<MasterData::MasterStoryCutSceneInfo>> cutscenes);
    /// Leaving a story battle: the play goes on with its next step once the story screen has opened.
    void IngameDone();
    /// The tutorial that a step showed has done its part.
    void TutorialFlowNext();
    /// The story screen has taken note of the replay.
    void ReplayingReset() { IsReplaying = false; }
    /// The step of a spot, counted from 1; none past its last one or for a broken list.
    static Shared<MasterData::MasterStoryStepInfo> TryFindStep(const MasterData::MasterStorySpotInfo& spot,
                                                               uint32_t step);

    /// Whether the played spot's completion condition holds; false while no story is played.
    bool PlayStepCompleteCheck() const;
    /// Whether a spot's completion condition holds for the player, with that progress at the spot's difficulty.
    static bool IsConditionMet(const MasterData::MasterStorySpotInfo& spot, const Story& progress);
    /// Asks the server to complete the current step of that difficulty. Ignored while an earlier request is
    /// outstanding; `callback` runs after the reply's handlers, `failed` when the server refuses.
    void RequestCompleteStep(uint32_t difficulty, uint32_t chapter, uint32_t spot, uint32_t step,
                             const Callback<>& callback, const Callback<>& failed = {});
    /// Completes the remaining steps of a spot of the first difficulty, if the progress stands there. Calls back
    /// once the progress has left the spot, or when the server refuses or stands still.
    void ForcedComplete(uint32_t spot, const Callback<>& callback);
    /// Adds the tutorial battle's PvP box to the battle's result.
    void RequestGetPvPBox();
    /// A new chapter has opened: its popup, or the toast that the story is all played.
    void ShowUnlockInfo();
    /// Whether nothing is left to open after the last played difficulty's present chapter.
    bool IsFinalSpot() const;

    bool IsPlaying() const { return static_cast<bool>(_playInfo); }
    const Shared<StoryPlayInfo>& PlayInfo() const { return _playInfo; }
    const Shared<MasterData::MasterStoryStepInfo>& PlayStep() const { return _playStep; }
    /// Counts from 1.
    uint32_t PlayingStep() const { return _playingStep; }
    bool IsAlreadyRequestCompleteStep() const { return _IsAlreadyRequestCompleteStep; }

    bool IsReplaying = false;
    /// The outcome of the last story battle.
    bool PlayWin = false;

private:
    struct Location {
        uint32_t difficulty = 1;
        uint32_t chapter = 1;
        uint32_t episode = 1;
        uint32_t spot = StoryPlayInfo::_tutorialLastSpot;
    };

    static constexpr uint32_t kForcedDifficulty = 1;

    void InitLastPlayedLocation();

    void _PlayStory(const MasterData::MasterStoryStepInfo& step);
    void _PvEBattleStart(const MasterData::MasterStoryStepInfo& step);
    /// After a dialogue, an empty cut-scene or a skipped step: a replay ends here.
    void _NextStep();
    /// After a cut-scene or a battle.
    void _NextStep(Ref<PopupBase> popupbase);
    void _OnScenarioBattleEnd();
    void _PlayStoryEnd();
    void _PlayStoryStart(Ref<PopupBase> popup);
    Routine _PlayCutScenes(std::vector<Shared<MasterData::MasterStoryCutSceneInfo>> cutscenes);
    bool _TutorialPlayAvailableCheck() const;

    void _OnSpotRewards(const std::vector<MasterData::BaseReward>& rewards);
    Routine _ForcedComplete(MasterData::WASObject_Story start, Callback<> callback);

    std::vector<Story> _story;
    Shared<MasterData::WASObject_StoryBox> _box;
    uint32_t _remainReplayCount = 0;
    Location SaveLastPlayLocation;

    Shared<StoryPlayInfo> _playInfo;
    Shared<MasterData::MasterStoryStepInfo> _playStep;
    uint32_t _playingStep = 1;
    bool _IsAlreadyRequestCompleteStep = false;
    bool isRequestRewardBox = false;
    RoutineHandle _cutSceneList;
    RoutineHandle _forcedComplete;

    ENGINE_COMPONENT(ScenarioManager, Component)
};
