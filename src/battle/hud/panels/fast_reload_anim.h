#pragma once

#include "core/prelude.h"

namespace engine {
class Sprite;
class TweenPosition;
} // namespace engine

/// The fast-reload dial: a zone on the ring sized by the reload time, and a flourish where the reload stopped.
class FastReloadAnim : public Component {
public:
    void SetSuccessZone(float totalReloadingTime);
    /// `angle` in radians, where the needle stopped.
    void Success(float angle);
    void Fail();

    /// Seconds of reload that the success zone stands for.
    static constexpr float kSuccessSeconds = 0.1645f;

    Ref<engine::TweenPosition> successAnim;
    Ref<engine::TweenPosition> failAnim;
    Ref<engine::Sprite> successZone;

private:
    void OnCreate() override;

    float successMove = 0;

    ENGINE_COMPONENT(FastReloadAnim, Component, successAnim, failAnim, successZone)
};
