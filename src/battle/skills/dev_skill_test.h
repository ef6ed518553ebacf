#pragma once

#include "core/singleton.h"

/// The developer's skill-test options. Its panel sets them; the battle only reads them.
class DevSkillTest : public Singleton<DevSkillTest> {
public:
    /// Computer gunners pause so long between bursts that they practically never fire.
    bool stupidAI = false;

    ENGINE_COMPONENT(DevSkillTest, Component, stupidAI)
};

/// The developer's switches for trying one skill on every gun.
class SkillTestOptions : public Singleton<SkillTestOptions> {
public:
    /// Guns are prepared with the test skill instead of their own.
    bool TestSkill = false;
    uint32_t TestShooterSkillId = 0;

    ENGINE_COMPONENT(SkillTestOptions, Component, TestSkill, TestShooterSkillId)
};
