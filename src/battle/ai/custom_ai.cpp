/*
 * Lets a gunner's behaviour tree wait for a goal that fills faster or slower with the state of the
 * battle. Each CheckCustomAI node has the controller on its gunner's AI create a goal, and gives
 * that goal a weight set loaded by name. The controller advances its goals at the physics step,
 * while the tree only reads whether one is ready. CheckCustomAI also leaves its goal in
 * selectedCustomAI, which is how ResetCustomAI knows which one to start again.
 */
#include "battle/ai/custom_ai.h"

#include "battle/ai/ai_units.h"
#include "battle/ai/shooter_ai.h"
#include "battle/roster/player.h"
#include "battle/units/cars/zanto_car.h"
#include "battle/units/health_system.h"
#include "battle/units/shooters/shooter_base.h"
#include "core/debug.h"
#include "data/assets/resource_manager.h"
#include "engine/base/random.h"
#include "engine/scene/time.h"

ENGINE_REGISTER(CustomAIDataSet)
ENGINE_REGISTER(CustomAIController)
ENGINE_REGISTER_NODE(CheckCustomAI);
ENGINE_REGISTER_NODE(ResetCustomAI);

using engine::BehaviourResult;

namespace {

// A missing unit or health system counts as 0, the same as a unit with no health left.
float HpRatio(const Ref<Unit>& unit)
{
    return unit && unit->health ? unit->health->GetCurrentHPRatio() : 0;
}

Ref<ShooterAI> ShooterAIOf(const Ref<ShooterBase>& shooter)
{
    return shooter ? dynamic_cast<ShooterAI*>(shooter->AI.Get()) : nullptr;
}

} // namespace

// CustomAI

std::shared_ptr<CustomAI> CustomAI::CreateCustomAI(const Ref<ShooterBase>& owner)
{
    auto custom = std::make_shared<CustomAI>();
    custom->OwnerShooter = owner;
    custom->Init();
    return custom;
}

// The player and its units are looked up just this once, when the goal is created; Update does not
// search for them again.
void CustomAI::Init()
{
    OwnerPlayer = OwnerShooter ? OwnerShooter->player() : nullptr;
    if (!OwnerPlayer)
        return;
    mainShooter = OwnerPlayer->GetMainShooter();
    driver = AIUnits::MainDriverOf(*OwnerPlayer);
    car = OwnerPlayer->GetCar();
}

// A ready goal stands still until ResetData, and one without weights never fills. The inputs are
// refreshed only when there is a player; without one the weights are still applied to the values
// already stored.
void CustomAI::Update(float dt)
{
    if (_readyResult || !personalData)
        return;
    if (OwnerPlayer) {
        aiData._MainShooterHP = HpRatio(mainShooter);
        aiData._DriverHP = HpRatio(driver);
        aiData._CarHP = HpRatio(car);
        const Ref<UnitAI> ai = OwnerShooter ? OwnerShooter->AI : nullptr;
        const float distance = ai && ai->sensor ? ai->sensor->targetDistanceSqrMagnitude : 0;
        // The sensor's distance is squared, so the scale is not linear: a target 10 units away
        // gives 100 / 400 = 0.25, and from 20 units on the value stays at 1.
        aiData._distanceToTarget = std::min(distance / magicTargetDistMax, 1.0f);
    }
    const CustomAIDataSet& weights = *personalData;
    const float total = weights.MainShooterHPWeight.Evaluate(aiData._MainShooterHP) +
                        weights.DriverHPWeight.Evaluate(aiData._DriverHP) +
                        weights.CarHPWeight.Evaluate(aiData._CarHP) +
                        weights.TargetDistanceWeight.Evaluate(aiData._distanceToTarget) + weights.TimeValueWeight;
    _UpdateGoalValue(dt, total);
}

// The summed weights are the speed and targetGoalValue is the length. A total of 2 against a
// length of 4 adds 0.5 per second, so the goal is ready after two seconds.
void CustomAI::_UpdateGoalValue(float dt, float totalValue)
{
    nowGoalValue += totalValue * dt / targetGoalValue;
    if (nowGoalValue >= 1) {
        nowGoalValue = 1;
        _readyResult = true;
    }
}

