#pragma once

#include "core/prelude.h"

// The numbers behind the attack and defence scores that the lobby shows.
namespace MasterData {

/// A named constant of the score formulas.
struct MasterAttDefScore {
    std::string Field;
    float Value = 0;

    ENGINE_RECORD(MasterAttDefScore, Field, Value)
};

/// The share that each source of bonuses adds to a score at one of its levels.
struct MasterAttDefScoreBuff {
    uint32_t Level = 0;
    float AddonRatio = 0;
    float FriendshipRatio = 0;
    float FamilyRatio = 0;
    float MemberRatio = 0;
    float AttTalentRatio = 0;
    float DefTalentRatio = 0;

    ENGINE_RECORD(MasterAttDefScoreBuff, Level, AddonRatio, FriendshipRatio, FamilyRatio, MemberRatio, AttTalentRatio,
                  DefTalentRatio)
};

/// A band of the ratio between two scores, and how hard such a battle is said to be.
struct MasterAttDefScoreDifficulty {
    uint32_t Difficulty = 0;
    float GreaterThanEqual = 0;
    float LessThan = 0;
    std::string Label; ///< A text key.

    ENGINE_RECORD(MasterAttDefScoreDifficulty, Difficulty, GreaterThanEqual, LessThan, Label)
};

struct MasterGunScoreInfo {
    uint32_t Rarity_TGunRarity_ID = 0;
    float RarityWeight = 0;
    float LevelWeight = 0;

    ENGINE_RECORD(MasterGunScoreInfo, Rarity_TGunRarity_ID, RarityWeight, LevelWeight)
};

struct MasterGunScoreLeagueScoreInfo {
    uint32_t UnlockLeague_TLeague_ID = 0;
    uint32_t UnlockLevel = 0;

    ENGINE_RECORD(MasterGunScoreLeagueScoreInfo, UnlockLeague_TLeague_ID, UnlockLevel)
};

} // namespace MasterData
