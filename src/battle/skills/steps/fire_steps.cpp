/*
 * These steps act on guns and magazines. The fire reports turn the skill's slots into ids on every
 * client, but only the client that runs the skill manually or automatically sends them to the
 * battle server. Forced fire first makes the shooter stand, then hands over from one routine to a
 * second that works the trigger until its time is up. The magazine steps share one frame, which
 * finds the gun, refills it, refreshes the HUD gauge and ends, and they differ only in the refill
 * itself.
 */
#include "battle/skills/steps/fire_steps.h"

#include "battle/flow/game_manager.h"
#include "battle/guns/battle_gun_manager.h"
#include "battle/guns/gun_base.h"
#include "battle/guns/gun_command_ex.h"
#include "battle/guns/gun_state.h"
#include "battle/guns/magazine.h"
#include "battle/hud/gauges/zanto_bullet_gauge_manager.h"
#include "battle/hud/in_game_ui.h"
#include "battle/hud/panels/battle_fire_ui_controller.h"
#include "battle/relay/battle_player_send_packet_handler.h"
#include "battle/roster/player.h"
#include "battle/skills/zq_skill_base.h"
#include "battle/units/shooters/shooter_base.h"
#include "battle/units/shooters/shooter_state_commander.h"
#include "data/battle/gun_info.h"
#include "data/battle/player_info.h"
#include "net/battle/battle_server_client.h"

ENGINE_REGISTER(SkillAction_SkillFire)
ENGINE_REGISTER(SkillAction_SkillFireMe)
ENGINE_REGISTER(SkillAction_ForceFire)
ENGINE_REGISTER(SkillAction_CriticalBullet)
ENGINE_REGISTER(SkillAction_CriticalBullet_3th)

namespace {

// Ids are unsigned in the skill data and signed in the packets. One above 2147483647 would turn
// negative here and fail the tests for a value above 0 further down.
int32_t Id(uint32_t id)
{
    return static_cast<int32_t>(id);
}

void SendSkillFire(const Ref<Unit>& firer, int32_t gunIdx, int32_t skillId, int32_t spawnId,
                   const ZantoPacket::SkillTargetInfos& targets)
{
    // Without a send handler or a firing unit the report is dropped silently; the step itself
    // still goes on.
    const Ref<BattlePlayerSendPacketHandler> send = BattleServerClient::Instance()->sendPacketHandler;
    if (!send || !firer)
        return;
    const BattleObjectIdSet ids = firer->GetIDs();
    send->SendSkillFire(ids.player_id, ids.unit_id, gunIdx, skillId, spawnId, targets);
}

int32_t GunIndexOf(const Ref<BattleObject>& owner)
{
    // The type is checked before the cast. An owner that is no gun, or a gun without its info,
    // reports index 0.
    const Ref<GunBase> gun =
        owner && owner->GetBattleObjectType() == BATTLE_OBJECT_TYPE::GUN ? owner.As<GunBase>() : nullptr;
    return gun && gun->gunInfo ? Id(gun->gunInfo->ID) : 0;
}

} // namespace

// With damage 7 and effects 0, 12 and 13 the result is {7, 0}, {0, 12} and {0, 13}. With damage 0
// and effects 0 and 12 it is {0, 12} alone, as an entry needs at least one id. The damage rides on
// the first slot only, so it is reported once however many effects there are.
std::vector<SkillFireData> SkillFireEntries(const cSkillInfo& skill, SKILL_DAMAGE_SLOT_NUM damageSlot,
                                            std::initializer_list<SKILL_SE_SLOT_NUM> seSlots)
{
    std::vector<SkillFireData> entries;
    const int32_t damageId = Id(skill.GetId(damageSlot));
    bool first = true;
    for (const SKILL_SE_SLOT_NUM slot : seSlots) {
        const int32_t seId = Id(skill.GetId(slot));
        if (first) {
            if (damageId > 0 || seId > 0)
                entries.push_back({.damageId = damageId, .damageRatio = 1, .SEId = seId});
            // Cleared even when nothing was added, so that the damage can't slip into a later
            // slot's entry.
            first = false;
        } else if (seId > 0) {
            entries.push_back({.damageId = 0, .damageRatio = 1, .SEId = seId});
        }
    }
    return entries;
}

