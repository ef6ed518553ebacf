/*
 * Runs a timed cast that alternates between a casting animation and an action. OnStartState
 * subscribes to the owner's damage and animation callbacks and starts two routines: one leads to
 * the first action, the other waits out castTime. Each finished animation starts the next round
 * through _CallbackAction. The end flag closes the cast once, and OnEndState takes the
 * subscriptions back.
 */
#include "battle/skills/steps/spawn_cast.h"

#include "battle/hud/gauges/hp_gauge.h"
#include "battle/relay/battle_player_send_packet_handler.h"
#include "battle/skills/zq_skill_base.h"
#include "battle/units/health_system.h"
#include "net/battle/battle_server_client.h"

ENGINE_REGISTER(SkillSpawnCast)

void SkillSpawnCast::_Play(int32_t animation) const
{
    if (OwnerBehaviour && OwnerBehaviour->zantoAnimator)
        OwnerBehaviour->zantoAnimator->SetCustomAnimationNum(animation);
}

void SkillSpawnCast::OnStartState()
{
    if (actionEffect)
        actionEffect->SetActive(false);
    spawnCount = 0;
    end = false;
    const Ref<ZantoBaseAnimator> animator = OwnerBehaviour ? OwnerBehaviour->zantoAnimator : nullptr;
    ShowCastGauge(hpBar, inturruptType, inturruptValue, nowInturruptValue, animator);
    // Looked up once and kept for later uses. An owner that is no Unit leaves it null, and then no
    // damage reaches the cast.
    if (!healthSystem && OwnerBehaviour && OwnerBehaviour->OwnerObj &&
        OwnerBehaviour->OwnerObj->GetBattleObjectType() != BATTLE_OBJECT_TYPE::GUN) {
        if (const Ref<Unit> unit = OwnerBehaviour->OwnerObj.As<Unit>())
            healthSystem = unit->health;
    }
    if (healthSystem)
        healthSystem->onDamageHpCallback.Add(this, &SkillSpawnCast::Damaged);
    if (!animator)
        return;
    animator->endCustomAnimationCallback.Add(this, &SkillSpawnCast::_CallbackAction);
    StartRoutine(_StartRoutine(), "_StartRoutine");
    StartRoutine(_SuccessRoutine(), "_SuccessRoutine");
}

Routine SkillSpawnCast::_StartRoutine()
{
    _Play(castStartAniNum);
    co_await engine::Seconds(spawnTickTime);
    _ActionSkill();
}

Routine SkillSpawnCast::_LoopRoutine()
{
    _Play(castLoopAniNum);
    co_await engine::Seconds(spawnTickTime);
    _ActionSkill();
}

void SkillSpawnCast::_ActionSkill()
{
    if (actionEffect)
        actionEffect->SetActive(true);
    _Play(skillActionAniNum);
}

// Starts the next round of waiting and action. With spawnTickTime 3, castTime 10 and this callback
// one second after each action, actions come at 3 and 7 seconds; the one due at 11 is cut off by
// the end at 10.
void SkillSpawnCast::_CallbackAction()
{
    if (end)
        return;
    if (actionEffect)
        actionEffect->SetActive(false);
    ++spawnCount;
    StartRoutine(_LoopRoutine(), "_LoopRoutine");
}

Routine SkillSpawnCast::_SuccessRoutine()
{
    co_await engine::Seconds(castTime);
    _Play(castSuccessAniNum);
    _End();
}

void SkillSpawnCast::Damaged(float damage, float /*hpRatio*/)
{
    if (end)
        return;
    if (SpendCastBudget(inturruptType, inturruptValue, damage, nowInturruptValue, hpBar)) {
        _Play(castFailAniNum);
        _End();
    }
}

void SkillSpawnCast::_End()
{
    if (end)
        return;
    _Spawn();
    // Stops a round still waiting on its tick, which would otherwise play its action after the
    // cast is over.
    StopAllRoutines();
    // Set before EndState, so a late hit or animation callback returns early.
    end = true;
    EndState();
}

void SkillSpawnCast::_Spawn()
{
    // The spawns are claimed once, by the client that decides the skill.
    const bool decides = OwnerBehaviour && (OwnerBehaviour->controllerType == SKILL_CONTROLLER_TYPE::MANUAL ||
                                            OwnerBehaviour->controllerType == SKILL_CONTROLLER_TYPE::AUTO);
    const Ref<Unit> unit = OwnerBehaviour ? OwnerBehaviour->OwnerObj.As<Unit>() : nullptr;
    const Ref<BattlePlayerSendPacketHandler> send = BattleServerClient::Instance()->sendPacketHandler;
    if (!decides || !unit || !send || !OwnerBehaviour->OwnerSkill)
        return;
    // Sends one message per entry, so a slot listed twice is reported twice. The slot is turned
    // into the id that the skill's data holds for it.
    const BattleObjectIdSet ids = unit->GetIDs();
    for (const SKILL_SPAWN_SLOT_NUM slot : spawnIds)
        send->SendSkillFire(ids.player_id, ids.unit_id, 0, _SkillId(),
                            static_cast<int32_t>(OwnerBehaviour->OwnerSkill->skillData->GetId(slot)), {});
}

void SkillSpawnCast::OnEndState()
{
    if (actionEffect)
        actionEffect->SetActive(false);
    if (hpBar)
        hpBar->SetActive(false);
    if (healthSystem)
        healthSystem->onDamageHpCallback.Remove(this, &SkillSpawnCast::Damaged);
    // Needed also when the state is left without _End: end is still false then, and the next
    // animation to finish would start another round.
    if (OwnerBehaviour && OwnerBehaviour->zantoAnimator)
        OwnerBehaviour->zantoAnimator->endCustomAnimationCallback.Remove(this, &SkillSpawnCast::_CallbackAction);
}
