#include "battle/units/health_system.h"

#include "battle/ai/unit_ai.h"
#include "battle/camera/in_game_camera_manager.h"
#include "battle/flow/game_manager.h"
#include "battle/hud/gauges/hp_gauge.h"
#include "battle/hud/in_game_ui.h"
#include "battle/roster/battle_player_manager.h"
#include "battle/roster/player.h"
#include "battle/units/cars/zanto_car.h"
#include "battle/units/hit_box.h"
#include "battle/units/shooters/shooter_base.h"
#include "battle/units/unit.h"
#include "battle/units/zanto_animators.h"
#include "data/master/global_value.h"
#include "platform/native_manager.h"
#include "presentation/effects/screen_effect_manager.h"

ENGINE_REGISTER(HealthSystem)

static_assert(sizeof(HealthSystem) % 64 == 0, "a health takes whole lines, as its members' order counts on");

namespace {
const std::string kLowHP = "LowHP";
const std::string kHitHeadCritical = "HitMyheadCri";
const std::string kHitCar = "HitMyCar";
const std::string kHitShooter = "HitMyShooter";

Ref<ScreenEffectManager> ScreenEffects()
{
    const Ref<InGameUI> hud = GameManager::Instance()->inGameUI();
    return hud ? hud->screenEffectManager : nullptr;
}
} // namespace

void HealthSystem::LoadScreenEffects(ScreenEffectManager& effects)
{
    for (const std::string* name : {&kHitHeadCritical, &kHitCar, &kHitShooter, &kLowHP})
        effects.Load("", *name);
}

void HealthSystem::OnCreate()
{
    if (const auto constants = GlobalValue::Existing())
        _lowHPRatio = constants->lowHPScreenEffectStartRatio;
}

void HealthSystem::OnFirstFrame()
{
    recoveryMaxHP = maxHP;
    SetCurrentHP(maxHP);
    dead = false;
    _lowHP = false;
    RebindHitBoxes();
    InitHPGauge();
}

void HealthSystem::OnDestroy()
{
    if (hpGauge)
        if (const auto gauges = HPGaugeManager::Existing())
            gauges->RemoveHPGauge(hpGauge);
}

float HealthSystem::GetCurrentHPRatio()
{
    if (maxHP <= 0)
        return 0;
    if (dirtyCurrentHP) {
        currentHPRatio = _currentHP / maxHP;
        dirtyCurrentHP = false;
    }
    return currentHPRatio;
}

void HealthSystem::SetOwnerUnit(const Ref<Unit>& unit)
{
    _OwnerUnit = unit;
    _ownerKind = unit ? unit->GetBattleObjectType() : BATTLE_OBJECT_TYPE::OBJ;
    if (!_OwnerShooter)
        _OwnerShooter = unit.As<ShooterBase>();
}

Ref<HitBox> HealthSystem::GetHitBox(int hitboxIndex) const
{
    return hitBoxesDictionary.ValueOr(hitboxIndex);
}

Ref<HitBox> HealthSystem::GetCoreHitBox() const
{
    if (coreHitBoxIndex < 0 || coreHitBoxIndex >= static_cast<int>(hitBoxes.size()))
        return {};
    return hitBoxes[coreHitBoxIndex];
}

bool HealthSystem::IsMyHitBox(const HitBox& hitBox) const
{
    const Ref<SceneObject> parent = hitBox.GetObject().Parent();
    return parent && parent->GetComponentInParent<HealthSystem>() == this;
}

void HealthSystem::RebindHitBoxes()
{
    hitBoxes.clear();
    hitBoxesDictionary.clear();
    int32_t next = 1;
    float best = 0;
    for (const Ref<HitBox>& hitBox : GetObject().GetComponentsInChildren<HitBox>(true)) {
        if (!IsMyHitBox(*hitBox))
            continue;
        hitBox->health = this;
        hitBox->index = next++;
        if (hitBox->ratio > best) {
            best = hitBox->ratio;
            coreHitBoxIndex = static_cast<int32_t>(hitBoxes.size());
        }
        hitBoxes.push_back(hitBox);
        hitBoxesDictionary[hitBox->index] = hitBox;
    }
}

void HealthSystem::RemoveHitBox(const Ref<HitBox>& hitBox)
{
    std::erase(hitBoxes, hitBox);
}

void HealthSystem::InitHPGauge()
{
    if (hpGauge)
        hpGauge->InitHpInfo(_currentHP, recoveryMaxHP, maxHP);
}

void HealthSystem::OnDie()
{
    for (const Ref<HitBox>& hitBox : hitBoxes)
        if (hitBox)
            hitBox->currentHP = 0;
    dead = true;
}

