/*
 * Carries out the status effect actions that are not plain stat changes. The kind decides the
 * path: a listening kind hooks a callback to an event of the gun in Start, reacts in _OnEvent and
 * unhooks in End, while the others act at once in Start. Several of those are over immediately and
 * erase their own effect; the cool-down ratios last until End takes them back. Values 3 and 4 of
 * the action mean something different for each kind.
 */
#include "battle/status_effects/status_effect_utility.h"

#include "battle/camera/in_game_camera_manager.h"
#include "battle/flow/game_manager.h"
#include "battle/guns/bullet_gun.h"
#include "battle/guns/magazine.h"
#include "battle/guns/recoil.h"
#include "battle/guns/stray_bullets.h"
#include "battle/hud/in_game_ui.h"
#include "battle/hud/panels/battle_fire_ui_controller.h"
#include "battle/roster/battle_player_manager.h"
#include "battle/roster/player.h"
#include "battle/skills/zq_skill_manager.h"
#include "battle/status_effects/status_effect_base.h"
#include "battle/status_effects/status_effect_fire_caller.h"
#include "battle/status_effects/status_effect_manager.h"
#include "battle/units/shooters/shooter.h"
#include "engine/base/random.h"

zqSEAction_Utility::zqSEAction_Utility(const Ref<zqStatusEffectBase>& owner, const sSEActionInfo& info,
                                       const Ref<BattleObject>& actor)
    : zqSEActionBase{owner, info},
      targetObject{actor},
      targetGun{BattleObject::GetGun(actor)},
      valueType{DataValueType()},
      targetUtilType{static_cast<UTILITY_TYPE>(kind())},
      AddedValue3{info.actionValue3},
      AddedValue4{info.actionValue4}
{
    if (const Ref<Unit> unit = BattleObject::GetUnit(actor))
        targetPlayer = unit->player();
}

zqSEAction_Utility::~zqSEAction_Utility()
{
    // An action destroyed without End would leave the gun with a callback into freed memory.
    if (_listening && targetGun)
        _Listen(false);
}

// Start, End and _Listen all rely on this table. A kind added here becomes a listener, so Start
// and End return before reaching their own switches, and _OnEvent needs a case for it unless it
// shortens cool-downs.
std::optional<BATTLE_EVENT_TYPE> zqSEAction_Utility::_ListenedEvent() const
{
    switch (targetUtilType) {
    case UTILITY_TYPE::ADJUST_SKILLCOOLSEC_SKILLGROUP_HITSHOOTER: return BATTLE_EVENT_TYPE::HIT_SHOOTER;
    case UTILITY_TYPE::ADJUST_SKILLCOOLSEC_SKILLGROUP_HITSHOOTERHEAD: return BATTLE_EVENT_TYPE::HIT_HEAD;
    case UTILITY_TYPE::ADJUST_SKILLCOOLSEC_SKILLGROUP_HITCAR: return BATTLE_EVENT_TYPE::HIT_CAR;
    case UTILITY_TYPE::ADJUST_SKILLCOOLSEC_SKILLGROUP_HITCARENGINE: return BATTLE_EVENT_TYPE::HIT_ENGINE;
    case UTILITY_TYPE::RELOAD_POWERBULLET_GAPCOUNT: return BATTLE_EVENT_TYPE::RELOAD;
    case UTILITY_TYPE::FIRE_STRAY_BULLET:
    case UTILITY_TYPE::FIRE_CHAIN_OBJECT: return BATTLE_EVENT_TYPE::FIRE;
    default: return std::nullopt;
    }
}

