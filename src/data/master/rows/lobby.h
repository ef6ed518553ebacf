#pragma once

#include "core/prelude.h"
#include "data/master/defs/defs_progress.h"

namespace MasterData {

/// One level of the player.
struct MasterUserLevelExp {
    uint32_t Level = 0;
    uint32_t NeedExp = 0;
    uint32_t TalentPoint = 0;

    ENGINE_RECORD(MasterUserLevelExp, Level, NeedExp, TalentPoint)
};

/// A hideout that the lobby can be set in.
struct MasterAgit {
    uint32_t ID = 0;
    uint32_t UnlockLeague = 0;
    std::string AgitSceneName;
    std::string LocalName;
    std::string AgitTexture_AssetBundleName;
    std::string AgitTexture_Rtexture;
    std::string AgitDesc; ///< A text key.

    ENGINE_RECORD(MasterAgit, ID, UnlockLeague, AgitSceneName, LocalName, AgitTexture_AssetBundleName,
                  AgitTexture_Rtexture, AgitDesc)
};

/// An achievement of the platform's game service.
struct MasterAchievement {
    DefsAchievementNamespace::AchievementType AchievementEnumType() const;
    const std::string& AchievementID() const { return Android; }
    /// With one target, `value1` must reach it. With two, `value1` names the subject and `value2` must reach the
    /// second.
    bool IsCleared(uint32_t value1, uint32_t value2) const;

    uint32_t ID = 0;
    std::string AchievementType; ///< Names a `DefsAchievementNamespace::AchievementType`.
    uint32_t Value1 = 0;
    uint32_t Value2 = 0;
    std::string iOS;
    std::string Android;

    ENGINE_RECORD(MasterAchievement, ID, AchievementType, Value1, Value2, iOS, Android)
};

struct MasterQuestFunc {
    ::QuestFunctionType QuestFunctionType() const;

    uint32_t ID = 0;
    std::string Func; ///< Names a `QuestFunctionType`.
    std::string Desc;

    ENGINE_RECORD(MasterQuestFunc, ID, Func, Desc)
};

/// A lock, notice or hint that introduces a feature. `MasterDataExtension` judges its conditions.
struct MasterContentsGuide {
    std::string Title() const;
    std::string Desc() const;
    std::string DetailDesc() const;

    uint32_t ID = 0;
    std::string ConditionType;
    uint32_t Value = 0;
    std::string CompleteType;
    uint32_t CompleteValue = 0;
    std::string GuideType; ///< Names a `DefsContentsGuide::GuideType`.
    std::string Icon_AssetBundleName;
    std::string IconName;
    std::string TitleID;      ///< A text key.
    std::string DescID;       ///< A text key.
    std::string DetailDescID; ///< A text key.

    ENGINE_RECORD(MasterContentsGuide, ID, ConditionType, Value, CompleteType, CompleteValue, GuideType,
                  Icon_AssetBundleName, IconName, TitleID, DescID, DetailDescID)
};

/// A banner that slides in when something is ready.
struct MasterSystemAlarm {
    uint32_t Type1 = 0;
    uint32_t Type2 = 0;
    std::string IconName;
    uint32_t Priority = 0; ///< Lowest first.
    uint32_t Duration = 0; ///< Seconds on screen.
    std::string Local_txt01;

    ENGINE_RECORD(MasterSystemAlarm, Type1, Type2, IconName, Priority, Duration, Local_txt01)
};

/// A reminder that the device shows while the game is closed.
struct MasterLocalPushMessage {
    uint32_t ID = 0;
    int32_t CategoryID = 0;
    uint32_t GroupID = 0; ///< The kind of reminder; one row of the group is drawn.
    std::string TitleID;  ///< A text key.
    std::string DescID;   ///< A text key.
    int32_t DelaySec = 0;

    ENGINE_RECORD(MasterLocalPushMessage, ID, CategoryID, GroupID, TitleID, DescID, DelaySec)
};

} // namespace MasterData
