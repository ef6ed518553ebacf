#include "battle/units/props/unit_prop.h"

#include "battle/units/health_system.h"
#include "battle/units/hit_box.h"
#include "battle/units/hit_checkers.h"
#include "engine/anim/animator.h"
#include "engine/physics/collider.h"
#include "ui/object_selector.h"

ENGINE_REGISTER(UnitProp)
ENGINE_REGISTER(PropCarBox)
ENGINE_REGISTER(ZantoPropAnimator, BreakAnimation)

void PropEffectSet::Effect() const
{
    // TODO(unbuilt): create the effect once at its place.
}

void UnitProp::OnCreate()
{
    Unit::OnCreate();
    objSelector = GetObject().GetOrAddComponent<ObjectSelector>();
}

void UnitProp::SetInfo(const Shared<cUnitBaseInfo>& info)
{
    Unit::SetInfo(info);
    if (const Shared<cPropInfo> prop = info.As<cPropInfo>())
        propInfo = prop;
}

void UnitProp::GenHitBox()
{
    if (const Ref<DefaultHitboxGenerator> generator = GetComponentInChildren<DefaultHitboxGenerator>())
        generator->GenerateHitBox(this);
    CreateHealthSystem();
    _CreateHPbar();
    // TODO(unbuilt): the layers of the player's team.
}

void UnitProp::_CreateHPbar()
{
    // TODO(unbuilt): the HP bar.
    if (health && propInfo) {
        health->maxHP = propInfo->maxHP;
        health->SetCurrentHP(propInfo->maxHP);
        health->recover = health->recoveryRatio = health->recoveryStartTime = 0;
    }
}

void UnitProp::_SetLayer(ZANTO::BATTLE_TEAM team)
{
    // TODO(unbuilt): the team's layer.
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
    // TODO(unbuilt): ask the object factory for the box.
    Debug::LogError("Cant create propOBJ!");
    return {};
}

void PropCarBox::Die()
{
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
