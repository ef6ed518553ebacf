#pragma once

#include "core/prelude.h"

// What the screens after a battle show.
namespace MasterData {

struct MasterGameResult {
    uint32_t ID = 0; ///< The battle type for friendly, story and sponsor battles; 1 for all others.
    std::string VictoryUI;
    std::string DefeatUI;
    std::string PrefabAssetBundleName;
    std::string VictoryTexture;
    std::string DefeatTexture;
    std::string TextureAssetBundleName;

    ENGINE_RECORD(MasterGameResult, ID, VictoryUI, DefeatUI, PrefabAssetBundleName, VictoryTexture, DefeatTexture,
                  TextureAssetBundleName)
};

/// A badge earned by how a battle was fought.
struct MasterPerformanceIcon {
    uint32_t ID = 0;
    std::string Name;        ///< A text key.
    std::string Description; ///< A text key.
    std::string Icon;
    std::string Icon_AssetBundleName;
    uint32_t Priority = 0;
    std::string Condition;
    std::string Explain;

    ENGINE_RECORD(MasterPerformanceIcon, ID, Name, Description, Icon, Icon_AssetBundleName, Priority, Condition,
                  Explain)
};

/// The reward for earning a number of badges.
struct MasterPerformanceGrade {
    uint32_t Grade = 0;
    uint32_t RequireFrom = 0;
    uint32_t RequireTo = 0;
    uint32_t RewardCount = 0;

    ENGINE_RECORD(MasterPerformanceGrade, Grade, RequireFrom, RequireTo, RewardCount)
};

/// A line that a beaten character says.
struct MasterDefeatDialogue {
    uint32_t ChraID_TCharacter_CharacterID = 0;
    std::string Desc; ///< A text key.
    std::string Voice_AssetBundleName;
    std::string VoiceResource;

    ENGINE_RECORD(MasterDefeatDialogue, ChraID_TCharacter_CharacterID, Desc, Voice_AssetBundleName, VoiceResource)
};

} // namespace MasterData