void CustomAI::ResetData()
{
    // The lower bound of 0.1 keeps the divisor in _UpdateGoalValue above zero. Before the first
    // reset the length is its initial 1.
    targetGoalValue = engine::Random::Range(0.1f, randomRangeMax);
    _readyResult = false;
    nowGoalValue = 0;
}

// CustomAIController

std::shared_ptr<CustomAI> CustomAIController::CreateCustomAI(const Ref<ShooterBase>& owner)
{
    std::shared_ptr<CustomAI> custom = CustomAI::CreateCustomAI(owner);
    // Ids start at 0 and rise with each goal added to the list, so an id is also its index there,
    // which Get relies on.
    custom->id = _publishID++;
    AIDataSet.push_back(custom);
    return custom;
}

std::shared_ptr<CustomAI> CustomAIController::Get(int id) const
{
    return id >= 0 && static_cast<size_t>(id) < AIDataSet.size() ? AIDataSet[id] : nullptr;
}

void CustomAIController::OnFixedStep()
{
    const float step = engine::Time::FixedDelta();
    // Walks a copy of the list, so adding a goal during the loop cannot invalidate the iteration.
    for (const std::shared_ptr<CustomAI>& custom : std::vector{AIDataSet})
        custom->Update(step);
}

// CheckCustomAI

void CheckCustomAI::Start(engine::BehaviourAgent& ai)
{
    if (!_init)
        _Setup(ai);
}

void CheckCustomAI::_Setup(engine::BehaviourAgent& ai)
{
    // Set before the work, so a setup that fails is not tried again on later runs of the node.
    _init = true;
    _shooterBase = ai.Body() ? ai.Body()->GetComponent<ShooterBase>() : nullptr;
    _myAI = ShooterAIOf(_shooterBase);
    if (_myAI && !_customAI && _myAI->customAIController)
        _customAI = _myAI->customAIController->CreateCustomAI(_shooterBase);
    if (!customAIDataName.IsValid())
        return;
    _customAIDataName = customAIDataName.VariableName();
    const Ref<SceneObject> original = ResourceManager::Instance()->LoadAssetFromAssetBundle<SceneObject>(
        "battle_ai", _customAIDataName, LoadedAssetType::InGameAsset);
    // The template is instantiated under the gunner's AI object, so each node's goal has weights
    // of its own.
    const Ref<CustomAIDataSet> data =
        original && _myAI ? engine::Instantiate(original, _myAI->GetObject())->GetComponent<CustomAIDataSet>()
                          : nullptr;
    // The goal has been created by now but stays without weights, so it never becomes ready and
    // the node keeps failing.
    if (!data) {
        ZantoDebug::Debug::LogError("<Error> : Cant find CustomAIData. / CheckCustomAI");
        return;
    }
    if (_customAI)
        _customAI->personalData = data;
}

BehaviourResult CheckCustomAI::Execute(engine::BehaviourAgent& ai)
{
    if (!_init)
        _Setup(ai);
    if (!_myAI || !_myAI->customAIController || !_customAI)
        return BehaviourResult::FAILURE;
    // Stored before the readiness is known, so the last goal checked is the selected one even when
    // its check fails.
    _myAI->customAIController->selectedCustomAI = _customAI;
    return _customAI->IsReady() ? BehaviourResult::SUCCESS : BehaviourResult::FAILURE;
}

// ResetCustomAI

BehaviourResult ResetCustomAI::Execute(engine::BehaviourAgent& ai)
{
    if (!_init) {
        _init = true;
        _shooterBase = ai.Body() ? ai.Body()->GetComponent<ShooterBase>() : nullptr;
        _myAI = ShooterAIOf(_shooterBase);
    }
    // Read anew on every run, unlike the cached components, because each CheckCustomAI may have
    // selected another goal since.
    _customAI = _myAI && _myAI->customAIController ? _myAI->customAIController->selectedCustomAI : nullptr;
    if (!_customAI)
        return BehaviourResult::FAILURE;
    _customAI->ResetData();
    return BehaviourResult::SUCCESS;
}
