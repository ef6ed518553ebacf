/*
 * Carries one skill of a unit or a gun from setup through use to its end. The Init methods create
 * its behaviour, button, state machine and cool timer, and PrepareSkill then subscribes to shooter
 * and gun states and switches the state machine on. RunSkill starts the behaviour, whose two
 * callbacks come back here to spend a charge and to tell the listeners. The _Net methods report
 * the start and end to the battle server, separately from running the skill. Shooter and gun
 * changes each keep a flag of their own, and both handlers finish in _CheckSkillUsage.
 */
#include "battle/skills/zq_skill_base.h"

#include "battle/flow/game_manager.h"
#include "battle/flow/item_manager.h"
#include "battle/guns/battle_gun_manager.h"
#include "battle/guns/gun_base.h"
#include "battle/guns/gun_state.h"
#include "battle/hud/in_game_ui.h"
#include "battle/relay/battle_player_send_packet_handler.h"
#include "battle/roster/battle_player_manager.h"
#include "battle/roster/player.h"
#include "battle/skills/buttons/skill_button_manager.h"
#include "battle/skills/buttons/skill_buttons.h"
#include "battle/skills/skill_behaviour.h"
#include "battle/skills/skill_commands.h"
#include "battle/skills/skill_holders.h"
#include "battle/skills/skill_state.h"
#include "battle/skills/zq_skill_manager.h"
#include "battle/units/shooters/shooter_base.h"
#include "battle/units/shooters/shooter_state_commander.h"
#include "data/assets/resource_manager.h"
#include "data/battle/gun_info.h"
#include "data/battle/player_info.h"
#include "data/battle/unit_info.h"
#include "engine/behaviour/behaviour_tree.h"
#include "net/battle/battle_server_client.h"

ENGINE_REGISTER(zqSkillBase)

namespace {

Ref<SkillButtonManager> ButtonManager()
{
    const Ref<InGameUI> hud = GameManager::Instance()->inGameUI();
    return hud ? hud->skillButtonManager : nullptr;
}

Ref<BattlePlayerSendPacketHandler> Sender()
{
    return BattleServerClient::Instance()->sendPacketHandler;
}

// A gun that is firing counts as ready too. States are compared by address, so null is simply not
// ready.
bool IsGunReady(const STATE_BASE* state)
{
    return state == &GUN_STATE_NEW::IDLE || state == &GUN_STATE_NEW::FIRE;
}

// Gives null when any link on the way is absent, so callers need a single test.
StateDataBase* StateDataOf(const BattleObject* object)
{
    return object && object->commander && object->commander->stateData ? object->commander->stateData.Get() : nullptr;
}

} // namespace

Ref<BattleObject> zqSkillBase::OwnerObject() const
{
    return OwnerSEHolder ? Ref<BattleObject>{OwnerSEHolder->OwnerBattleObject} : nullptr;
}

Ref<ZANTO::Player> zqSkillBase::OwnerPlayer() const
{
    // The holder's player comes first; the unit's player is the fallback for a skill whose holder
    // has none.
    if (OwnerSkillHolder && OwnerSkillHolder->OwnerPlayer)
        return OwnerSkillHolder->OwnerPlayer;
    const Ref<Unit> unit = BattleObject::GetUnit(OwnerObject());
    return unit ? unit->player() : nullptr;
}

const STATE_BASE* zqSkillBase::State() const
{
    // Null without a running state machine, which makes IsDoingSkill false and fails the state
    // test in CanUse.
    return commander && commander->stateData ? commander->stateData->state() : nullptr;
}

bool zqSkillBase::IsDoingSkill() const
{
    return State() == &SKILL_STATE::DOSKILL;
}

// Initialisation

void zqSkillBase::InitSkillBehaviour()
{
    if (!skillData->behaviourName.empty()) {
        skillBehaviour = ItemManager::Instance()->CreateSkillBehaviour(skillData->behaviourName);
        if (skillBehaviour) {
            skillBehaviour->GetObject().SetParent(Ref<SceneObject>{GetObject()}, SceneObject::Keep::LocalPlacement);
            skillBehaviour->OwnerSkill = this;
            skillBehaviour->OwnerHolder = OwnerSkillHolder;
            const Ref<ZANTO::Player> player = OwnerPlayer();
            if (player && player->skillManager)
                skillBehaviour->controllerType = player->skillManager->controllerType;
            // Called once the links to the skill and its holder are set.
            skillBehaviour->SetOwnerObj();
        }
    }
    if (!OwnerShooter)
        OwnerShooter = BattleObject::GetOwnerShooter(OwnerObject());
}

