/*
 * Sets up destructible props and plays their breaking. SetInfo must come before GenHitBox, which
 * reads the maximum hit points from propInfo, and the owner must be set by then too, as it decides
 * the gauge and the layer. Die ends the prop: the effect plays, the colliders go off and the gauge
 * is hidden, after which a plain prop animates or disappears while a car box switches its model.
 */
#include "battle/units/props/unit_prop.h"

#include "battle/effects/particle_creator.h"
#include "battle/flow/item_manager.h"
#include "battle/hud/gauges/player_ui_controller.h"
#include "battle/roster/player.h"
#include "battle/units/health_system.h"
#include "battle/units/hit_box.h"
#include "battle/units/hit_checkers.h"
#include "core/plugin_util.h"
#include "engine/anim/animator.h"
#include "engine/physics/collider.h"
#include "ui/object_selector.h"

ENGINE_REGISTER(UnitProp)
ENGINE_REGISTER(PropCarBox)
ENGINE_REGISTER(ZantoPropAnimator, BreakAnimation)

void PropEffectSet::Effect() const
{
    if (effectPos && effectTemplate)
        ParticleCreator::Instance()->CreateParticleOnce(effectTemplate, effectPos);
}

void UnitProp::OnCreate()
{
    Unit::OnCreate();
    objSelector = GetObject().GetOrAddComponent<ObjectSelector>();
}

void UnitProp::SetInfo(const Shared<cUnitBaseInfo>& info)
{
    Unit::SetInfo(info);
    // Info of another kind leaves the earlier propInfo in place.
    if (const Shared<cPropInfo> prop = info.As<cPropInfo>())
        propInfo = prop;
}

void UnitProp::GenHitBox()
{
    if (const Ref<DefaultHitboxGenerator> generator = GetComponentInChildren<DefaultHitboxGenerator>())
        generator->GenerateHitBox(this);
    // The health must exist before the bar is made, because _CreateHPbar stores the gauge and the
    // hit points in it.
    CreateHealthSystem();
    _CreateHPbar();
    const ZANTO::Player* owner = OwnerPlayer.Get();
    if (owner && owner->playerInfo && owner->playerInfo->playerData)
        _SetLayer(owner->playerInfo->playerData->team);
}

void UnitProp::_CreateHPbar()
{
    Ref<ZantoHPGauge> gauge = HpPos ? HpPos->GetComponentInChildren<ZantoHPGauge>() : nullptr;
    const Ref<PlayerUIController> ui = OwnerPlayer ? Ref<PlayerUIController>{OwnerPlayer->UIController} : nullptr;
    // A prop without an owner gets its gauge from the item manager. With an owner's UI, a missing
    // gauge is created there and one already under HpPos is registered instead. An owner without a
    // UI gets no new gauge, so the health may hold null.
    if (!OwnerPlayer && !gauge) {
        gauge = ItemManager::Instance()->CreateHpGauge(GetBattleObjectType());
        if (gauge && HpPos)
            PluginUtil::AttachObject(gauge->GetObject(), HpPos);
    } else if (ui && !gauge) {
        gauge = ui->CreateHPBar(GetIDs().unit_id, GetBattleObjectType()).hpGauge;
        if (gauge && HpPos)
            PluginUtil::AttachObject(gauge->GetObject(), HpPos);
    } else if (ui && gauge) {
        ui->AddHpBar(GetIDs().unit_id, gauge, {});
        if (HpPos)
            gauge->GetObject().SetParent(HpPos);
    }
    // A gauge without a player to register it with stays on the prop's health, unregistered.
    if (!health)
        return;
    health->hpGauge = gauge;
    if (propInfo) {
        // The prop starts full: a maxHP of 500 also sets the current hit points to 500. Without
        // propInfo both keep their values.
        health->maxHP = propInfo->maxHP;
        health->SetCurrentHP(propInfo->maxHP);
    }
    health->recover = health->recoveryRatio = health->recoveryStartTime = 0;
}

void UnitProp::_SetLayer(ZANTO::BATTLE_TEAM team)
{
    // Any other team leaves the layers as they are.
    if (team == ZANTO::BATTLE_TEAM::FRIENDLY)
        GetObject().SetLayerOfAll(engine::Layer{"Friendly"});
    else if (team == ZANTO::BATTLE_TEAM::ENEMY)
        GetObject().SetLayerOfAll(engine::Layer{"Enemy"});
}

void UnitProp::SetObject(const Ref<SceneObject>& model)
{
    if (model && childModelPos)
        model->SetParent(childModelPos);
}

void UnitProp::_DisableHitBoxes()
{
    if (!health)
        return;
    // Only the colliders are switched off; the hit boxes stay in the health's list.
    for (const Ref<HitBox>& hitBox : health->hitBoxes)
        if (hitBox)
            if (const Ref<engine::Collider> collider = hitBox->GetComponent<engine::Collider>())
                collider->SetEnabled(false);
}

void UnitProp::Die()
{
    if (brokenEffect)
        brokenEffect->Effect();
    if (dieCallback)
        dieCallback();
    _DisableHitBoxes();
    if (HpPos)
        HpPos->SetActive(false);
    // With an animator the object has to stay active for the break to be seen; without one it is
    // hidden at once.
    if (animator)
        animator->BreakAnimation();
    else
        GetObject().SetActive(false);
}

void PropCarBox::OnCreate()
{
    objSelector = GetObject().GetOrAddComponent<ObjectSelector>();
}

void PropCarBox::SetInfo(const Shared<cCarBoxInfo>& info)
{
    UnitProp::SetInfo(info);
    carBoxInfo = info;
}

Ref<PropCarBox> PropCarBox::CreateBox(const Shared<cCarBoxInfo>& info)
{
    const Ref<PropCarBox> box = ItemManager::Instance()->CreateCarBox(info);
    // The caller can receive null here, after the error is logged.
    if (!box)
        Debug::LogError("Cant create propOBJ!");
    return box;
}

void PropCarBox::Die()
{
    // A second call does nothing, so the effect and the model switch happen once. Unlike
    // UnitProp::Die, this neither runs dieCallback nor deactivates the object.
    if (explosion)
        return;
    if (brokenEffect)
        brokenEffect->Effect();
    explosion = true;
    _DisableHitBoxes();
    if (objSelector)
        objSelector->NextSelect(false);
    if (HpPos)
        HpPos->SetActive(false);
}

void ZantoPropAnimator::BreakAnimation()
{
    for (const Ref<engine::Animator>& each : animator)
        if (each)
            each->SetTrigger("TrigBreak");
}
