/*
 * Builds the state component that fits a unit's kind and chooses its first state. Create hangs a
 * new object under the owner and records that owner, which InitState later casts to the concrete
 * class before entering CROUCH for shooters or IDLE for cars. The state routines all hand back the
 * same one-frame wait.
 */
#include "battle/units/unit_state.h"

#include "battle/units/cars/unit_car.h"
#include "battle/units/shooters/shooter.h"

ENGINE_REGISTER(UnitState)
ENGINE_REGISTER(UnitShooterState, CROUCH_State, STAND_State, DIE_State, SKILL_State, BUSY_State, ALL_State)
ENGINE_REGISTER(UnitCarState, IDLE_State, DIE_State, SKILL_State, BUSY_State, ALL_State)

namespace {
// The state methods are plain functions that return this coroutine, so one body serves them all.
Routine OneFrame()
{
    co_await engine::NextFrame();
}
} // namespace

Ref<UnitState> UnitState::Create(const Ref<Unit>& owner, BATTLE_OBJECT_TYPE type)
{
    Ref<UnitState> state;
    switch (type) {
    case BATTLE_OBJECT_TYPE::SHOOTER:
    case BATTLE_OBJECT_TYPE::DRIVER: state = SceneObject::Create("state")->AddComponent<UnitShooterState>(); break;
    case BATTLE_OBJECT_TYPE::CAR:
    case BATTLE_OBJECT_TYPE::GOLDTRUCK: state = SceneObject::Create("state")->AddComponent<UnitCarState>(); break;
    // Returns before an object is made, so an unsupported kind leaves no stray "state" object
    // behind.
    default: Debug::LogError("Cant create player state!!"); return {};
    }
    state->Owner = owner;
    // Without an owner the state is still returned, but its object stays unparented.
    if (owner)
        state->GetObject().SetParent(Ref<SceneObject>{owner->GetObject()}, SceneObject::Keep::LocalPlacement);
    return state;
}

void UnitShooterState::InitState()
{
    // The typed owner is set before the first state is entered, so a state routine could already
    // use it.
    OwnerShooter = Owner.As<Shooter>();
    NextState(STATE_UNIT::CROUCH);
}

void UnitCarState::InitState()
{
    OwnerUnit = Owner.As<UnitCar>();
    NextState(STATE_UNIT::IDLE);
}

// The states have no behaviour of their own yet.
Routine UnitShooterState::CROUCH_State()
{
    return OneFrame();
}
Routine UnitShooterState::STAND_State()
{
    return OneFrame();
}
Routine UnitShooterState::DIE_State()
{
    return OneFrame();
}
Routine UnitShooterState::SKILL_State()
{
    return OneFrame();
}
Routine UnitShooterState::BUSY_State()
{
    return OneFrame();
}
Routine UnitShooterState::ALL_State()
{
    return OneFrame();
}
Routine UnitCarState::IDLE_State()
{
    return OneFrame();
}
Routine UnitCarState::DIE_State()
{
    return OneFrame();
}
Routine UnitCarState::SKILL_State()
{
    return OneFrame();
}
Routine UnitCarState::BUSY_State()
{
    return OneFrame();
}
Routine UnitCarState::ALL_State()
{
    return OneFrame();
}
