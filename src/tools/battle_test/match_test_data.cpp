/*
 * Copies the figures set on a test scene's object into the battle's AI and match records, one way
 * and field by field. Fields of a record that are not assigned here keep what they held before.
 */
#include "tools/battle_test/match_test_data.h"

ENGINE_REGISTER(AITestData)
ENGINE_REGISTER(MatchTestData)

void AITestData::SetData(MasterData::AIData& ai) const
{
    ai.Gun_ID = Gun_ID;
    ai.Character_ID = Character_ID;
    ai.Health = Health;
    ai.Health_Regen = Health_Regen;
    ai.RegenMax_Ratio = RegenMax_Ratio;
    ai.Gun_Attack_Ratio = Gun_Attack_Ratio;
    ai.Accuracy = Accuracy;
    ai.Aggressive = Aggressive;
    ai.Aim_Speed = Aim_Speed;
    ai.Coolness = Coolness;
    ai.Neutrality = Neutrality;
}

// Driver_AI and Shooter_AI are not followed here: a crew member's figures reach a record only
// through its own SetData.
void MatchTestData::SetData(MasterData::MatchData& md) const
{
    md.Game_Mode = Game_Mode;
    md.Car_ID = Car_ID;
    md.CarHP = CarHP;
    md.Armor = Armor;
    md.Mobility = Mobility;
    md.Throw_Count = Throw_Count;
    md.Potion_Count = Potion_Count;
    md.Grenade_Attack_Ratio = Grenade_Attack_Ratio;
    md.Back_Runner = Back_Runner;
    md.Shooter_Exist = Shooter_Exist;
    md.PathName = PathName;
}
