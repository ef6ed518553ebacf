#pragma once

#include "battle/units/shooters/shooter_state_commander.h"
#include "engine/graph/state_graph.h"

/// The state record of the commander whose object the graph variable holds; looked up once.
Shared<ShooterStateData> LookUpShooterStateData(const engine::StateGraph& graph, const std::string& variable);

/// Moves a shooter between cover and standing, a step every frame; ends with "OnCrouch" or "OnStand".
class BusyShooterFsmAction : public engine::GraphAction {
public:
    // The names of the graph's variables that the action works on.
    /// Holds the commander's object.
    std::string obj = "StateData";
    /// 0 fully down, 1 fully up.
    std::string hideToStandTransition = "HideToStandTransition";
    std::string toStand = "toStand";

private:
    void OnEnter() override;
    void OnUpdate() override;

    Shared<ShooterStateData> _data;
    engine::GraphVariableHandle _transition, _up;
    float _currentActionSpeed = 1;

    ENGINE_COMPONENT(BusyShooterFsmAction, engine::GraphAction, obj, hideToStandTransition, toStand)
};

/// Down in cover.
class CrouchShooterFsmAction : public engine::GraphAction {
public:
    std::string obj = "StateData";
    std::string hideToStandTransition = "HideToStandTransition";
    std::string toStand = "toStand";

private:
    void OnEnter() override;
    void OnExit() override;

    Shared<ShooterStateData> _data;
    engine::GraphVariableHandle _up;

    ENGINE_COMPONENT(CrouchShooterFsmAction, engine::GraphAction, obj, hideToStandTransition, toStand)
};

/// Up and ready to fire.
class StandShooterFsmAction : public engine::GraphAction {
public:
    std::string obj = "StateData";
    std::string hideToStandTransition = "HideToStandTransition";
    std::string toStand = "toStand";

private:
    void OnEnter() override;
    void OnUpdate() override;
    void OnExit() override;
    void _ShowStanceOnceTheGunIsIdle();

    Shared<ShooterStateData> _data;
    engine::GraphVariableHandle _up;
    bool _stanceShown = false;

    ENGINE_COMPONENT(StandShooterFsmAction, engine::GraphAction, obj, hideToStandTransition, toStand)
};

/// Records the state it stands for, as the sub graph's idling and skill states and the main graph's death do.
class MarkShooterStateFsmAction : public engine::GraphAction {
public:
    std::string obj = "StateData";
    /// IDLE, SKILL or DIE.
    int32_t state = 0;

private:
    void OnEnter() override;

    Shared<ShooterStateData> _data;

    ENGINE_COMPONENT(MarkShooterStateFsmAction, engine::GraphAction, obj, state)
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