// SkillAction_SkillFire

bool SkillAction_SkillFire::_Decides() const
{
    // A true result also proves that OwnerBehaviour is set, and both versions of _SendPacket rely
    // on that.
    return OwnerBehaviour && (OwnerBehaviour->controllerType == SKILL_CONTROLLER_TYPE::MANUAL ||
                              OwnerBehaviour->controllerType == SKILL_CONTROLLER_TYPE::AUTO);
}

void SkillAction_SkillFire::_SetIds()
{
    _SetPaketData();
    // Everything is reset before the early return, so that a use without a skill can't go out with
    // the ids of the use before.
    _SEIds.clear();
    _SpawnId = 0;
    _DamageId = 0;
    if (!OwnerBehaviour || !OwnerBehaviour->OwnerSkill)
        return;
    const cSkillInfo& skill = *OwnerBehaviour->OwnerSkill->skillData;
    _SpawnId = Id(skill.GetId(SpawnSlotNum));
    _DamageId = Id(skill.GetId(DmgSlotNum));
    _SEIds = SkillFireEntries(skill, DmgSlotNum, {SESlotNum01, SESlotNum02, SESlotNum03});
}

void SkillAction_SkillFire::OnStartState()
{
    _SetIds();
    if (_Decides())
        _SendPacket();
    // Without a success state the step doesn't end itself and stays the current one.
    if (nextState_success)
        EndState();
}

void SkillAction_SkillFire::_SendPacket()
{
    const Ref<BattleObject> owner = OwnerBehaviour->OwnerObj;
    ZantoPacket::SkillTargetInfos targets = _GetTarget(targetType, _SEIds);
    // The count travels beside the list and has to match its size.
    targets.unit_count_ = static_cast<int32_t>(targets.SkillTarget_list.size());
    // The ratio is put there by SkillController_InputActiveSlide when the slide value comes in. A
    // slide of 0.6 gives each target 0.6; without the variable the targets keep what _GetTarget
    // filled in.
    if (packetData->HasVariable(SkillBehaviourPacketPlayer::skillFireDamageRatio)) {
        const float ratio =
            SkillRelayText::ToFloat(packetData->Variable(SkillBehaviourPacketPlayer::skillFireDamageRatio));
        for (ZantoPacket::SkillTarget& target : targets.SkillTarget_list)
            target.fDamage_Percent_ = ratio;
    }
    SendSkillFire(BattleObject::GetUnit(owner), GunIndexOf(owner), _SkillId(), _SpawnId, targets);
}

void SkillAction_SkillFireMe::_SendPacket()
{
    // A gun's skill names the gun's holder, as the report of the targets does.
    const Ref<BattleObject> owner = OwnerBehaviour->OwnerObj;
    // Unlike the base version, this one ignores a relayed damage ratio, so a slide before this
    // step doesn't change what is reported.
    ZantoPacket::SkillTargetInfos targets = _GetTarget(targetType, _SEIds);
    targets.unit_count_ = static_cast<int32_t>(targets.SkillTarget_list.size());
    SendSkillFire(BattleObject::GetUnit(owner), GunIndexOf(owner), _SkillId(), _SpawnId, targets);
}

// SkillAction_ForceFire

void SkillAction_ForceFire::OnStartState()
{
    _SetPaketData();
    _target = BattleObject::GetShooterBase(OwnerBehaviour ? OwnerBehaviour->OwnerObj : nullptr);
    if (!_target) {
        _End();
        return;
    }
    // The command only asks for the stance; _CheckStand watches for the moment the shooter has
    // reached it.
    ShooterCommandEx::cmd_Shooter_Stand(_target, false);
    StartRoutine(_CheckStand(), "_CheckStand");
}

