#pragma once

#include "core/prelude.h"
#include "engine/anim/curve.h"
#include "engine/behaviour/behaviour_node.h"

class ShooterAI;
class ShooterBase;
class Unit;
namespace ZANTO {
class Player;
}

/// The inputs of a custom goal: how its own side is doing and how far the enemy is, each from 0 to 1.
struct PlayerAIData {
    float _MainShooterHP = 0;
    float _DriverHP = 0;
    float _CarHP = 0;
    /// The squared distance to the target over 400, at most 1.
    float _distanceToTarget = 0;
};

/// How strongly each input fills a custom goal: a curve per input, and a constant weight of time.
class CustomAIDataSet : public Component {
public:
    engine::Curve MainShooterHPWeight;
    engine::Curve DriverHPWeight;
    engine::Curve CarHPWeight;
    engine::Curve TargetDistanceWeight;
    float TimeValueWeight = 0;

    ENGINE_COMPONENT(CustomAIDataSet, Component, MainShooterHPWeight, DriverHPWeight, CarHPWeight, TargetDistanceWeight,
                     TimeValueWeight)
};

/// Tells a gunner's tree when it is time to act: a goal that fills at a rate set by the weights, ready at 1.
class CustomAI : public engine::Object {
public:
    static constexpr float magicTargetDistMax = 400;

    static std::shared_ptr<CustomAI> CreateCustomAI(const Ref<ShooterBase>& owner);

    void Init();
    bool IsReady() const { return _readyResult; }
    void Update(float dt);
    /// A new round with a new goal length.
    void ResetData();
    void _UpdateGoalValue(float dt, float totalValue);

    int id = 0;
    Ref<ZANTO::Player> OwnerPlayer;
    Ref<ShooterBase> OwnerShooter;
    PlayerAIData aiData;
    Ref<CustomAIDataSet> personalData;
    float nowGoalValue = 0;
    float targetGoalValue = 1;
    float randomRangeMax = 5;
    Ref<Unit> mainShooter;
    Ref<Unit> driver;
    Ref<Unit> car;
    bool _readyResult = false;
};

/// The custom goals of one gunner, one per goal check of its tree, stepped every physics step.
class CustomAIController : public Component {
public:
    std::shared_ptr<CustomAI> CreateCustomAI(const Ref<ShooterBase>& owner);
    /// None when there is no such id.
    std::shared_ptr<CustomAI> Get(int id) const;

    std::shared_ptr<CustomAI> selectedCustomAI;

private:
    void OnFixedStep() override;

    std::vector<std::shared_ptr<CustomAI>> AIDataSet;
    int _publishID = 0;

    ENGINE_COMPONENT(CustomAIController, Component)
};

/// Succeeds once its custom goal is reached. The variable name of `customAIDataName` names the goal's data template.
class CheckCustomAI : public engine::BehaviourNode {
    void Start(engine::BehaviourAgent& ai) override;
    engine::BehaviourResult Execute(engine::BehaviourAgent& ai) override;
    void _Setup(engine::BehaviourAgent& ai);

    bool _init = false;
    Ref<ShooterBase> _shooterBase;
    Ref<ShooterAI> _myAI;
    std::shared_ptr<CustomAI> _customAI;
    std::string _customAIDataName;
    engine::BehaviourExpression customAIDataName;

    ENGINE_BEHAVIOUR_NODE(CheckCustomAI, BehaviourNode, customAIDataName);
};

/// Starts the last checked goal again with a new length.
class ResetCustomAI : public engine::BehaviourNode {
    engine::BehaviourResult Execute(engine::BehaviourAgent& ai) override;

    bool _init = false;
    Ref<ShooterBase> _shooterBase;
    Ref<ShooterAI> _myAI;
    std::shared_ptr<CustomAI> _customAI;

    ENGINE_BEHAVIOUR_NODE(ResetCustomAI, BehaviourNode);
};
