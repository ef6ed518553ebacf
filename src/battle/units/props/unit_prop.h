#pragma once

#include "battle/units/unit.h"
#include "data/battle/unit_info.h"
#include "data/master/defs/defs_battle.h"

namespace engine {
class Animator;
}
class ObjectSelector;
class ZantoPropAnimator;

/// Where and what a prop's break effect is.
struct PropEffectSet {
    void Effect() const;

    OptionalRef<SceneObject> effectPos;
    OptionalRef<SceneObject> effectTemplate;

    ENGINE_RECORD(PropEffectSet, effectPos, effectTemplate)
};

/// A destructible thing that does not fight: the lock on the gold truck's door, a money box. It breaks when the
/// server reports it dead.
class UnitProp : public Unit {
public:
    BATTLE_OBJECT_TYPE GetBattleObjectType() const override { return BATTLE_OBJECT_TYPE::UNITPROP; }
    void SetInfo(const Shared<cUnitBaseInfo>& info) override;
    void OnStartBattle() override {}
    void Die() override;
    void OnDie() override { Unit::OnDie(); }

    /// Once its player is set: hit boxes, health, HP bar and layers.
    void GenHitBox();
    void SetObject(const Ref<SceneObject>& model);

    Shared<cPropInfo> propInfo;
    OptionalRef<SceneObject> childModelPos;
    OptionalRef<SceneObject> HpPos;
    OptionalRef<ZantoPropAnimator> animator;
    Ref<ObjectSelector> objSelector;
    std::optional<PropEffectSet> brokenEffect;
    Callback<> dieCallback;

protected:
    void OnCreate() override;

    void _CreateHPbar();
    void _SetLayer(ZANTO::BATTLE_TEAM team);
    void _DisableHitBoxes();

    ENGINE_COMPONENT(UnitProp, Unit, childModelPos, HpPos, animator, brokenEffect)
};

/// A box that the gold truck carries; a broken box shows its broken model and stays.
class PropCarBox : public UnitProp {
public:
    BATTLE_OBJECT_TYPE GetBattleObjectType() const override { return BATTLE_OBJECT_TYPE::PROPBOX; }
    void SetInfo(const Shared<cCarBoxInfo>& info);
    using UnitProp::SetInfo;
    void Die() override;
    void OnDie() override { UnitProp::OnDie(); }

    static Ref<PropCarBox> CreateBox(const Shared<cCarBoxInfo>& info);

    Shared<cCarBoxInfo> carBoxInfo;
    bool explosion = false;

protected:
    void OnCreate() override;

    ENGINE_COMPONENT(PropCarBox, UnitProp)
};

/// Plays a prop's break.
class ZantoPropAnimator : public Component {
public:
    void BreakAnimation();

    std::vector<Ref<engine::Animator>> animator;

    ENGINE_COMPONENT(ZantoPropAnimator, Component, animator)
};
