#pragma once

#include "battle/guns/command/state_base.h"

/// The states of a car. Nothing compares them: a battle car keeps its damage as a level of its own.
class CAR_STATE : public STATE_BASE {
public:
    using STATE_BASE::STATE_BASE;

    static const CAR_STATE IDLE, DAMAGE_01, DAMAGE_02, DAMAGE_03;
    /// In the order made.
    static const std::vector<const CAR_STATE*>& states();
    /// The first state with that value, or none.
    static const CAR_STATE* FromInt(int32_t value) { return FirstStateOf(states(), value); }
};
