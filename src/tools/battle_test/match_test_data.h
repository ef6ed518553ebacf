#pragma once

#include "core/prelude.h"
#include "data/master/rows/without_table.h"

/// One of the computer's crew members of a test match, set on a test scene's object and written into a match's AI
/// record.
class AITestData : public Component {
public:
    /// Writes the gun, the character and the nine figures into the record.
    void SetData(MasterData::AIData& ai) const;

    int32_t Gun_ID = 1;
    int32_t Character_ID = 5;
    double Health = 350.0;
    double Health_Regen = 35.0;
    double RegenMax_Ratio = 70.0;
    double Gun_Attack_Ratio = 1.0;
    double Accuracy = 0.75;
    double Aggressive = 0.55;
    double Aim_Speed = 0.75;
    double Coolness = 0.6;
    double Neutrality = 0.0;

    ENGINE_COMPONENT(AITestData, Component, Gun_ID, Character_ID, Health, Health_Regen, RegenMax_Ratio,
                     Gun_Attack_Ratio, Accuracy, Aggressive, Aim_Speed, Coolness, Neutrality)
};

/// The settings of a test match against the computer, set on a test scene's object, with its driver's and shooter's
/// AI beside it.
class MatchTestData : public Component {
public:
    /// Writes the eleven settings of the match into the record; its AI ids stay as they are.
    void SetData(MasterData::MatchData& md) const;

    std::string Game_Mode;
    int32_t Car_ID = 1;
    double CarHP = 1800.0;
    double Armor = 2.0;
    int32_t Mobility = 5;
    int32_t Throw_Count = 2;
    int32_t Potion_Count = 2;
    double Grenade_Attack_Ratio = 1.0;
    int32_t Back_Runner = -1;
    int32_t Shooter_Exist = 1;
    OptionalRef<AITestData> Driver_AI;
    OptionalRef<AITestData> Shooter_AI;
    std::string PathName = "Path3";

    ENGINE_COMPONENT(MatchTestData, Component, Game_Mode, Car_ID, CarHP, Armor, Mobility, Throw_Count, Potion_Count,
                     Grenade_Attack_Ratio, Back_Runner, Shooter_Exist, Driver_AI, Shooter_AI, PathName)
};
