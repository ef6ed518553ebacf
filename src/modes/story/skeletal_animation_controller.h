#pragma once

#include "core/prelude.h"

namespace engine {
class Animator;
}

/// Plays a sequence of sprite animation on its object, in real time: the count-downs and victory dances, which go on
/// while the battle stands still.
class SkeletalAnimationController : public Component {
public:
    /// Makes its animator ignore the time scale and stand at the start of the sequence.
    void Init();
    /// Shows the object and plays the sequence from its start.
    void Play();

    OptionalRef<engine::Animator> animator;

    ENGINE_COMPONENT(SkeletalAnimationController, Component, animator)
};
