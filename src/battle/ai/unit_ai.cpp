/*
 * Builds a unit's AI from a bundled template and maintains what it decides from: a list of enemy
 * units, a current target and an aggro value. CreateAI supplies the rig that Init reads the unit's
 * health through; Init leaves the ticker stopped and Ready starts it. The behaviour tree takes no
 * step until the rig is enabled as well. Changes to the list raise a flag, and the sensor's next
 * update answers it by refreshing the target.
 */
#include "battle/ai/unit_ai.h"

#include "battle/ai/ai_units.h"
#include "battle/ai/driver_ai.h"
#include "battle/ai/shooter_ai.h"
#include "battle/roster/battle_player_manager.h"
#include "battle/roster/player.h"
#include "battle/units/health_system.h"
#include "battle/units/unit.h"
#include "core/plugin_util.h"
#include "data/assets/resource_manager.h"
#include "engine/base/random.h"
#include "engine/behaviour/behaviour_tree.h"
#include "engine/scene/time.h"

#include <algorithm>

ENGINE_REGISTER(AIBase)
ENGINE_REGISTER(UnitAI)

namespace {

constexpr char kAIBundle[] = "battle_ai";
constexpr char kCannotCreate[] = "Cant Create Unit AI!!!!!!";

int32_t IdOf(const Unit& unit)
{
    return unit.unitBaseInfo ? unit.unitBaseInfo->nUnitId : 0;
}

} // namespace

// AIBase

void AIBase::Enable(bool enable)
{
    if (AIObj)
        AIObj->Enable(enable);
}

// UnitAI

Ref<AIBase> UnitAI::CreateAI(int AITypeNum, const std::string& BehaviourTreeTemplate)
{
    using ZANTO::UNIT_AI_TYPE;
    if (AITypeNum < 0 || AITypeNum >= static_cast<int>(UNIT_AI_TYPE::MAX_COUNT)) {
        PluginUtil::Assert(false, kCannotCreate);
        return nullptr;
    }
    const auto type = static_cast<UNIT_AI_TYPE>(AITypeNum);
    // NONE loads the template the caller names. The others go by the enumerator's own name, so 4
    // loads DRIVER_AI_NORMAL, and renaming an enumerator breaks its lookup.
    const std::string name = type == UNIT_AI_TYPE::NONE ? BehaviourTreeTemplate : std::string{EnumName(type)};
    const Ref<SceneObject> original = ResourceManager::Instance()->LoadAssetFromAssetBundle<SceneObject>(
        kAIBundle, name, LoadedAssetType::InGameAsset);
    if (!original) {
        PluginUtil::Assert(false, kCannotCreate);
        return nullptr;
    }
    const Ref<SceneObject> copy = engine::Instantiate(original);
    Ref<AIBase> ai;
    switch (type) {
    case UNIT_AI_TYPE::EMPTY_AI: ai = copy->AddComponent<EmptyAI>(); break;
    case UNIT_AI_TYPE::DRIVER_AI_NORMAL:
    case UNIT_AI_TYPE::DRIVER_USER_AI_NORMAL: ai = copy->AddComponent<DriverAI>(); break;
    case UNIT_AI_TYPE::CAR_AI_NORMAL: ai = copy->AddComponent<CarAI>(); break;
    default: ai = copy->AddComponent<ShooterAI>(); break;
    }
    ai->AIObj = copy->GetComponent<engine::BehaviourRig>();
    ai->Enable(false);
    return ai;
}

void UnitAI::SetOwner(const Ref<Unit>& owner)
{
    if (owner)
        OwnerUnit = owner;
}

