/*
 * Drives an active skill as a chain of steps, and holds the base steps for control, casting and
 * leaving. On creation the steps at and below the root are collected and numbered; StartBehaviour
 * resets them and starts the first, and a step's EndState goes through Next to its successor.
 * Relayed records meet the waiting steps in packetPlayer, which steps also read as packetData. The
 * end of a use is reported through two callbacks, each emptied before it runs. A step may end
 * inside its own start, so nowState is set before OnStartState is called.
 */
#include "battle/skills/skill_behaviour.h"

#include "battle/guns/gun_base.h"
#include "battle/hud/gauges/hp_gauge.h"
#include "battle/relay/battle_player_send_packet_handler.h"
#include "battle/roster/battle_player_manager.h"
#include "battle/roster/player.h"
#include "battle/skills/skill_holders.h"
#include "battle/skills/zq_skill_base.h"
#include "battle/units/cars/zanto_car.h"
#include "battle/units/health_system.h"
#include "battle/units/shooters/driver.h"
#include "battle/units/shooters/shooter.h"
#include "data/battle/gun_info.h"
#include "data/battle/player_info.h"
#include "data/battle/unit_info.h"
#include "net/battle/battle_server_client.h"

ENGINE_REGISTER(SkillBehaviour)
ENGINE_REGISTER(SkillStateBase)
ENGINE_REGISTER(SkillActionBase)
ENGINE_REGISTER(SkillExitBase)
ENGINE_REGISTER(SkillControllerBase)
ENGINE_REGISTER(SkillCastBase)
ENGINE_REGISTER(SkillActionComponentBase)

namespace {

// Walks depth first, an object's own steps before those of its children. This order decides the
// step numbers: a root with step A, whose first child holds B and whose second holds C, gives A 0,
// B 1 and C 2.
void CollectSteps(SceneObject& object, std::vector<Ref<SkillStateBase>>& steps)
{
    for (const Ref<SkillStateBase>& step : object.GetComponents<SkillStateBase>())
        steps.push_back(step);
    for (const Ref<SceneObject>& child : object.Children())
        CollectSteps(*child, steps);
}

int32_t UnitIdOf(const Ref<Unit>& unit)
{
    return unit && unit->unitBaseInfo ? unit->unitBaseInfo->nUnitId : 0;
}

} // namespace

// SkillBehaviour

void SkillBehaviour::OnCreate()
{
    // The steps must be collected first, because the reset switches off the objects of the steps
    // it finds in skillState.
    _AddChild();
    _Reset();
}

void SkillBehaviour::_AddChild()
{
    std::vector<Ref<SkillStateBase>> steps;
    CollectSteps(GetObject(), steps);
    skillState.clear();
    for (size_t i = 0; i < steps.size(); ++i) {
        // The number is also the step's key in skillState; Next looks a step up by it and ignores
        // one that is not found there.
        steps[i]->stepNum = static_cast<int32_t>(i);
        steps[i]->OwnerBehaviour = this;
        skillState.Add(static_cast<int32_t>(i), steps[i]);
    }
}

// Steps are switched off without a call to OnEndState, so a running step has to release what it
// took beforehand, as CancleSkill makes it do. The two end callbacks are left alone, which lets
// them be set before StartBehaviour.
void SkillBehaviour::_Reset()
{
    endValue = 0;
    packetPlayer->ResetData();
    nowState = nullptr;
    forceCoolTimeRun = false;
    for (const auto& [number, step] : skillState) {
        // The root's own steps stay on an active object.
        if (step && &step->GetObject() != &GetObject())
            step->SetActive(false);
    }
}

void SkillBehaviour::SetOwnerObj()
{
    if (!OwnerHolder)
        return;
    OwnerObj = OwnerHolder->OwnerObject();
    // A skill can belong to a gun or to a unit. For a gun the acting unit is the gun's owner,
    // while OwnerObj stays the gun, from which GunId later takes its id.
    if (OwnerObj && OwnerObj->GetBattleObjectType() == BATTLE_OBJECT_TYPE::GUN)
        OwnerUnit = OwnerObj.As<GunBase>()->Owner;
    else
        OwnerUnit = OwnerObj.As<Unit>();
    zantoAnimator = OwnerUnit ? OwnerUnit->GetComponentInChildren<ZantoBaseAnimator>() : nullptr;
}

