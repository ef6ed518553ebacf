#pragma once

#include "core/prelude.h"

/// How far its object now stands from where it started.
class SpeedShow : public Component {
public:
    float speed = 0;

private:
    void OnFirstFrame() override { _oldPos = GetObject().Position(); }
    void OnFrame() override { speed = glm::distance(GetObject().Position(), _oldPos); }

    Vec3 _oldPos{};

    ENGINE_COMPONENT(SpeedShow, Component)
};