void zqSkillBase::InitSkillBtn()
{
    if (ZANTO::IsControlled(OwnerPlayer())) {
        if (const Ref<SkillButtonManager> buttons = ButtonManager())
            _skillBtn = buttons->RegisterSkillButton(skillData->skillId);
    }
    if (commander) {
        // The field holds a template up to here and this skill's own copy afterwards, so a second
        // call would copy the copy. The copy stays inactive until PrepareSkill.
        commander = engine::Instantiate(Ref<SkillStateCommander>{commander}, Ref<SceneObject>{GetObject()});
        commander->InitData(this);
        commander->SetActive(false);
    }
    if (!coolTimer) {
        // A maxChargeCount of 0 is raised to 1, so the timer is created with at least one charge;
        // 3 stays 3.
        coolTimer = Make<SkillCooler>(this, static_cast<int32_t>(std::max(skillData->maxChargeCount, 1u)));
        coolTimer->SetSpeedCharge(skillData->skillCoolType != SKILL_COOL_TYPE::HIT_CHARGE);
    }
    EnableSkill(false);
}

void zqSkillBase::InitData()
{
    // An asset that is already set is kept. A failed load is logged and setup goes on without the
    // tree.
    if (!skillBTAsset && !skillData->SkillBTName.empty()) {
        skillBTAsset = ResourceManager::Instance()->LoadAssetFromAssetBundle<engine::BehaviourTree>(
            skillData->Skill_AssetBundleName, skillData->SkillBTName, LoadedAssetType::InGameAsset);
        if (!skillBTAsset)
            Debug::LogErrorFormat("Can't Load Skill BT {0}", skillData->SkillBTName);
    }
    if (!OwnerGun)
        OwnerGun = OwnerObject().As<GunBase>();
    // Moves whatever commander holds at this moment. To move the skill's own copy, this has to run
    // after InitSkillBtn, which puts the copy there.
    if (OwnerGun && OwnerGun->OwnerManager && OwnerGun->OwnerManager->SkillFsm && commander)
        commander->GetObject().SetParent(OwnerGun->OwnerManager->SkillFsm, SceneObject::Keep::LocalPlacement);
}

void zqSkillBase::SetKeyId()
{
    const Ref<BattleObject> owner = OwnerObject();
    const Ref<GunBase> gun = owner.As<GunBase>();
    // 0 marks a skill that does not sit on a gun. UnitId, by contrast, keeps its old value when no
    // unit is found.
    skillKeyId.gunId = gun && gun->gunInfo ? gun->gunInfo->ID : 0;
    const Ref<Unit> unit = BattleObject::GetUnit(owner);
    if (unit && unit->unitBaseInfo)
        skillKeyId.UnitId = unit->unitBaseInfo->nUnitId;
    skillKeyId.skillId = static_cast<int32_t>(skillData->skillId);
}

// Preparation

void zqSkillBase::PrepareSkill()
{
    // A second call would subscribe the state handlers twice.
    if (_prepared)
        return;
    _prepared = true;
    // The usage flags are set up before the state machine is switched on below.
    _SetCallBacks();
    if (skillData->skillType == SKILL_ACTION_TYPE::PASSIVE)
        AddStatusEffect();
    if (commander)
        commander->SetActive(true);
}

void zqSkillBase::EnableSkill(bool enable)
{
    const Ref<SkillButtonManager> buttons = ButtonManager();
    if (!buttons)
        return;
    if (enable) {
        // Runs for a skill without a button too, as long as there is a HUD; with no HUD the method
        // has already returned.
        SkillCommandEx::cmd_Skill_Cool(this, false);
        if (_skillBtn)
            buttons->Show(static_cast<SkillButtonManager::Button_Position>(skillData->BTNPosition), _skillBtn);
    } else if (_skillBtn) {
        buttons->Hide(_skillBtn);
    }
}

// Use

bool zqSkillBase::CanUse(bool checkState) const
{
    if (!GetObject().IsActive() || !_canUseSkill)
        return false;
    if (!checkState)
        return true;
    // With checkState false the skill may be in any state; with it, a missing state machine also
    // means no.
    const STATE_BASE* state = State();
    return state == &SKILL_STATE::READY || state == &SKILL_STATE::COOLREADY;
}

