#pragma once

#include "core/singleton.h"

/// The developer's skill-test options. Its panel sets them; the battle only reads them.
class DevSkillTest : public Singleton<DevSkillTest> {
public:
    /// Computer gunners pause so long between bursts that they practically never fire.
    bool stupidAI = false;

    ENGINE_COMPONENT(DevSkillTest, Component, stupidAI)
};
