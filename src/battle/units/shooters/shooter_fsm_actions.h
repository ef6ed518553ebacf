#pragma once

#include "battle/units/shooters/shooter_state_commander.h"
#include "engine/graph/state_graph.h"

/// The state record of the commander whose object the graph variable holds; looked up once.
Shared<ShooterStateData> LookUpShooterStateData(const engine::StateGraph& graph, const std::string& variable);

/// What the shooter graphs' actions share: the state record of the commander whose object a graph variable holds.
class ShooterFsmActionBase : public engine::GraphAction {
public:
    /// The name of the graph's variable that holds the commander's object.
    std::string obj = "StateData";

protected:
    /// The record, looked up until it is found; empty while the graph leads to none. In line once found, as every
    /// change of a shooter's posture asks it.
    const Shared<ShooterStateData>& _Data()
    {
        if (!_data) [[unlikely]]
            _LookUp();
        return _data;
    }

    Shared<ShooterStateData> _data;

private:
    [[gnu::noinline]] void _LookUp();

    ENGINE_COMPONENT(ShooterFsmActionBase, engine::GraphAction, obj)
};

/// The cover's actions, with the graph's variables of the stance.
class ShooterStanceFsmAction : public ShooterFsmActionBase {
public:
    /// 0 fully down, 1 fully up.
    std::string hideToStandTransition = "HideToStandTransition";
    std::string toStand = "toStand";

protected:
    engine::GraphVariableHandle _up;

    ENGINE_COMPONENT(ShooterStanceFsmAction, ShooterFsmActionBase, hideToStandTransition, toStand)
};

/// Moves a shooter between cover and standing, a step every frame; ends with "OnCrouch" or "OnStand".
class BusyShooterFsmAction : public ShooterStanceFsmAction {
    void OnEnter() override;
    void OnUpdate() override;

    engine::GraphVariableHandle _transition;
    float _currentActionSpeed = 1;

    ENGINE_COMPONENT(BusyShooterFsmAction, ShooterStanceFsmAction)
};

/// Down in cover.
class CrouchShooterFsmAction : public ShooterStanceFsmAction {
    void OnEnter() override;
    void OnExit() override;

    ENGINE_COMPONENT(CrouchShooterFsmAction, ShooterStanceFsmAction)
};

/// Up and ready to fire.
class StandShooterFsmAction : public ShooterStanceFsmAction {
    void OnEnter() override;
    void OnUpdate() override;
    void OnExit() override;
    void _ShowStanceOnceTheGunIsIdle();

    bool _stanceShown = false;

    ENGINE_COMPONENT(StandShooterFsmAction, ShooterStanceFsmAction)
};

/// Records the state it stands for, as the sub graph's idling and skill states and the main graph's death do.
class MarkShooterStateFsmAction : public ShooterFsmActionBase {
public:
    /// IDLE, SKILL or DIE.
    int32_t state = 0;

private:
    void OnEnter() override;

    ENGINE_COMPONENT(MarkShooterStateFsmAction, ShooterFsmActionBase, state)
};

/// A scripted step's order to the main shooter of one side.
class CommandToShooter : public engine::GraphAction {
public:
    ZANTO::BATTLE_TEAM targetShooter = ZANTO::BATTLE_TEAM::NONE;
    CMD_SHOOTER command = CMD_SHOOTER::DETRIGGER;

private:
    void OnEnter() override;

    Ref<ShooterBase> _Shooter;

    ENGINE_COMPONENT(CommandToShooter, engine::GraphAction, targetShooter, command)
};
