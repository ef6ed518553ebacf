#pragma once

#include "engine/anim/animator.h"

/// On the driver's idle states: keep the animator's "IsStand" in step with them. While the sitting idle plays the
/// driver is not up; once the standing idle is left it is.
class DriverIdleExitBehaviour : public engine::StateBehaviour {
protected:
    void OnStateUpdate(engine::Animator& animator, const std::string& state, int layer) override;

    ENGINE_COMPONENT(DriverIdleExitBehaviour, engine::StateBehaviour)
};

class DriverIdleStartBehaviour : public engine::StateBehaviour {
protected:
    void OnStateExit(engine::Animator& animator, const std::string& state, int layer) override;

    ENGINE_COMPONENT(DriverIdleStartBehaviour, engine::StateBehaviour)
};
