#pragma once

#include "core/prelude.h"
#include "data/master/defs/defs_scenario.h"

// The story is made of chapters, a chapter of episodes, an episode of spots and a spot of steps.
namespace MasterData {

struct MasterStoryCutSceneInfo;

struct MasterStoryChapterInfo {
    DefsScenario::ChapterStatus ChapterStatusType() const { return static_cast<DefsScenario::ChapterStatus>(Status); }

    uint32_t ID = 0;
    uint32_t Difficulty = 0;
    uint32_t Chapter = 0;
    uint32_t LevelRequired = 0;
    uint32_t GroupID = 0; ///< Shared with its episodes and spots.
    std::string Name;     ///< A text key.
    std::string CoverPrefab;
    uint32_t Status = 0; ///< A `DefsScenario::ChapterStatus`.

    ENGINE_RECORD(MasterStoryChapterInfo, ID, Difficulty, Chapter, LevelRequired, GroupID, Name, CoverPrefab, Status)
};

struct MasterStoryEpisodeInfo {
    uint32_t ID = 0;
    uint32_t GroupID = 0;
    uint32_t Episode = 0;
    std::string Name; ///< A text key.
    std::string Desc; ///< A text key.
    std::string CoverTextureName;

    ENGINE_RECORD(MasterStoryEpisodeInfo, ID, GroupID, Episode, Name, Desc, CoverTextureName)
};

/// One stage of the story. Progress is counted in spots.
struct MasterStorySpotInfo {
    DefsScenario::CompleteType CompleteConditionType() const;

    uint32_t ID = 0;
    uint32_t GroupID = 0;
    uint32_t Episode = 0;
    uint32_t Spot = 0;          ///< Counted through the whole chapter.
    uint32_t LevelRequired = 0; ///< Episodes read it as a level, the selected spot as fame.
    std::string StepIDs;        ///< Separated by "/".
    uint32_t StepCount = 0;
    uint32_t StepCheck = 0; ///< The step that decides completion, and where a replay starts.
    std::string CompleteType;
    uint32_t CompleteValue = 0;
    uint32_t AttScore = 0;
    uint32_t DefScore = 0;
    uint32_t RewardStar = 0;
    uint32_t RewardEXP = 0;
    uint32_t RewardGold = 0;
    uint32_t RewardGem = 0;
    uint32_t RewardType1 = 0;
    uint32_t RewardType2 = 0;
    uint32_t RewardAmount = 0;
    uint32_t ReplayRewardExp = 0;
    uint32_t ReplayRewardGold = 0;
    uint32_t ReplayRewardID = 0;
    uint32_t ReplayRewardOdds = 0;
    std::string RewardIcon;
    std::string BossIcon; ///< Empty: no boss.

    ENGINE_RECORD(MasterStorySpotInfo, ID, GroupID, Episode, Spot, LevelRequired, StepIDs, StepCount, StepCheck,
                  CompleteType, CompleteValue, AttScore, DefScore, RewardStar, RewardEXP, RewardGold, RewardGem,
                  RewardType1, RewardType2, RewardAmount, ReplayRewardExp, ReplayRewardGold, ReplayRewardID,
                  ReplayRewardOdds, RewardIcon, BossIcon)
};

/// A cut-scene, job, conversation, battle or tutorial within a spot.
struct MasterStoryStepInfo {
    /// Decided by the first id column that is set.
    DefsScenario::StepType StepType() const;
    Shared<MasterStoryCutSceneInfo> CutSceneInfo() const;

    uint32_t ID = 0;
    std::string Type;
    uint32_t CutSceneID = 0;
    uint32_t StoryJobID = 0;
    uint32_t StoryDialogueID = 0;
    uint32_t StoryMapPathGroupID = 0;
    uint32_t BossBattleID = 0;
    uint32_t AutoPlay = 0;

