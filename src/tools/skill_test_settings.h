#pragma once

#include "core/singleton.h"

/// Developer switches of a test scene. The battle flows read only the map override.
class SkillTestSettings : public Singleton<SkillTestSettings> {
public:
    /// Makes PvE joins and the AI battle's loading use `mapId`.
    bool useMapId = false;
    int32_t mapId = 100;

    ENGINE_COMPONENT(SkillTestSettings, Component, useMapId, mapId)
};