void SkillBehaviour::StartBehaviour()
{
    _Reset();
    SetOwnerObj();
    if (!skillState.empty() && startState) {
        const Ref<SkillStateBase> start = startState;
        start->SetActive(true);
        // Set before the start, since OnStartState may end the step at once and Next then moves
        // nowState on; setting it afterwards would put the finished step back.
        nowState = start;
        start->OnStartState();
    }
    // With immediatelyCool the end request is used up here, so endReqCallback must be set before
    // StartBehaviour is called.
    CallBackimmediatelyCool();
}

void SkillBehaviour::Next(const Ref<SkillStateBase>& state, const Ref<SkillStateBase>& next)
{
    if (!state || !skillState.contains(state->stepNum) || skillState.at(state->stepNum) != state)
        return;
    // The old step releases what it holds before its object goes off and before the next step
    // starts, so two steps do not hold the same thing across the change.
    state->OnEndState();
    if (&state->GetObject() != &GetObject())
        state->SetActive(false);
    // Without a valid next step the chain rests here: nowState keeps naming the finished step
    // until a cancel or a new use resets it.
    if (!next || !skillState.contains(next->stepNum) || skillState.at(next->stepNum) != next)
        return;
    next->SetActive(true);
    nowState = next;
    next->OnStartState();
}

void SkillBehaviour::CallBackimmediatelyCool()
{
    if (immediatelyCool || forceCoolTimeRun)
        _RunEndRequest(false);
}

void SkillBehaviour::_RunEndRequest(bool cancle)
{
    // The callback is emptied before it is called, so it runs once per use even if it leads back
    // here. When the cool-down was already started early with false, a later cancel finds nothing
    // to call and its true is not reported.
    const Callback<bool> request = std::exchange(endReqCallback, nullptr);
    if (request)
        request(cancle);
}

void SkillBehaviour::_RunEnd()
{
    const Callback<> end = std::exchange(endCompleteCallback, nullptr);
    if (end)
        end();
}

void SkillBehaviour::CancleBehaviour()
{
    // The reset comes first, so the callbacks see endValue 0 and no running step.
    _Reset();
    _RunEndRequest(true);
    _RunEnd();
}

void SkillBehaviour::EndBehaviour()
{
    // No reset here: endValue still holds the result while the callbacks run, and the steps are
    // reset when the next use starts.
    _RunEndRequest(false);
    _RunEnd();
}

void SkillBehaviour::SetReadyState(const Ref<SkillStateBase>& state)
{
    packetPlayer->AddRcvState(state);
}

void SkillBehaviour::RecvPacket(const ZantoPacket::SkillRelayDataInfos& data)
{
    packetPlayer->AddRcvData(data);
}

int32_t SkillBehaviour::GunId() const
{
    const Ref<GunBase> gun = OwnerObj.As<GunBase>();
    return gun && gun->gunInfo ? static_cast<int32_t>(gun->gunInfo->ID) : 0;
}

void SkillBehaviour::SendPacket(const Ref<SkillStateBase>& state, const ZantoPacket::SkillRelayDataInfos& data)
{
    // The step is made ready before the record leaves, so it is already waiting when the echo
    // arrives.
    SetReadyState(state);
    const Ref<BattlePlayerSendPacketHandler> send = BattleServerClient::Instance()->sendPacketHandler;
    if (!send || !OwnerUnit)
        return;
    const int32_t skillId = OwnerSkill ? static_cast<int32_t>(OwnerSkill->skillData->skillId) : 0;
    send->SendSkillRelayInfo(OwnerUnit->GetIDs().player_id, UnitIdOf(OwnerUnit), GunId(), skillId, data);
}

void SkillBehaviour::TestSendPacket(const Ref<SkillStateBase>& state, const ZantoPacket::SkillRelayDataInfos& data)
{
    // The same order as in SendPacket, but the record is handed over at once, within this call.
    SetReadyState(state);
    RecvPacket(data);
}

// SkillStateBase

void SkillStateBase::SendPacket(const ZantoPacket::SkillRelayDataInfos& data)
{
    if (OwnerBehaviour)
        OwnerBehaviour->SendPacket(this, data);
}

void SkillStateBase::EndState(const Ref<SkillStateBase>& defaultnext)
{
    if (!OwnerBehaviour)
        return;
    const Ref<SkillBehaviour> behaviour = OwnerBehaviour;
    // The request runs before Next. If the next step gave up the use inside its own start, the
    // cancel would otherwise come first and report true in place of false.
    if (forceCoolTimeRun) {
        behaviour->forceCoolTimeRun = true;
        behaviour->CallBackimmediatelyCool();
    }
    // A step passed in wins over the template's nextState_success; with neither, Next closes this
    // step and starts none.
    behaviour->Next(this, defaultnext ? defaultnext : Ref<SkillStateBase>{nextState_success});
}