    ENGINE_RECORD(MasterStoryStepInfo, ID, Type, CutSceneID, StoryJobID, StoryDialogueID, StoryMapPathGroupID,
                  BossBattleID, AutoPlay)
};

/// One level of the box that story stars fill.
struct MasterStoryBoxInfo {
    uint32_t ID = 0;
    uint32_t Difficulty = 0;
    std::string BoxArt;
    uint32_t Star = 0; ///< The most stars of this level.
    uint32_t PoolID = 0;
    uint32_t Count = 0; ///< How many rewards are drawn.
    uint32_t PriceType = 0;
    uint32_t Price = 0;

    ENGINE_RECORD(MasterStoryBoxInfo, ID, Difficulty, BoxArt, Star, PoolID, Count, PriceType, Price)
};

/// One thing that a story box may hold.
struct MasterStoryBoxPoolInfo {
    uint32_t ID = 0;
    uint32_t PoolID = 0;
    uint32_t Odds = 0; ///< A weight within the pool.
    uint32_t RewardType1 = 0;
    uint32_t RewardType2 = 0;
    uint32_t RewardAmount = 0;
    std::string Desc;

    ENGINE_RECORD(MasterStoryBoxPoolInfo, ID, PoolID, Odds, RewardType1, RewardType2, RewardAmount, Desc)
};

struct MasterStoryCutSceneInfo {
    uint32_t ID = 0;
    std::string Prefab;

    ENGINE_RECORD(MasterStoryCutSceneInfo, ID, Prefab)
};

/// The style and timing of a line shown over a cut-scene.
struct MasterCutSceneDialogueInfo {
    std::string DialougeID; ///< Also the key of its text.
    uint32_t FontRed = 0;
    uint32_t FontGreen = 0;
    uint32_t FontBlue = 0;
    uint32_t FontSize = 0;
    uint32_t DialogueWidth = 0;
    uint32_t DialogueHeight = 0;
    std::string FontName;
    float FadeinTime = 0;
    float Duration = 0;
    float FadeOutTime = 0;

    ENGINE_RECORD(MasterCutSceneDialogueInfo, DialougeID, FontRed, FontGreen, FontBlue, FontSize, DialogueWidth,
                  DialogueHeight, FontName, FadeinTime, Duration, FadeOutTime)
};

/// One line of a conversation.
struct MasterDialogueData {
    bool isReverse() const { return IsReverse == "TRUE"; }
    /// Coordinates that the column leaves out are 0.
    Vec3 speakerPos() const;

    uint32_t ID = 0;
    uint32_t GroupID = 0;      ///< Shared by the lines of a conversation.
    std::string NameID;        ///< A text key.
    std::string DescriptionID; ///< A text key.
    std::string illustID_AssetBundleName;
    std::string illustID;
    std::string SpeakerPos; ///< As "x,y,z".
    std::string AudioID;
    std::string Balloon_AssetBundleName;
    std::string Balloon;
    std::string EnterType;
    std::string BallonTextureName_AssetBundleName;
    std::string BallonTextureName;
    std::string IsReverse;
    std::string BackgroundTextureName; ///< "NONE" or empty for none.

    ENGINE_RECORD(MasterDialogueData, ID, GroupID, NameID, DescriptionID, illustID_AssetBundleName, illustID,
                  SpeakerPos, AudioID, Balloon_AssetBundleName, Balloon, EnterType, BallonTextureName_AssetBundleName,
                  BallonTextureName, IsReverse, BackgroundTextureName)
};

struct MasterTutorialData {
    TutorialID eID() const { return static_cast<TutorialID>(ID); }
    TutorialID eNextID() const { return static_cast<TutorialID>(NextID); }
    bool isSkip() const { return Skip == "TRUE"; }
    bool IsForced() const { return Forced == "TRUE"; }

    uint32_t ID = 0;
    uint32_t NextID = 0; ///< 0 ends the chain.
    std::string PrefabName;
    std::string Skip;
    uint32_t Episode = 0;
    std::string Name;
    std::string Desc;
    std::string CutSceneIDs;
    std::string Forced;

    ENGINE_RECORD(MasterTutorialData, ID, NextID, PrefabName, Skip, Episode, Name, Desc, CutSceneIDs, Forced)
};

} // namespace MasterData