// Finds the unit in whose name the server is told, and the gun id to send. A skill on a gun
// reports through the unit that owns the gun's manager; a skill on a unit reports that unit with
// gun id 0. The id may be set even when the result is null.
Ref<Unit> zqSkillBase::_ReportingUnit(int32_t& gunId) const
{
    gunId = 0;
    const Ref<BattleObject> owner = OwnerObject();
    if (const Ref<GunBase> gun = owner.As<GunBase>()) {
        gunId = gun->gunInfo ? static_cast<int32_t>(gun->gunInfo->ID) : 0;
        return gun->OwnerManager ? gun->OwnerManager->GetOwner() : nullptr;
    }
    return owner.As<Unit>();
}

bool zqSkillBase::StartSkill_Net()
{
    int32_t gunId = 0;
    const Ref<Unit> unit = _ReportingUnit(gunId);
    if (!unit)
        return false;
    const BattleObjectIdSet ids = unit->GetIDs();
    if (const Ref<BattlePlayerSendPacketHandler> send = Sender())
        send->SendSkillStart(ids.player_id, ids.unit_id, gunId, static_cast<int32_t>(skillData->skillId));
    // True means that a reporting unit was found. It does not tell whether a packet went out, as
    // there may be no send handler.
    return true;
}

bool zqSkillBase::RunSkill()
{
    if (skillData->skillType == SKILL_ACTION_TYPE::PASSIVE) {
        // A passive skill has no behaviour to wait for, so both end notices are raised within this
        // call and a charge is spent.
        OnEndReqSkillCallback(false);
        endCompleteCallback.Raise();
        AddStatusEffect();
    } else if (skillData->skillType == SKILL_ACTION_TYPE::ACTIVE && skillBehaviour) {
        // Both callbacks are set before the start, so a behaviour that ends at once still reaches
        // them.
        skillBehaviour->endReqCallback = {this, &zqSkillBase::OnEndReqSkillCallback};
        skillBehaviour->endCompleteCallback = {this, &zqSkillBase::OnEndSkillCallback};
        skillBehaviour->StartBehaviour();
    }
    return true;
}

void zqSkillBase::OnEndReqSkillCallback(bool cancle)
{
    // Raised for a cancelled use as well, but a cancelled use costs no charge. Listeners run
    // before the count drops: with 3 charges they still see 3, and the button then shows 2.
    endReqCallback.Raise();
    if (cancle || !coolTimer)
        return;
    coolTimer->ReduceChargeCount();
    if (_skillBtn)
        _skillBtn->SetSkillCount(coolTimer->GetNowChargeCount());
}

void zqSkillBase::OnEndSkillCallback()
{
    endCompleteCallback.Raise();
}

bool zqSkillBase::EndSkill_Net()
{
    int32_t gunId = 0;
    const Ref<Unit> unit = _ReportingUnit(gunId);
    if (!unit)
        return false;
    const BattleObjectIdSet ids = unit->GetIDs();
    // The behaviour's result travels with the end message; a skill without a behaviour sends 0.
    const float endValue = skillBehaviour ? skillBehaviour->endValue : 0;
    if (const Ref<BattlePlayerSendPacketHandler> send = Sender())
        send->SendEndSkill(ids.player_id, ids.unit_id, gunId, static_cast<int32_t>(skillData->skillId), endValue);
    return true;
}

void zqSkillBase::EndSkill()
{
    if (skillBehaviour)
        skillBehaviour->EndBehaviour();
}

void zqSkillBase::CancleSkill()
{
    if (skillBehaviour)
        skillBehaviour->CancleBehaviour();
}

void zqSkillBase::AddStatusEffect()
{
    const Ref<ZANTO::Player> player = OwnerPlayer();
    // Just the client that sends for this player goes on, so that the same effects are not
    // requested by several clients.
    if (!player || !BattlePlayerManager::NeedSendNet(player) || !OwnerSEHolder)
        return;
    // The effects are requested through the player manager by id; the info beside each id is not
    // used here.
    for (const auto& [id, info] : skillData->statusEffectInfos)
        BattlePlayerManager::Instance()->AddReqStatusEffect_Net(OwnerSEHolder, id);
}

void zqSkillBase::EndStatusEffect()
{
    if (!OwnerSEHolder)
        return;
    for (const auto& [id, info] : skillData->statusEffectInfos)
        BattlePlayerManager::EndStatusEffect(OwnerSEHolder, id);
}

void zqSkillBase::ReduceSkillCoolTime(float seconds)
{
    if (_skillBtn)
        _skillBtn->BlinkCoolGauge();
    if (coolTimer)
        coolTimer->ReduceTime(seconds);
}

void zqSkillBase::OnStartBattle()
{
    if (coolTimer)
        coolTimer->ReserveSpeedCharge();
}

