// The general nodes of the game's trees: a reversed sequence, constant answers, a variable writer, two random waits
// on real time, and the hit-point reader.

#include "battle/ai/bt_binder_shooter_ai.h"
#include "battle/ai/driver_ai.h"
#include "battle/ai/nodes/ai_node_support.h"
#include "battle/ai/shooter_ai.h"
#include "battle/units/health_system.h"
#include "battle/units/unit.h"
#include "core/timers.h"
#include "engine/base/random.h"

using engine::BehaviourAgent;
using engine::BehaviourExpression;
using engine::BehaviourResult;

namespace AINodes {

template <>
Ref<ShooterAI> AIOf<ShooterAI>(const Ref<Unit>& unit)
{
    return unit ? dynamic_cast<ShooterAI*>(unit->AI.Get()) : nullptr;
}

template <>
Ref<DriverAI> AIOf<DriverAI>(const Ref<Unit>& unit)
{
    return unit ? dynamic_cast<DriverAI*>(unit->AI.Get()) : nullptr;
}

BTBinder_ShooterAI* BinderOf(const Ref<ShooterAI>& ai)
{
    return ai ? &ai->behaviorTreeBinder : nullptr;
}

} // namespace AINodes

namespace {

constexpr char kTimeVar[] = "TimeVar";
constexpr char kHPRatio[] = "HPRatio";
constexpr char kStandWord[] = "stand";

/// Runs its children in order: a failing child makes it succeed, a running one makes it fail.
class ReverseSEQ : public engine::BehaviourDecision {
    void Start(BehaviourAgent& /*ai*/) override { _lastRunning = 0; }

    BehaviourResult Execute(BehaviourAgent& ai) override
    {
        for (; _lastRunning < static_cast<int>(ChildCount()); ++_lastRunning) {
            const BehaviourResult result = RunChild(_lastRunning, ai);
            if (result == BehaviourResult::FAILURE)
                return BehaviourResult::SUCCESS;
            if (result == BehaviourResult::RUNNING)
                return BehaviourResult::FAILURE;
        }
        return BehaviourResult::FAILURE;
    }

    int _lastRunning = 0;

    ENGINE_BEHAVIOUR_NODE(ReverseSEQ, BehaviourDecision);
};
ENGINE_REGISTER_NODE(ReverseSEQ);

class FalseAction : public engine::BehaviourNode {
    BehaviourResult Execute(BehaviourAgent& /*ai*/) override { return BehaviourResult::FAILURE; }

    ENGINE_BEHAVIOUR_NODE(FalseAction, BehaviourNode);
};
ENGINE_REGISTER_NODE(FalseAction);

/// Succeeds without testing anything.
class CheckVar : public engine::BehaviourNode {
    BehaviourResult Execute(BehaviourAgent& /*ai*/) override { return BehaviourResult::SUCCESS; }

    BehaviourExpression stateVar;

    ENGINE_BEHAVIOUR_NODE(CheckVar, BehaviourNode, stateVar);
};
ENGINE_REGISTER_NODE(CheckVar);

/// Writes "stand" into the variable it names.
class SetVar : public engine::BehaviourNode {
    BehaviourResult Execute(BehaviourAgent& ai) override
    {
        const std::string& name = stateVar.IsVariable() ? stateVar.VariableName() : stateVar.Text();
        if (!name.empty())
            ai.Memory().SetString(name, kStandWord);
        return BehaviourResult::SUCCESS;
    }

    BehaviourExpression stateVar;

    ENGINE_BEHAVIOUR_NODE(SetVar, BehaviourNode, stateVar);
};
ENGINE_REGISTER_NODE(SetVar);

/// A wait on real time that answers FAILURE while it runs and SUCCESS once when it is over.
class RealTimeWait {
public:
    bool IsWaiting() const { return startTimer; }

    void Begin(const Ref<engine::Object>& owner, float seconds)
    {
        timer.Off();
        timer.Init(seconds);
        timer.SetCallBack({owner, [this] {
                               timer.StopTimer();
                               startTimer = false;
                               result = BehaviourResult::SUCCESS;
                           }});
        timer.StartTimer();
        result = BehaviourResult::FAILURE;
        startTimer = true;
    }

    BehaviourResult Step()
    {
        timer.Update();
        if (result == BehaviourResult::FAILURE)
            return BehaviourResult::FAILURE;
        result = BehaviourResult::FAILURE;
        return BehaviourResult::SUCCESS;
    }

    ZANTO::zqGolbalTimer timer;
    BehaviourResult result = BehaviourResult::FAILURE;
    bool startTimer = false;
};

/// Fails until a random time between the two seconds of "TimeVar" has passed, then succeeds once.
class RandomTimer : public engine::BehaviourNode, public engine::Object {
    BehaviourResult Execute(BehaviourAgent& ai) override
    {
        if (!_wait.IsWaiting() && _wait.result == BehaviourResult::FAILURE) {
            const Vec2 range = ai.Memory().GetVector2(kTimeVar);
            _wait.Begin(this, engine::Random::Range(range.x, range.y));
        }
        return _wait.Step();
    }

    RealTimeWait _wait;

    ENGINE_BEHAVIOUR_NODE(RandomTimer, BehaviourNode);
};
ENGINE_REGISTER_NODE(RandomTimer);

/// The same with its bounds from two expressions, read once.
class RandomWait : public engine::BehaviourNode, public engine::Object {
    BehaviourResult Execute(BehaviourAgent& ai) override
    {
        if (!_init) {
            _init = true;
            if (waitMinTime.IsValid())
                waitMinSec = waitMinTime.Float(ai);
            if (waitMaxTime.IsValid())
                waitMaxSec = waitMaxTime.Float(ai);
        }
        if (_wait.result == BehaviourResult::FAILURE && !_wait.IsWaiting()) {
            waitRandomTime = engine::Random::Range(waitMinSec, waitMaxSec);
            _wait.Begin(this, waitRandomTime);
        }
        return _wait.Step();
    }

    bool _init = false;
    float waitMinSec = 0;
    float waitMaxSec = 0;
    float waitRandomTime = 0;
    RealTimeWait _wait;
    BehaviourExpression waitMinTime;
    BehaviourExpression waitMaxTime;

    ENGINE_BEHAVIOUR_NODE(RandomWait, BehaviourNode, waitMinTime, waitMaxTime);
};
ENGINE_REGISTER_NODE(RandomWait);

/// Writes the unit's hit-point ratio into "HPRatio".
class UnitUpdateHPAction : public engine::BehaviourNode, AINodes::BodyUnitNode<Unit> {
    BehaviourResult Execute(BehaviourAgent& ai) override
    {
        if (FindUnit(ai) && !health)
            health = myUnit->health;
        if (myUnit && health)
            ai.Memory().SetFloat(kHPRatio, health->GetCurrentHPRatio());
        return BehaviourResult::SUCCESS;
    }

    Ref<HealthSystem> health;

    ENGINE_BEHAVIOUR_NODE(UnitUpdateHPAction, BehaviourNode);
};
ENGINE_REGISTER_NODE(UnitUpdateHPAction);

} // namespace
