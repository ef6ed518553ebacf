#pragma once

#include "core/singleton.h"

/// The developer's switches that live battles read: a forced map, computer gunners that hold their fire, and a test
/// skill on every gun. With the defaults nothing changes; a template of this name can set them.
class DeveloperSkillTest : public Singleton<DeveloperSkillTest> {
public:
    /// The PvE and story joins, the table battle's join and the AI battle's loading take `mapId` as their map.
    bool useMapId = false;
    int32_t mapId = 100;
    /// Computer gunners pause so long between bursts that they practically never fire.
    bool stupidAI = false;
    /// Guns are prepared with the test skill instead of their own; a shooter's bullet gun gets it.
    bool TestSkill = false;
    uint32_t TestShooterSkillId = 2;
    /// Kept for the developer's notes; nothing reads them.
    std::string TestAIBattleNPCId = "1";
    std::vector<int32_t> userAIPoolIds;

    ENGINE_COMPONENT(DeveloperSkillTest, Component, useMapId, mapId, stupidAI, TestSkill, TestShooterSkillId,
                     TestAIBattleNPCId, userAIPoolIds)
};