void UnitAI::Init()
{
    // Parts already present are kept, so a subclass can put in its own before calling this.
    if (!AIData)
        AIData = std::make_shared<UnitAIData>();
    if (!AIPersonalData)
        AIPersonalData = std::make_shared<UnitAIPersonalData>();
    if (!sensor)
        sensor = std::make_shared<UnitAISensor>(this);
    if (!callbackTimer)
        callbackTimer = std::make_unique<ZANTO::zqTicker>();
    callbackTimer->Init(tickDeltaTime);
    callbackTimer->SetCallBack({this, [this] { _UpdateTickAIData(); }});
    callbackTimer->StopTimer();
    // The body is reached through the rig, so AIObj has to be set first. Without health,
    // _UpdateAggro leaves the value alone.
    const Ref<SceneObject> body = AIObj ? AIObj->Body() : nullptr;
    ownerHealth = body ? body->GetComponent<HealthSystem>() : nullptr;
}

void UnitAI::Ready()
{
    if (sensor)
        sensor->Init();
    if (callbackTimer)
        callbackTimer->StartTimer();
}

void UnitAI::OnFrame()
{
    const float dt = engine::Time::Delta();
    if (sensor)
        sensor->Update(dt);
    if (callbackTimer)
        callbackTimer->Update(dt);
    // The tree thinks once a frame, after the AI's own step, on game time.
    if (AIObj && AIObj->IsStepping())
        AIObj->Step(dt);
}

void UnitAI::OnFixedStep()
{
    if (targetter)
        targetter->UpdateAim(false);
}

void UnitAI::BroadcastEvent(ZANTO::AI_EVENT_TYPE type, float value)
{
    if (!sensor)
        return;
    // Walks a copy, since a receiver may change this sensor's list while the loop runs.
    for (const Ref<Unit>& unit : std::vector{sensor->targets})
        if (unit && unit->AI)
            unit->AI->ReceiveEvent(type, value);
}

void UnitAI::_AddData(float& data, float value)
{
    _SetData(data, data + value);
}

void UnitAI::_SetData(float& data, float value)
{
    data = value <= 0 ? 0 : value >= 1 ? 1 : value;
}

void UnitAI::_UpdateAggro()
{
    if (!ownerHealth || !AIData)
        return;
    // Full health gives 1 here and 0.5 after the halving; a maximum of 0 gives 0. The value is
    // assigned, so a tick replaces whatever was added to aggro since the last one.
    AIData->aggro = ownerHealth->maxHP > 0 ? ownerHealth->currentHP() / ownerHealth->maxHP : 0;
    AIData->aggro *= 0.5f;
}

// UnitAISensor

UnitAISensor::UnitAISensor(const Ref<AIBase>& owner) : AISensor{owner}
{
    OwnerUnitAI = dynamic_cast<UnitAI*>(owner.Get());
}

void UnitAISensor::Update(float /*dt*/)
{
    if (!needTargetUpdate || targets.empty())
        return;
    _UpdateTarget();
    needTargetUpdate = false;
    const Ref<SceneObject> body = OwnerUnitAI && OwnerUnitAI->AIObj ? OwnerUnitAI->AIObj->Body() : nullptr;
    // Measured to the front of the list, which _UpdateTarget may just have reordered, and kept
    // squared: 3 and 4 apart along two axes gives 25.
    if (targets.front() && body) {
        const Vec3 d = targets.front()->GetObject().Position() - body->Position();
        targetDistanceSqrMagnitude = glm::dot(d, d);
    }
}

Ref<Unit> UnitAISensor::GetTarget()
{
    return target ? target : GetRandomTarget();
}

Ref<Unit> UnitAISensor::GetRandomTarget()
{
    // Empty entries go first, so a list holding nothing else is remade. The pick is stored, which
    // makes GetTarget return the same unit until the target is cleared or replaced.
    std::erase_if(targets, [](const Ref<Unit>& unit) { return !unit; });
    if (targets.empty())
        RemakeTargets();
    if (targets.empty()) {
        target = nullptr;
        return nullptr;
    }
    target = targets[engine::Random::Range(0, static_cast<int>(targets.size()))];
    return target;
}