void zqSEAction_Utility::Start()
{
    zqSEActionBase::Start();
    if (!targetGun)
        return;
    if (_ListenedEvent()) {
        _Listen(true);
        // The magazine already in the gun is changed at once; the listener handles the later
        // reloads.
        if (targetUtilType == UTILITY_TYPE::RELOAD_POWERBULLET_GAPCOUNT)
            _ChangePowerBullets();
        return;
    }
    switch (targetUtilType) {
    case UTILITY_TYPE::REMOVE_HPREGEN: _EraseOwner(); break;
    case UTILITY_TYPE::REMOVE_BUFFS:
        // Value 3 is read as the number of a StatusEffectBuffType, and every effect of that kind
        // on the player goes, whichever holder it is on.
        if (targetPlayer && targetPlayer->SEManager)
            targetPlayer->SEManager->DeleteStatusEffects(
                static_cast<StatusEffectBuffType>(engine::ToInt<int32_t>(data.actionValue3)));
        _EraseOwner();
        break;
    case UTILITY_TYPE::KNOCKBACK:
        _KnockBack();
        _EraseOwner();
        break;
    case UTILITY_TYPE::DAMAGE:
        // Only a value 4 of exactly 1 adds the knock-back.
        if (data.actionValue4 == 1)
            _KnockBack();
        _EraseOwner();
        break;
    case UTILITY_TYPE::ADJUST_SKILLCOOLRATIO_SKILLTYPE: _AdjustCoolRatio(true); break;
    case UTILITY_TYPE::ADJUST_SKILLCOOLRATIO_SKILLGROUP: _AdjustCoolRatio(false); break;
    case UTILITY_TYPE::MAGAZINE_TO_ZERO:
        if (targetGun->magazine)
            targetGun->magazine->ClearMagazine();
        _RefreshFireDisplay();
        break;
    case UTILITY_TYPE::RESET_RECOIL:
        if (targetGun->recoil)
            targetGun->recoil->ResetRecoil();
        break;
    default: break;
    }
}

void zqSEAction_Utility::End()
{
    zqSEActionBase::End();
    if (!targetGun)
        return;
    if (_ListenedEvent()) {
        _Listen(false);
        return;
    }
    switch (targetUtilType) {
    case UTILITY_TYPE::DAMAGE: _EraseOwner(); break;
    case UTILITY_TYPE::ADJUST_SKILLCOOLRATIO_SKILLTYPE:
    case UTILITY_TYPE::ADJUST_SKILLCOOLRATIO_SKILLGROUP:
        // The list is emptied as it is read, so a second End takes nothing off twice. AddedValue3
        // is by now the ratio that _AdjustCoolRatio added, so what is subtracted matches it.
        for (const Ref<zqSkillBase>& skill : std::exchange(controlledSkills, {}))
            if (skill)
                skill->addSkillStat.coolReduceRatio -= AddedValue3;
        break;
    default: break;
    }
}

// Needs a gun and a listening kind, as the event is read without a test. The _listening flag makes
// repeated calls harmless: one hook at most, and no removal without one.
void zqSEAction_Utility::_Listen(bool listen)
{
    const Callback<float> listener{this, &zqSEAction_Utility::_OnEvent};
    const BATTLE_EVENT_TYPE event = *_ListenedEvent();
    if (listen && !_listening)
        targetGun->eventCallbackHandler.AddEvent(event, listener);
    else if (!listen && _listening)
        targetGun->eventCallbackHandler.EraseEvent(event, listener);
    _listening = listen;
}

void zqSEAction_Utility::_OnEvent(float)
{
    switch (targetUtilType) {
    case UTILITY_TYPE::RELOAD_POWERBULLET_GAPCOUNT: _ChangePowerBullets(); break;
    case UTILITY_TYPE::FIRE_STRAY_BULLET: _FireStrayBullet(); break;
    case UTILITY_TYPE::FIRE_CHAIN_OBJECT: _FireChainObject(); break;
    // Just the listening kinds get here, so what remains are the four that shorten cool-downs on a
    // hit.
    default: _ReduceCoolTime(); break;
    }
}

void zqSEAction_Utility::_ReduceCoolTime() const
{
    if (!targetPlayer || !targetPlayer->skillManager)
        return;
    // Value 4 picks the skills and value 3 is the amount: with 1.5 and 12, each event calls
    // ReduceSkillCoolTime(1.5) on every skill that GetSkills(12) returns.
    for (const Ref<zqSkillBase>& skill :
         targetPlayer->skillManager->GetSkills(engine::ToInt<uint32_t>(data.actionValue4)))
        if (skill)
            skill->ReduceSkillCoolTime(data.actionValue3);
}

void zqSEAction_Utility::_AdjustCoolRatio(bool bySkillType)
{
    if (!targetPlayer || !targetPlayer->skillManager)
        return;
    // A percentage of a ratio is the same share written as a whole number of hundredths.
    const float ratio = valueType == ValueDataType::PERCENTAGE ? AddedValue3 * 100 * 0.01f : AddedValue3;
    // Stored for End to subtract. A percentage of 0.2 becomes 0.2 * 100 * 0.01, about 0.2 again,
    // but rounding may change the last digit, so the sum really added is the one to keep.
    AddedValue3 = ratio;
    const zqSkillManager& skills = *targetPlayer->skillManager;
    const uint32_t which = engine::ToInt<uint32_t>(data.actionValue4);
    // The skills are fixed at this moment: one gained later is not changed, and End goes back over
    // these same ones.
    controlledSkills = bySkillType ? skills.GetSkillsBySkillType(which) : skills.GetSkills(which);
    for (const Ref<zqSkillBase>& skill : controlledSkills)
        if (skill)
            skill->addSkillStat.coolReduceRatio += ratio;
}