void zqSkillBase::OnFrame()
{
    // Takes a share of the frame time off the timer: a ratio of 0.5 in a frame of 0.02 seconds
    // removes 0.01. It goes to the timer directly, as ReduceSkillCoolTime would make the button's
    // gauge blink each frame.
    if (addSkillStat.coolReduceRatio != 0 && coolTimer)
        coolTimer->ReduceTime(Time::Delta() * addSkillStat.coolReduceRatio);
}

// The use condition

bool zqSkillBase::_ListensToShooter() const
{
    // Conditions 1 and 2 listen to the shooter and the guns, 4 to the shooter alone, 0 and 3 to
    // the guns alone. Above 4 neither is heard.
    const auto condition = static_cast<int32_t>(skillData->conditionToUse);
    return (condition == 1 || condition == 2 || condition == 4) && OwnerShooter;
}

bool zqSkillBase::_ListensToGuns() const
{
    return static_cast<int32_t>(skillData->conditionToUse) <= 3;
}

void zqSkillBase::_SetCallBacks()
{
    // Both flags start as true, so a source that is not listened to does not block the skill.
    _gunStateCheck = true;
    _shooterStateCheck = true;
    if (_ListensToShooter()) {
        if (StateDataBase* data = StateDataOf(OwnerShooter.Get())) {
            data->ChangeStateCallback.Add(this, &zqSkillBase::_OnChangeShooterState);
            // Forced after the handler is added, so the flag is worked out now and not at the
            // shooter's next change.
            data->CallForceStateChangeCallBack();
        }
    }
    if (!_ListensToGuns())
        return;
    // A skill on a gun follows that gun alone; a skill on a unit follows all guns of its shooter.
    if (OwnerGun) {
        if (StateDataBase* data = StateDataOf(OwnerGun.Get())) {
            data->ChangeStateCallback.Add(this, &zqSkillBase::_OnChangeGunState);
            data->CallForceStateChangeCallBack();
        }
    } else if (OwnerShooter && OwnerShooter->gunManager) {
        for (const Ref<GunBase>& gun : OwnerShooter->gunManager->Guns()) {
            if (StateDataBase* data = StateDataOf(gun.Get()))
                data->ChangeStateCallback.Add(this, &zqSkillBase::_OnChangeGunState);
        }
        // Every gun is subscribed but just the selected one is forced, so the starting flag comes
        // from the gun in hand. Later changes of any of these guns write the same flag, and the
        // latest one stands.
        if (StateDataBase* data = StateDataOf(OwnerShooter->gunManager->selectedGun().Get()))
            data->CallForceStateChangeCallBack();
    }
}

void zqSkillBase::_RemoveCallBacks()
{
    if (!_prepared)
        return;
    // Walks the same conditions and branches as _SetCallBacks, so a change to one has to be made
    // in the other.
    if (_ListensToShooter()) {
        if (StateDataBase* data = StateDataOf(OwnerShooter.Get()))
            data->ChangeStateCallback.Remove(this, &zqSkillBase::_OnChangeShooterState);
    }
    if (!_ListensToGuns())
        return;
    if (OwnerGun) {
        if (StateDataBase* data = StateDataOf(OwnerGun.Get()))
            data->ChangeStateCallback.Remove(this, &zqSkillBase::_OnChangeGunState);
    } else if (OwnerShooter && OwnerShooter->gunManager) {
        for (const Ref<GunBase>& gun : OwnerShooter->gunManager->Guns()) {
            if (StateDataBase* data = StateDataOf(gun.Get()))
                data->ChangeStateCallback.Remove(this, &zqSkillBase::_OnChangeGunState);
        }
    }
}

void zqSkillBase::_OnChangeShooterState(const STATE_BASE* state)
{
    // Condition 1 wants a crouching shooter and 2 a standing one: when the shooter stands up, 1
    // turns false and 2 true. Condition 4 accepts any state but still checks the usage again on
    // each change.
    switch (static_cast<int32_t>(skillData->conditionToUse)) {
    case 1: _shooterStateCheck = state == &SHOOTER_STATE::CROUCH; break;
    case 2: _shooterStateCheck = state == &SHOOTER_STATE::STAND; break;
    default: _shooterStateCheck = true; break;
    }
    _CheckSkillUsage();
}

void zqSkillBase::_OnChangeGunState(const STATE_BASE* state)
{
    // Replaces the flag whichever gun reported, as the handler is not told which one it was.
    _gunStateCheck = IsGunReady(state);
    _CheckSkillUsage();
}
