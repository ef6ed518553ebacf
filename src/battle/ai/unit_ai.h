#pragma once

#include "battle/ai/unit_ai_types.h"
#include "core/timers.h"

#include <memory>

class AIBase;
class HealthSystem;
class Unit;
class UnitAI;
namespace engine {
class BehaviourRig;
}
namespace ZANTO {
class Player;
}

/// The blackboard: values between 0 and 1, kept there by UnitAI's two writers.
struct UnitAIData : engine::Object {
    float danger = 0;
    float aggro = 0;
};

/// The personality.
struct UnitAIPersonalData : engine::Object {
    float sensitivity = 0.5f;
};

class AISensor : public engine::Object {
public:
    explicit AISensor(const Ref<AIBase>& owner) : Owner{owner} {}
    ~AISensor() override = default;

    void SetOwner(const Ref<AIBase>& owner) { Owner = owner; }
    virtual void Init() {}
    virtual void Update(float dt) {}

    Ref<AIBase> Owner;
};

/// The enemy units an AI knows of, in the order they came, and its current target.
class UnitAISensor : public AISensor {
public:
    explicit UnitAISensor(const Ref<AIBase>& owner);

    void Update(float dt) override;
    /// The current target, else a random listed one.
    Ref<Unit> GetTarget();
    Ref<Unit> GetRandomTarget();
    void RemakeTargets();
    /// Restarts the list from the player's units, with `unit` as the target.
    void ResetPlayerTarget(const Ref<ZANTO::Player>& player, const Ref<Unit>& unit);
    /// With `exceptMyTeam`, a unit of the owner's own team is ignored.
    void InsertTarget(const Ref<Unit>& unit, bool exceptMyTeam);
    void RemoveTarget(const Ref<Unit>& unit);
    /// The first listed gunner, else a random unit.
    Ref<Unit> GetShooterTarget();
    Ref<Unit> GetAggroTarget();
    void ReserveUpdateTargets() { needTargetUpdate = true; }

    Ref<UnitAI> OwnerUnitAI;
    std::vector<Ref<Unit>> targets;
    Ref<Unit> target;
    bool needTargetUpdate = false;
    float targetDistanceSqrMagnitude = 0;

protected:
    virtual void _UpdateTarget() {}
    void _SetTarget(const Ref<Unit>& unit) { target = unit; }
    void _SortAggroTarget(bool select);
    /// The last standing gunner of the list, else the last unit that is not one.
    void _SelectTarget_Temp();
};

/// Aims a unit. The AI calls it every physics step.
class AITargetter : public engine::Object {
public:
    ~AITargetter() override = default;

    virtual void Init(const Ref<Unit>& unit);
    virtual void UpdateAim(bool immediately) {}

    const Ref<SceneObject>& GetTargetTransform() const { return targetTransform; }
    Vec3 GetNowAimDirection() const { return nowAimDirection; }
    Vec3 GetTargetAimDirection() const { return targetAimDirection; }

    Ref<Unit> myUnit;
    Ref<UnitAI> myAI;
    Ref<SceneObject> targetTransform;
    Vec3 targetAimDirection{1, 1, 1};
    Vec3 nowAimDirection{1, 1, 1};
    Vec3 aimDirectionVelocity{};
};

/// Every AI: the behaviour-tree rig of its own object, whose body is the unit's object.
class AIBase : public Component {
public:
    virtual void Init() {}
    virtual void Ready() {}
    virtual void BroadcastEvent(ZANTO::AI_EVENT_TYPE type, float value) {}
    virtual void ReceiveEvent(ZANTO::AI_EVENT_TYPE type, float value) {}
    virtual void UpdataBTreeBinder() {}
    /// Switches only the rig: the AI's own frame and physics work goes on.
    void Enable(bool enable);

    Ref<engine::BehaviourRig> AIObj;

protected:
    ENGINE_COMPONENT(AIBase, Component)
};

/// The AI of one unit: a target list, a blackboard refreshed on a 0.1 s tick and by the unit's events, and a targetter.
class UnitAI : public AIBase {
public:
    static constexpr float tickDeltaTime = 0.1f;

    /// A copy of the template of the type's name (or, for NONE, of the given name) from the AI bundle, with the
    /// type's AI class added and its rig switched off. None, after an assertion, for an unknown type or template.
    static Ref<AIBase> CreateAI(int AITypeNum, const std::string& BehaviourTreeTemplate);

    virtual void SetOwner(const Ref<Unit>& owner);
    void Init() override;
    void Ready() override;
    void BroadcastEvent(ZANTO::AI_EVENT_TYPE type, float value) override;
    virtual void AddEvent(ZANTO::AI_EVENT_TYPE type, float amount) {}

    /// `data` += `value`, clamped to [0, 1].
    static void _AddData(float& data, float value);
    static void _SetData(float& data, float value);

    std::shared_ptr<UnitAISensor> sensor;
    std::shared_ptr<UnitAIData> AIData;
    std::shared_ptr<UnitAIPersonalData> AIPersonalData;
    std::unique_ptr<ZANTO::zqTicker> callbackTimer;
    Ref<Unit> OwnerUnit;
    OptionalRef<HealthSystem> ownerHealth;
    std::shared_ptr<AITargetter> targetter;

protected:
    void OnFrame() override;
    void OnFixedStep() override;

    virtual void _UpdateTickAIData() { _UpdateAggro(); }
    void _UpdateAggro();

    ENGINE_COMPONENT(UnitAI, AIBase)
};