void zqSEAction_Utility::_ChangePowerBullets() const
{
    if (!targetGun->magazine)
        return;
    targetGun->magazine->ChangeCriMagazine(engine::ToInt<int32_t>(data.actionValue3));
    _RefreshFireDisplay();
}

bool zqSEAction_Utility::_MayFire() const
{
    const Ref<ShooterBase> owner = targetGun->Owner;
    // Value 3 is a chance from 0 to 1: 0.25 fires on about one shot in four, and 1 on every shot.
    // The random draw comes last, so a client that does not send for this player makes none.
    return owner && BattlePlayerManager::NeedSendNet(owner->player()) &&
           data.actionValue3 >= engine::Random::Range(0.0f, 1.0f);
}

Ref<ShooterBase> zqSEAction_Utility::_FiringShooter() const
{
    // The gunner of the player whose gun fired: the local user's, or a computer player's that this client hosts.
    const Ref<ShooterBase> owner = targetGun->Owner;
    return owner && owner->player() ? owner->player()->GetMainShooter() : nullptr;
}

std::string zqSEAction_Utility::_TemplateName(std::string_view prefix) const
{
    return Format("{0}{1}", prefix, data.actionValue4);
}

void zqSEAction_Utility::_FireStrayBullet() const
{
    if (!_MayFire())
        return;
    const Shared<BP_FIRE_STRAYBULLET> record = FireStrayBullet::MakeTargetData(_FiringShooter());
    if (!record)
        return;
    // The name must be in the record before FireNet is called on it. A value 4 of 3 gives
    // FIRE_STRAYBULLET_3.
    record->strayBulletTemplateName = _TemplateName("FIRE_STRAYBULLET_");
    if (const Ref<FireStrayBulletSE> bullet = record->FireNet()) {
        // Ties the bullet's explosion to the effect that fired it, through OwnerSE.
        bullet->explosionScript = Make<StatusEffectFireCaller>();
        bullet->explosionScript->OwnerSE = OwnerSE;
    }
}

void zqSEAction_Utility::_FireChainObject() const
{
    if (!_MayFire())
        return;
    const Shared<BP_FIRE_CHAIN_OBJECT> record = FireChainStrayBullet::MakeTargetData(_FiringShooter());
    if (!record)
        return;
    record->strayBulletTemplateName = _TemplateName("FIRE_CHAIN_OBJECT_");
    const Ref<FireChainStrayBullet> chain = record->FireNet();
    // FireNet returns the general chain type, and the script is set only on the status effect
    // kind. Any other chain, or none, is left as it is.
    if (auto* effect = chain ? dynamic_cast<FireChainStrayBulletSE*>(chain.Get()) : nullptr) {
        effect->explosionScript = Make<StatusEffectFireCaller>();
        effect->explosionScript->OwnerSE = OwnerSE;
    }
}

void zqSEAction_Utility::_KnockBack() const
{
    const Ref<Shooter> shooter = BattleObject::GetShooter(targetObject);
    if (!shooter)
        return;
    shooter->OnKnockBack();
    // The shooter is knocked back whoever plays it, but the camera moves only for the player
    // controlled here.
    if (ZANTO::IsControlled(shooter->player()))
        if (const auto& cameras = GameManager::Instance()->cameraManager)
            cameras->PlayCameraAnimation(CameraAnimation::KnockBack_statusEffect);
}

// Callers make this their last step, since it ends the effect that the action belongs to.
void zqSEAction_Utility::_EraseOwner() const
{
    if (OwnerSE)
        OwnerSE->EraseMe();
}

bool zqSEAction_Utility::_OwnerIsControlled() const
{
    return targetGun->Owner && ZANTO::IsControlled(targetGun->Owner->player());
}

void zqSEAction_Utility::_RefreshFireDisplay() const
{
    // The fire display shows the controlled player's own gun, so changes to another player's
    // magazine leave it alone. Like _OwnerIsControlled, this needs targetGun to be set.
    if (!_OwnerIsControlled())
        return;
    if (const Ref<InGameUI> hud = GameManager::Instance()->inGameUI(); hud && hud->fireUI)
        hud->fireUI->UpdateUI();
}