// Only _SetHP runs it, for every loss that the server reports. Out of line: what a loss sets off costs far more than
// the call, and a sync whose units lose nothing runs a loop of a few lines of code.
[[gnu::noinline]] void HealthSystem::_OnDamage(float damage, const ZantoPacket::DamageTypeUnit& damageType)
{
    if (_OwnerUnit && _OwnerUnit->AI)
        _OwnerUnit->AI->AddEvent(ZANTO::AI_EVENT_TYPE::DAMEGE, maxHP > 0 ? damage / maxHP : 0);
    if (damage <= 0)
        return;
    const bool critical = damageType.attack_type == ZantoPacket::AttackTypeEnum::AtkCritical &&
                          damageType.defense_type == DefenseTypeEnum::DefShooterHead;
    if (critical) {
        if (_OwnerShooter)
            _OwnerShooter->OnKnockBack();
    } else if (_OwnerUnit) {
        _OwnerUnit->OnDamage(false);
    }
    const bool controlled = _IsControlledPlayer();
    if (controlled)
        if (const auto native = NativeManager::Existing())
            native->Viberate(critical ? NativeManager::VIBRATE_TYPE::CRITICAL_DAMAGED
                                      : NativeManager::VIBRATE_TYPE::DAMAGED);
    if (hpGauge)
        hpGauge->ShakeGauge();
    if (controlled) {
        const Ref<ScreenEffectManager> effects = ScreenEffects();
        if (critical) {
            if (const auto& camera = GameManager::Instance()->cameraManager)
                camera->PlayCameraAnimation(CameraAnimation::KnockBack);
            if (effects)
                effects->Show("", kHitHeadCritical);
        }
        const ZANTO::HP_GAUGE_TYPE type = hpGauge ? hpGauge->gaugeType : ZANTO::HP_GAUGE_TYPE::NONE;
        if (effects && type == ZANTO::HP_GAUGE_TYPE::CAR_HP_GAUGE)
            effects->Show("", kHitCar);
        else if (effects && type == ZANTO::HP_GAUGE_TYPE::SHOOTER_HP_GAUGE)
            effects->Show("", kHitShooter);
    } else {
        othersLoss.Raise(damage, _OwnerUnit, damageType);
    }
    // The ratio after the loss is worked out only for someone who hears it.
    const bool warns = onDamageCallback && _OwnerUnit;
    if (!warns && onDamageHpCallback.Empty())
        return;
    const float ratio = maxHP > 0 ? _currentHP / maxHP : 0;
    if (warns)
        onDamageCallback(_OwnerUnit->GetBattleObjectType(), ratio);
    onDamageHpCallback.Raise(damage, ratio);
}

// SetHP and the sync's loop run it, in line, so that a sync of many units makes no call for each record.
[[gnu::always_inline]] inline void HealthSystem::_SetHP(float hp, const ZantoPacket::DamageTypeUnit& damageType)
{
    const float old = _currentHP;
    // Only a car takes hit points once it has none; the type is asked only then.
    if (old <= 0 && !(_OwnerUnit && _ownerKind == BATTLE_OBJECT_TYPE::CAR))
        return;
    SetCurrentHP(std::clamp(hp, 0.0f, std::max(maxHP, 0.0f)));
    if (hp < old)
        _OnDamage(old - hp, damageType);
    if (hpGauge) {
        hpGauge->SetHpInfo(_currentHP, recoveryMaxHP, maxHP, Make<ZantoPacket::DamageTypeUnit>(damageType), false);
        _UpdateLowHP();
    }
    if (_OwnerShooter && _OwnerShooter->zantoAnimator)
        _OwnerShooter->zantoAnimator->SetHurtFace(GetCurrentHPRatio());
}

void HealthSystem::SetHP(float hp, const ZantoPacket::DamageTypeUnit& damageType)
{
    _SetHP(hp, damageType);
}

void HealthSystem::TakeSync(const BattlePlayerManager& units, const ZantoPacket::HPInfo& sync)
{
    for (const ZantoPacket::HPInfoUnit& entry : sync.hpinfo_unit_list) {
        const Ref<Unit>* found = units.FindUnit(entry.unit_info.unit_id);
        if (!found) [[unlikely]] {
            units.GetUnit(entry.unit_info.unit_id); // logs the missing unit
            continue;
        }
        // A copy: what a loss sets off may change the registry that `found` points into, and may destroy the unit.
        // The unit's memory and its health's last until the frame ends, so they are read in place, and the unit's
        // records stop once it has gone.
        const Ref<Unit> unit = *found;
        Unit* owner = unit.Get();
        HealthSystem* health = owner ? owner->health.Get() : nullptr;
        if (!health) [[unlikely]]
            continue;
        // A unit's kind is its class's: the health of its own unit keeps it, in the line that the sync reads.
        const BATTLE_OBJECT_TYPE kind = unit == health->_OwnerUnit ? health->_ownerKind : owner->GetBattleObjectType();
        for (const ZantoPacket::DamageTypeUnit& damage : entry.damage_type_list) {
            if (kind == BATTLE_OBJECT_TYPE::SHOOTER)
                health->SetRecoveryMaxHP(damage.hp_regen_max);
            health->_SetHP(damage.hp, damage);
            if (kind == BATTLE_OBJECT_TYPE::CAR || kind == BATTLE_OBJECT_TYPE::GOLDTRUCK)
                if (const Ref<ZantoCar> wreck = unit.As<ZantoCar>())
                    wreck->DamagedCar(health->maxHP > 0 ? damage.hp / health->maxHP : 0);
            if (!unit) [[unlikely]]
                break;
            owner->eventCallbackHandler.CallEvent(BATTLE_EVENT_TYPE::UNIT_HP_CHANGED, health->currentHP() - damage.hp);
        }
    }
}

void HealthSystem::_UpdateLowHP()
{
    // Only the shooter that this client steers warns of its own low health.
    if (!_IsControlledPlayer() || !hpGauge || hpGauge->gaugeType != ZANTO::HP_GAUGE_TYPE::SHOOTER_HP_GAUGE)
        return;
    const float ratio = maxHP > 0 ? _currentHP / maxHP : 0;
    const Ref<ScreenEffectManager> effects = ScreenEffects();
    if (!_lowHP && ratio <= _lowHPRatio) {
        if (effects)
            effects->Show("", kLowHP);
        _lowHP = true;
    } else if (_lowHP && ratio > _lowHPRatio) {
        if (effects)
            effects->Hide(kLowHP);
        _lowHP = false;
    }
}

bool HealthSystem::_IsControlledPlayer() const
{
    return ZANTO::IsControlled(OwnerPlayer);
}