void SkillStateBase::CancleSkill()
{
    // The behaviour's cancel only switches the step off, so what the step holds, such as a cast's
    // damage listener, is released here.
    OnEndState();
    if (OwnerBehaviour)
        OwnerBehaviour->CancleBehaviour();
}

void SkillStateBase::SelectReadyState()
{
    if (OwnerBehaviour)
        OwnerBehaviour->SetReadyState(this);
}

void SkillStateBase::_SetPaketData()
{
    // The behaviour's own packet player is shared, not copied, so the step sees the targets stored
    // there. A step without a behaviour gets an empty player, which keeps packetData from being
    // null after this call.
    if (!packetData && OwnerBehaviour)
        packetData = OwnerBehaviour->packetPlayer;
    if (!packetData)
        packetData = Make<SkillBehaviourPacketPlayer>();
}

std::vector<Ref<Unit>> SkillStateBase::_TargetUnits() const
{
    std::vector<Ref<Unit>> units;
    // packetData must be set before this is called, for instance through _SetPaketData. Ids that
    // lead to no unit are skipped, so the result can be shorter than the target list.
    for (const auto& target : packetData->targets) {
        if (const Ref<Unit> unit = BattlePlayerManager::Instance()->GetUnit(target.unitId()))
            units.push_back(unit);
    }
    return units;
}

int32_t SkillStateBase::_SkillId() const
{
    return OwnerBehaviour && OwnerBehaviour->OwnerSkill
               ? static_cast<int32_t>(OwnerBehaviour->OwnerSkill->skillData->skillId)
               : 0;
}

std::vector<ZantoPacket::SkillTarget> SkillStateBase::_GetTarget(const Ref<BattleObject>& battleObject,
                                                                 SKILL_TARGET_TYPE targetType) const
{
    std::vector<Ref<BattleObject>> found;
    switch (targetType) {
    case SKILL_TARGET_TYPE::SELECTED_TARGET:
        if (battleObject)
            found.push_back(battleObject);
        break;
    case SKILL_TARGET_TYPE::PLAYER:
        // Any unit of a player stands for all of that player's units: one target whose player has
        // three units gives three entries.
        if (const Ref<Unit> unit = BattleObject::GetUnit(battleObject); unit && unit->player()) {
            for (const Ref<Unit>& member : unit->player()->unitList)
                found.push_back(member);
        }
        break;
    case SKILL_TARGET_TYPE::CAR:
        if (const Ref<ZantoCar> car = BattleObject::GetCar(battleObject))
            found.push_back(car);
        break;
    case SKILL_TARGET_TYPE::SHOOTER:
        if (const Ref<Shooter> shooter = BattleObject::GetShooter(battleObject))
            found.push_back(shooter);
        break;
    case SKILL_TARGET_TYPE::DRIVER:
        if (const Ref<Driver> driver = BattleObject::GetDriver(battleObject))
            found.push_back(driver);
        break;
    default: break;
    }
    std::vector<ZantoPacket::SkillTarget> targets;
    for (const Ref<BattleObject>& object : found) {
        if (!object)
            continue;
        const BattleObjectIdSet ids = object->GetIDs();
        targets.push_back(
            {.player_id_ = ids.player_id, .unit_id_ = ids.unit_id, .skill_id_ = _SkillId(), .gun_id_ = ids.gun_id});
    }
    return targets;
}

std::vector<ZantoPacket::SkillTarget> SkillStateBase::_GetTarget(const Ref<BattleObject>& battleObject,
                                                                 SKILL_TARGET_TYPE targetType,
                                                                 const std::vector<SkillFireData>& data) const
{
    std::vector<ZantoPacket::SkillTarget> targets;
    // Two fire entries on a player with three units give 2 * 3 = 6 targets, the first three with
    // the first entry's damage values. With no fire entries the list is empty, whatever the object
    // is.
    for (const SkillFireData& entry : data) {
        for (ZantoPacket::SkillTarget target : _GetTarget(battleObject, targetType)) {
            target.nDamageId_ = entry.damageId;
            target.fDamage_Percent_ = entry.damageRatio;
            target.nSeid_ = entry.SEId;
            targets.push_back(target);
        }
    }
    return targets;
}