// Stance and idle gun must hold in the same frame. The selected gun is looked up anew each frame,
// so a gun change during the wait is followed. The wait has no limit of its own and doesn't count
// toward fireTime.
Routine SkillAction_ForceFire::_CheckStand()
{
    while (true) {
        const Ref<GunBase> gun = _target && _target->gunManager ? _target->gunManager->selectedGun() : nullptr;
        const bool standing = _target && _target->commander && _target->commander->GetState() == &SHOOTER_STATE::STAND;
        if (standing && gun && gun->commander && gun->commander->GetState() == &GUN_STATE_NEW::IDLE) {
            StartRoutine(_ForceFire(), "_ForceFire");
            co_return;
        }
        co_await engine::NextFrame();
    }
}

// With fireTime 2 and fireCheckTerm 0.5 the first pull comes after about 0.5 seconds and the
// release at about 1, so a full cycle takes two terms. The end is tested before time is added, so
// a fireTime of 0 ends at once without a shot.
Routine SkillAction_ForceFire::_ForceFire()
{
    float elapsed = 0;
    float term = 0;
    while (true) {
        const Ref<GunBase> gun = _target && _target->gunManager ? _target->gunManager->selectedGun() : nullptr;
        if (elapsed >= fireTime) {
            // The trigger is released before the step ends; otherwise a pull from the last check
            // would go on firing after the skill.
            GunCommandEx::cmd_Gun_Detrigger(gun, false);
            _End();
            co_return;
        }
        elapsed += Time::Delta();
        term += Time::Delta();
        // The term restarts even when the gun is in some other state, such as a reload, and the
        // next try then comes a whole term later. Without a gun it keeps running, so the check
        // happens as soon as one is back.
        if (term >= fireCheckTerm && gun && gun->commander) {
            term = 0;
            const STATE_BASE* state = gun->commander->GetState();
            if (state == &GUN_STATE_NEW::IDLE)
                GunCommandEx::cmd_Gun_Trigger(gun, false);
            else if (state == &GUN_STATE_NEW::FIRE || state == &GUN_STATE_NEW::CHARGING_START)
                GunCommandEx::cmd_Gun_Detrigger(gun, false);
        }
        co_await engine::NextFrame();
    }
}

void SkillAction_ForceFire::_End()
{
    if (nextState_success)
        EndState();
}

// SkillAction_CriticalBullet

void SkillAction_CriticalBullet::ReloadMagazine()
{
    _SetPaketData();
    myGun = BattleObject::GetGun(OwnerBehaviour ? OwnerBehaviour->OwnerObj : nullptr);
    // A missing gun or magazine skips the refill, but EndState below is still reached, so the
    // skill isn't held up.
    if (myGun && myGun->magazine)
        _Refill();
    // Other clients run this step too, so the gauge is touched only when the gun's holder is the
    // player controlled here. It comes after the refill in order to show the new magazine.
    if (myGun && myGun->Owner && ZANTO::IsControlled(myGun->Owner->player())) {
        const Ref<InGameUI> hud = GameManager::Instance()->inGameUI();
        if (hud && hud->fireUI && hud->fireUI->bulletManager) {
            hud->fireUI->bulletManager->UpdateGauge(myGun);
            hud->fireUI->bulletManager->PlayBeatAnimation();
        }
    }
    EndState();
}

void SkillAction_CriticalBullet::_Refill()
{
    GunBaseStat& stat = myGun->gunData;
    // The bonus has to be in place while ChangeMagazine runs and gone afterwards. Odds of 0.1 with
    // addCriRatio 1 stand at 1.1 during the refill and return to 0.1. Taking the same amount off
    // again, instead of restoring a saved value, keeps a change made to the odds in between.
    stat.SetAddCriBulletOdds(stat.AddCriBulletOdds() + addCriRatio);
    myGun->magazine->ChangeMagazine();
    stat.SetAddCriBulletOdds(stat.AddCriBulletOdds() - addCriRatio);
}

void SkillAction_CriticalBullet_3th::_Refill()
{
    // An ordinary refill comes first, then a second change with the bullet type. The critical odds
    // stay untouched, so addCriRatio has no effect in this step.
    myGun->magazine->ChangeMagazine();
    myGun->magazine->ChangeMagazine(MAGAZINE_CHANGE_BULLET_TYPE::CRI_3MULTIPE);
}