void UnitAISensor::RemakeTargets()
{
    const Ref<Unit> owner = OwnerUnitAI ? OwnerUnitAI->OwnerUnit : nullptr;
    const std::optional<int32_t> team = owner ? AIUnits::TeamOf(*owner) : std::nullopt;
    if (!team)
        return;
    for (const Ref<ZANTO::Player>& player : AIUnits::OtherPlayersInPlay(*team))
        if (player)
            for (const Ref<Unit>& unit : AIUnits::UnitsOf(*player))
                InsertTarget(unit, true);
}

void UnitAISensor::ResetPlayerTarget(const Ref<ZANTO::Player>& player, const Ref<Unit>& unit)
{
    targets.clear();
    target = nullptr;
    if (player)
        for (const Ref<Unit>& each : AIUnits::UnitsOf(*player))
            InsertTarget(each, true);
    // Set last and without being added to the list. A null unit leaves the choice to the next
    // GetTarget, which draws from the new list.
    target = unit;
}

void UnitAISensor::InsertTarget(const Ref<Unit>& unit, bool exceptMyTeam)
{
    if (!unit)
        return;
    if (exceptMyTeam) {
        const Ref<Unit> owner = OwnerUnitAI ? OwnerUnitAI->OwnerUnit : nullptr;
        // Teams are optional values and two missing ones compare equal, so an owner without a team
        // ignores units without one.
        if (owner && AIUnits::TeamOf(*unit) == AIUnits::TeamOf(*owner))
            return;
    }
    // Repeats are found by unit id. Units without base info share id 0, so one of them keeps the
    // others out.
    const int32_t id = IdOf(*unit);
    if (std::ranges::none_of(targets, [id](const Ref<Unit>& listed) { return listed && IdOf(*listed) == id; }))
        targets.push_back(unit);
    needTargetUpdate = true;
}

void UnitAISensor::RemoveTarget(const Ref<Unit>& unit)
{
    if (!unit)
        return;
    const int32_t id = IdOf(*unit);
    if (std::ranges::any_of(targets, [id](const Ref<Unit>& listed) { return listed && IdOf(*listed) == id; })) {
        std::erase(targets, unit);
        if (target == unit)
            target = nullptr;
    }
    needTargetUpdate = true;
}

Ref<Unit> UnitAISensor::GetShooterTarget()
{
    for (const Ref<Unit>& unit : targets)
        if (unit && AIUnits::IsShooter(*unit)) {
            target = unit;
            return target;
        }
    // Cleared so that GetTarget has to draw at random instead of returning the earlier target.
    target = nullptr;
    return GetTarget();
}

Ref<Unit> UnitAISensor::GetAggroTarget()
{
    // The refresh below is immediate, yet the flag stays set, so the next Update with a filled
    // list repeats it and renews the distance.
    needTargetUpdate = true;
    _UpdateTarget();
    return GetTarget();
}

void UnitAISensor::_SortAggroTarget(bool select)
{
    const auto aggroOf = [](const Ref<Unit>& unit) {
        return unit && unit->AI && unit->AI->AIData ? unit->AI->AIData->aggro : 0.0f;
    };
    // Ascending: 0.5, 0.1, 0.3 becomes 0.1, 0.3, 0.5, so the lowest aggro is selected. Units
    // without AI data count as 0 and sort to the front; equal values keep their order.
    std::ranges::stable_sort(targets, {}, aggroOf);
    if (select && !targets.empty())
        target = targets.front();
}

void UnitAISensor::_SelectTarget_Temp()
{
    Ref<Unit> lastStanding;
    Ref<Unit> lastOther;
    // Each match overwrites the one before: standing gunner A, other B, standing gunner C selects
    // C.
    for (const Ref<Unit>& unit : targets) {
        if (!unit)
            continue;
        (AIUnits::IsStandingShooter(*unit) ? lastStanding : lastOther) = unit;
    }
    target = lastStanding ? lastStanding : lastOther;
}

// AITargetter

void AITargetter::Init(const Ref<Unit>& unit)
{
    myUnit = unit;
    // Stays empty unless the unit's AI is a ShooterAI. The unit must have its AI before this runs.
    myAI = unit && dynamic_cast<ShooterAI*>(unit->AI.Get()) ? unit->AI : nullptr;
}