ZantoPacket::SkillTargetInfos SkillStateBase::_GetTarget(SKILL_TARGET_TYPE targetType,
                                                         const std::vector<SkillFireData>& skillFireData)
{
    _SetPaketData();
    ZantoPacket::SkillTargetInfos infos;
    // Nothing is merged: two targets of the same player, expanded by PLAYER, list that player's
    // units twice.
    for (const SkillTargetInfo& entry : packetData->targets) {
        for (const ZantoPacket::SkillTarget& target : _GetTarget(entry.battleObject(), targetType, skillFireData))
            infos.SkillTarget_list.push_back(target);
    }
    return infos;
}

std::vector<Ref<Unit>> SkillStateBase::_GetTarget(BATTLE_TEAM team, SKILL_TARGET_TYPE targetType)
{
    std::vector<Ref<Unit>> units;
    for (const Ref<ZANTO::Player>& player : BattlePlayerManager::Instance()->GetPlayers(team, true)) {
        if (!player)
            continue;
        for (const Ref<Unit>& unit : player->unitList) {
            if (!unit)
                continue;
            const BATTLE_OBJECT_TYPE kind = unit->GetBattleObjectType();
            // PLAYER keeps units of every kind. SELECTED_TARGET matches no case, since a side has
            // no selected unit, and gives an empty list.
            const bool keep = targetType == SKILL_TARGET_TYPE::PLAYER ||
                              (targetType == SKILL_TARGET_TYPE::CAR && kind == BATTLE_OBJECT_TYPE::CAR) ||
                              (targetType == SKILL_TARGET_TYPE::SHOOTER && kind == BATTLE_OBJECT_TYPE::SHOOTER) ||
                              (targetType == SKILL_TARGET_TYPE::DRIVER && kind == BATTLE_OBJECT_TYPE::DRIVER);
            if (keep)
                units.push_back(unit);
        }
    }
    return units;
}

std::optional<std::vector<Ref<Unit>>> SkillStateBase::_GetTarget(const Ref<Unit>& targetUnit,
                                                                 SKILL_TARGET_TYPE targetType)
{
    switch (targetType) {
    // The unit is passed on unchecked, so a null targetUnit gives a list with one null entry;
    // callers have to test the entries as well as the optional.
    case SKILL_TARGET_TYPE::SELECTED_TARGET: return std::vector<Ref<Unit>>{targetUnit};
    case SKILL_TARGET_TYPE::PLAYER:
        if (targetUnit && targetUnit->player())
            return targetUnit->player()->unitList;
        return std::vector<Ref<Unit>>{};
    case SKILL_TARGET_TYPE::CAR: return std::vector<Ref<Unit>>{BattleObject::GetCar(targetUnit)};
    case SKILL_TARGET_TYPE::SHOOTER: return std::vector<Ref<Unit>>{BattleObject::GetMainShooter(targetUnit)};
    case SKILL_TARGET_TYPE::DRIVER: return std::vector<Ref<Unit>>{BattleObject::GetDriver(targetUnit)};
    default: return std::nullopt;
    }
}

// SkillExitBase

void SkillExitBase::OnStartState()
{
    // Both values are read before EndState, which can run the end request and start another step.
    const Ref<zqSkillBase> skill = OwnerBehaviour ? Ref<zqSkillBase>{OwnerBehaviour->OwnerSkill} : nullptr;
    // Every client walks the steps to here, but the end is asked for once, by the client that decided the cast; the
    // server's answer ends it on all of them.
    const bool decided = OwnerBehaviour && OwnerBehaviour->controllerType != SKILL_CONTROLLER_TYPE::RECEIVER;
    EndState();
    if (skill && decided)
        skill->EndSkill_Net();
}

// SkillControllerBase

void SkillControllerBase::runController()
{
    if (!OwnerBehaviour)
        return;
    // NONE and the other values run nothing, and the base versions of the four methods are empty,
    // so a step does something just in the modes it overrides.
    switch (OwnerBehaviour->controllerType) {
    case SKILL_CONTROLLER_TYPE::MANUAL: _RunManual(); break;
    case SKILL_CONTROLLER_TYPE::AUTO: _RunAuto(); break;
    case SKILL_CONTROLLER_TYPE::RECEIVER: _RunReceiver(); break;
    case SKILL_CONTROLLER_TYPE::TEST: _RunTest(); break;
    default: break;
    }
}

// The cast gauge, shared with the spawn cast

