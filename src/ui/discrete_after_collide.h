#pragma once

#include "core/prelude.h"

/// Lets a fast body fall with continuous collision detection and, once it has reached the floor, rest with the
/// cheaper discrete kind.
class DiscreteAfterCollide : public Component {
private:
    void OnContactEnter(const engine::Contact& contact) override;

    ENGINE_COMPONENT(DiscreteAfterCollide, Component)
};
