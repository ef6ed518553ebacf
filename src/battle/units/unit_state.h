#pragma once

#include "battle/units/battle_object.h"
#include "core/state_base.h"

class Shooter;
class Unit;
class UnitCar;

ENGINE_ENUM(STATE_UNIT, DISABLE, CROUCH, STAND, IDLE, DIE, SKILL, BUSY, ALL);

/// A small state component for a unit, one routine per state. Nothing drives units by it yet: shooters follow their
/// commander's graphs and cars their own state. Every routine waits a frame and ends.
class UnitState : public StateBase<STATE_UNIT> {
public:
    /// A shooter's or a car's state under a new child "state" of the owner; none for other kinds.
    static Ref<UnitState> Create(const Ref<Unit>& owner, BATTLE_OBJECT_TYPE type);

    void InitState() override { NextState(STATE_UNIT::DISABLE); }

    Ref<Unit> Owner;

    ENGINE_COMPONENT(UnitState, StateBase<STATE_UNIT>)
};

class UnitShooterState : public UnitState {
public:
    void InitState() override;

    /// None for a driver.
    Ref<Shooter> OwnerShooter;

private:
    Routine CROUCH_State();
    Routine STAND_State();
    Routine DIE_State();
    Routine SKILL_State();
    Routine BUSY_State();
    Routine ALL_State();

    ENGINE_COMPONENT(UnitShooterState, UnitState)
};

class UnitCarState : public UnitState {
public:
    void InitState() override;

    Ref<UnitCar> OwnerUnit;

private:
    Routine IDLE_State();
    Routine DIE_State();
    Routine SKILL_State();
    Routine BUSY_State();
    Routine ALL_State();

    ENGINE_COMPONENT(UnitCarState, UnitState)
};