void ShowCastGauge(const Ref<ZantoHpBar>& hpBar, SKILL_CAST_INTURRUPT_TYPE type, float budget, float& nowBudget,
                   const Ref<ZantoBaseAnimator>& animator)
{
    if (!hpBar)
        return;
    if (type == SKILL_CAST_INTURRUPT_TYPE::NONE) {
        hpBar->SetActive(false);
        return;
    }
    // The budget is refilled at each start, so damage from an earlier use does not count. Without
    // a gauge the function has returned already and nowBudget is unchanged.
    nowBudget = budget;
    hpBar->SetActive(true);
    hpBar->SetHp(1);
    if (animator && animator->rootBone)
        hpBar->follow = animator->rootBone;
}

bool SpendCastBudget(SKILL_CAST_INTURRUPT_TYPE type, float budget, float damage, float& nowBudget,
                     const Ref<ZantoHpBar>& hpBar)
{
    // A cast without a gauge or of no interrupt kind has no budget to spend: damage does not break it off.
    if (!hpBar || type == SKILL_CAST_INTURRUPT_TYPE::NONE)
        return false;
    // COUNT takes one per damaging report, whatever its size: a budget of 3 goes 2, 1, 0 and
    // breaks on the third. HP takes the damage itself: 30 off a budget of 100 leaves 70 and a
    // gauge of 0.7.
    if (type == SKILL_CAST_INTURRUPT_TYPE::COUNT && damage > 0)
        nowBudget -= 1;
    else if (type == SKILL_CAST_INTURRUPT_TYPE::HP && damage > 0)
        nowBudget -= damage;
    const bool broken = nowBudget <= 0;
    if (broken)
        nowBudget = 0;
    // Guards the division; a budget of 0 counts as broken at the first report, even one without
    // damage.
    if (budget != 0)
        hpBar->SetHp(nowBudget / budget);
    return broken;
}

// SkillCastBase

void SkillCastBase::OnStartState()
{
    end = false;
    const Ref<ZantoBaseAnimator> animator = OwnerBehaviour ? OwnerBehaviour->zantoAnimator : nullptr;
    ShowCastGauge(hpBar, inturruptType, inturruptValue, nowInturruptValue, animator);
    if (animator)
        animator->SetCustomAnimationNum(castAnimationType);
    // A use given up through CancleSkill does not pass through _Finish, so the callback of that
    // earlier use may still be set.
    timer.ResetCallback();
    if (castingTime > 0) {
        timer.Init(castingTime);
        timer.SetCallBack({this, &SkillCastBase::_Success});
        timer.StartTimer();
    } else {
        timer.StopTimer();
    }
    // Looked up once and then kept for later uses. A gun has no health to watch, so for a gun's
    // skill the field stays as it is.
    if (!healthSystem && OwnerBehaviour && OwnerBehaviour->OwnerObj &&
        OwnerBehaviour->OwnerObj->GetBattleObjectType() != BATTLE_OBJECT_TYPE::GUN) {
        if (const Ref<Unit> unit = OwnerBehaviour->OwnerObj.As<Unit>())
            healthSystem = unit->health;
    }
    if (healthSystem)
        healthSystem->onDamageHpCallback.Add(this, &SkillCastBase::Damaged);
}

void SkillCastBase::OnFrame()
{
    timer.Update(Time::Delta());
}

void SkillCastBase::Damaged(float damage, float /*hpRatio*/)
{
    // Time and damage compete to end the cast; the first to do so sets end, and later reports are
    // ignored.
    if (end)
        return;
    if (SpendCastBudget(inturruptType, inturruptValue, damage, nowInturruptValue, hpBar))
        _Fail();
}

void SkillCastBase::_Finish()
{
    // Runs before EndState in both outcomes, so the cast is settled and its timer stopped by the
    // time another step starts.
    end = true;
    timer.StopTimer();
    timer.ResetCallback();
}

void SkillCastBase::_Success()
{
    _Finish();
    EndState();
}

void SkillCastBase::_Fail()
{
    _Finish();
    // If the template names no fail step, EndState falls back to nextState_success.
    EndState(nextState_fail);
}

void SkillCastBase::OnEndState()
{
    // Reached after success, failure and CancleSkill alike, so the gauge and the listener are
    // released here and not in _Finish.
    if (hpBar)
        hpBar->SetActive(false);
    if (healthSystem)
        healthSystem->onDamageHpCallback.Remove(this, &SkillCastBase::Damaged);
}
