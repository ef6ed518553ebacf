#pragma once

#include "core/singleton.h"
#include "data/master/rows/story.h"

namespace MasterData {
struct WASObject_Story;
struct WASObject_StoryBox;
} // namespace MasterData

/// A spot that is being played or looked at, with its chapter and the player's progress at that difficulty.
class StoryPlayInfo {
public:
    /// The tutorials are woven into the spots up to this one.
    static constexpr uint32_t kTutorialLastSpot = 4;

    explicit StoryPlayInfo(Shared<MasterData::MasterStorySpotInfo> spot);

    const Shared<MasterData::MasterStoryChapterInfo>& SelectedChapter() const { return _chapter; }
    const Shared<MasterData::MasterStorySpotInfo>& SelectedSpot() const { return _spot; }
    const Shared<MasterData::WASObject_Story>& Progress() const { return _progress; }
    /// Every reply replaces the progress records, so the one held here must be fetched again.
    void UpdateProgress();
    bool IsTutorialSpot() const;

private:
    Shared<MasterData::MasterStoryChapterInfo> _chapter;
    Shared<MasterData::MasterStorySpotInfo> _spot;
    Shared<MasterData::WASObject_Story> _progress;
};

/// The story mode's progress, exactly as the web API last sent it, and the way around its chapters, episodes and
/// spots. A query that finds nothing answers with an empty record or list.
class ScenarioManager : public Singleton<ScenarioManager> {
public:
    using Story = Shared<MasterData::WASObject_Story>;
    using Chapter = Shared<MasterData::MasterStoryChapterInfo>;
    using Episode = Shared<MasterData::MasterStoryEpisodeInfo>;
    using Spot = Shared<MasterData::MasterStorySpotInfo>;

    static constexpr char StoryTextureAssetBundleName[] = "ui_texture_story";
    static constexpr char StoryAssetBundleName[] = "ui_popupobject";

    // What replies bring.

    void InitStoryInfo(std::vector<Story> data);
    void InitStoryBoxInfo(Shared<MasterData::WASObject_StoryBox> box) { _box = std::move(box); }
    void InitStoryReplayCount(uint32_t count) { _remainReplayCount = count; }

    // Progress.

    /// Names the first spot that is not cleared yet.
    Story GetRecentlyPlayInfo(uint32_t difficulty) const;
    Spot TryFindRecentlySpotInfo(uint32_t difficulty) const;
    uint32_t RemainReplayCount() const { return _remainReplayCount; }

    // The story's structure.

    /// By difficulty.
    static const OrderedMap<uint32_t, std::vector<Chapter>>& ChapterDictionary();
    /// By the group that they share with their chapter.
    static const OrderedMap<uint32_t, std::vector<Spot>>& SpotDictionary();
    static std::vector<Chapter> GetChapterList(uint32_t difficulty);
    static Chapter GetChapterInfo(uint32_t difficulty, uint32_t chapter);
    static Chapter GetChapterInfo(const Spot& info);
    static std::vector<Episode> GetEpisodeInfoList(uint32_t groupID);
    static Episode GetEpisodeInfo(uint32_t groupID, uint32_t episode);
    static std::vector<Spot> GetMasterSpotInfoList(uint32_t difficulty, uint32_t chapter);
    static Spot GetMasterSpotInfo(uint32_t difficulty, uint32_t chapter, uint32_t spot);
    /// In the order in which they are played.
    static std::vector<Shared<MasterData::MasterStoryStepInfo>> GetSteps(const Spot& spot);

    // The story box.

    uint32_t StarCount() const;
    /// Empty until a box record has arrived.
    std::optional<DateTime> LastOpenDateTime() const;
    /// When the box is ready again; empty until a box record has arrived.
    std::optional<DateTime> GetRewardBoxEndTimeData() const;
    bool CheckStoryBoxOpen() const;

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

    void PlayStory(uint32_t difficulty);
    // TODO(unbuilt): the end of a story battle that the player leaves.
    void PlayStoryEnd() {}
    /// Whether the played spot's completion condition holds; false while no story is played.
    bool PlayStepCompleteCheck() const;
    /// Asks the server to complete the current step of that difficulty. Ignored while an earlier request is
    /// outstanding; `callback` runs after the reply's handlers, `failed` when the server refuses.
    void RequestCompleteStep(uint32_t difficulty, uint32_t chapter, uint32_t spot, uint32_t step,
                             const Callback<>& callback, const Callback<>& failed = {});
    /// Completes the remaining steps of a spot of the first difficulty, if the progress stands there.
    void ForcedComplete(uint32_t spot, const Callback<>& callback);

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
        uint32_t spot = StoryPlayInfo::kTutorialLastSpot;
    };

    void InitLastPlayedLocation();

    std::vector<Story> _story;
    Shared<MasterData::WASObject_StoryBox> _box;
    uint32_t _remainReplayCount = 0;
    Location SaveLastPlayLocation;

    Shared<StoryPlayInfo> _playInfo;
    Shared<MasterData::MasterStoryStepInfo> _playStep;
    uint32_t _playingStep = 1;
    bool _IsAlreadyRequestCompleteStep = false;

    ENGINE_COMPONENT(ScenarioManager, Component)
};
