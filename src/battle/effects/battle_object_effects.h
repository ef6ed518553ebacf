#pragma once

#include "battle/units/battle_object.h"
#include "core/singleton.h"

class zqObjectPoolElement;

namespace ZANTO {
/// The anchors that effects are shown at. The range markers share the value of the first anchor of their range.
ENGINE_ENUM(BATTLE_EFFECT_POSITION_TYPE, NONE = 0, GUN_MUZZLE = 100, __GUN_START__ = 100, GUN_BODY = 110,
            GUN_MAGAZINE = 120, __GUN_END__ = 199, CHARACTER_HEAD = 200, __CHARACTER_START__ = 200,
            CHARACTER_HEAD_UP = 201, CHARACTER_BODY = 210, CHARACTER_BODY_MULTI = 211, CHARACTER_HAND_R = 220,
            CHARACTER_HAND_L = 225, __CHARACTER_END__ = 299, CAR_BODY = 300, __CAR_BODY_START__ = 300, CAR_CENTER = 301,
            CAR_BODY_MULTI = 302, CAR_TRUNK = 305, CAR_ENGINE = 310, __CAR_BODY_END__ = 399, TUTORIAL_POSITION = 9999,
            MAX_COUNT = 10000);
/// Whose objects an effect shows on.
ENGINE_ENUM(BATTLE_EFFECT_CONTROLLED_TYPE, NONE = 0, BOTH = 1, ME = 2, OTHER = 3, MAX_COUNT = 4);
} // namespace ZANTO

using ZANTO::BATTLE_EFFECT_CONTROLLED_TYPE;
using ZANTO::BATTLE_EFFECT_POSITION_TYPE;

class Unit;

/// An event's name, as effect templates write it, or its number.
bool ParseText(std::string_view text, BATTLE_EVENT_TYPE& type);

/// One anchor of a model.
struct BattleObjectEffectPosisionSet {
    BATTLE_EFFECT_POSITION_TYPE posionType = BATTLE_EFFECT_POSITION_TYPE::NONE;
    OptionalRef<SceneObject> transform;

    ENGINE_RECORD(BattleObjectEffectPosisionSet, posionType, transform)
};

/// On a gun model or an avatar: its anchors by kind, where pooled effects are shown.
class BattleObjectEffectManager : public Component {
public:
    std::vector<Ref<SceneObject>> FindTransform(BATTLE_EFFECT_POSITION_TYPE positionType) const;
    /// A copy at every anchor of that kind, or one under this object when it has none.
    std::vector<Ref<zqObjectPoolElement>> CreateEffect(BATTLE_EFFECT_POSITION_TYPE positionType,
                                                       const Ref<SceneObject>& effectTemplate) const;
    /// The same, added to `made`.
    void CreateEffect(BATTLE_EFFECT_POSITION_TYPE positionType, const Ref<SceneObject>& effectTemplate,
                      std::vector<Ref<zqObjectPoolElement>>& made) const;

    std::vector<BattleObjectEffectPosisionSet> effectSetList;

    ENGINE_COMPONENT(BattleObjectEffectManager, Component, effectSetList)
};

/// The effect managers of one battle object: the gun's models, or the unit's avatars.
class BattleObjectEffectManagerSet : public Component {
public:
    void AddManager(const Ref<BattleObjectEffectManager>& manager);
    std::vector<Ref<SceneObject>> GetPos(BATTLE_EFFECT_POSITION_TYPE positionType) const;
    std::vector<Ref<zqObjectPoolElement>> CreateEffect(BATTLE_EFFECT_POSITION_TYPE positionType,
                                                       const Ref<SceneObject>& effectTemplate) const;
    /// The same, added to `made`.
    void CreateEffect(BATTLE_EFFECT_POSITION_TYPE positionType, const Ref<SceneObject>& effectTemplate,
                      std::vector<Ref<zqObjectPoolElement>>& made) const;
    /// Shows the copies and leaves them to their pools' own returns.
    void Show(BATTLE_EFFECT_POSITION_TYPE positionType, const Ref<SceneObject>& effectTemplate) const;

    std::vector<Ref<BattleObjectEffectManager>> effectManager;

    ENGINE_COMPONENT(BattleObjectEffectManagerSet, Component)
};

/// A registration of one effect's callback on the event hub of the object that raises that event.
class zqEffectEventCallbackHandler {
public:
    /// Only a gun's events have a hub; for any other event the callback is called once, at once, with 0.
    void RegisterCallback(const Ref<BattleObject>& actorObject, BATTLE_EVENT_TYPE battleEventType,
                          const Callback<float>& callbackFunction);
    void UnregisterCallback(BATTLE_EVENT_TYPE type, const Callback<float>& callbackFunction);
    void UnregisterCallbackAll();

    OptionalRef<BattleObject> actor;
    BATTLE_EVENT_TYPE eventType = BATTLE_EVENT_TYPE::NONE;
    Callback<float> callback;
    /// The object whose hub holds the registration.
    OptionalRef<BattleObject> handler;

private:
    Ref<BattleObject> _GetEventCallbackHandler() const;
};

struct BattleObjectEffectRegistCallBackData {
    BATTLE_EVENT_TYPE eventType = BATTLE_EVENT_TYPE::NONE;
    Callback<float> callBack;
};

/// On an effect template: once it knows its actor, a burst when it starts, an effect on each qualifying event, and
/// a burst when it ends, at the anchors of the object that its settings choose.
class BattleObjectEffect : public Component {
public:
    /// With room for the pieces it shows while it lasts, so that a kept look first shown in the middle of play does not
    /// grow the list then.
    BattleObjectEffect();

    void ShowStartEffect();
    /// Pools the pieces that it shows, unless they have pools: each copy does so as it is made, and a battle does so
    /// for the templates of the looks it has loaded, so that the first effect of a kind makes no copies of them.
    void ReadyPools() const;

    OptionalRef<BattleObject> actor;
    OptionalRef<BattleObject> target;
    bool awakeLoad = true;
    BATTLE_EFFECT_CONTROLLED_TYPE effetTargetType = BATTLE_EFFECT_CONTROLLED_TYPE::BOTH;
    BATTLE_EVENT_TYPE effetConditionType = BATTLE_EVENT_TYPE::NONE;
    BATTLE_EFFECT_TARGET_TYPE effectTargetType = BATTLE_EFFECT_TARGET_TYPE::NONE;
    BATTLE_EFFECT_POSITION_TYPE effectPositionType = BATTLE_EFFECT_POSITION_TYPE::NONE;
    OptionalRef<SceneObject> startEffect;
    OptionalRef<SceneObject> updateEffect;
    OptionalRef<SceneObject> endEffect;

    const std::vector<Ref<zqObjectPoolElement>>& UpdateEffects() const { return updateEffecs; }
    /// Forgets its actor, target and registrations, as a copy fresh from its template has none, for a look that is
    /// kept hidden to be shown again.
    void Recycle();

private:
    void OnCreate() override;
    void OnActivate() override { _ShowEnableEffect(); }
    void OnDeactivate() override;

    bool _CanShow() const;
    bool _IsShooterState() const;
    bool _CheckUpdateCondition(float value) const;
    void _SetTarget();
    void _ShowEnableEffect();
    void _Register(BATTLE_EVENT_TYPE type);
    void _CallBackEventFunction(float value);
    void _ReleaseUpdateEffects();

    std::vector<BattleObjectEffectRegistCallBackData> registCallBack;
    zqEffectEventCallbackHandler callbackHandler;
    std::vector<Ref<zqObjectPoolElement>> updateEffecs;

    ENGINE_COMPONENT(BattleObjectEffect, Component, awakeLoad, effetTargetType, effetConditionType, effectTargetType,
                     effectPositionType, startEffect, updateEffect, endEffect)
};

/// The effects that a status effect shows on its owner, made from named templates.
class BattleObjectEffectSet : public Component {
public:
    /// With room for the effects of a status effect's looks, so that a kept set first used in the middle of play does
    /// not grow then; a set keeps its room from one use to the next.
    BattleObjectEffectSet();

    void SetActor(const Ref<BattleObject>& actorObject) { actor = actorObject; }
    void Add(const std::string& templateName);
    /// The effects of a look's copy.
    void AddLook(const Ref<SceneObject>& look);
    void Add(const Ref<BattleObjectEffect>& effect);
    /// Destroys the effects at once and forgets the actor, as a set fresh from its template has none.
    void Clear();
    /// Forgets the effects, which their new keeper has taken, and the actor.
    void Forget();

    OptionalRef<BattleObject> actor;
    std::vector<Ref<BattleObjectEffect>> effects;

    ENGINE_COMPONENT(BattleObjectEffectSet, Component)
};

/// A marker on the anchors of effects.
class BattleObjectEffectTransform : public Component {
    ENGINE_COMPONENT(BattleObjectEffectTransform, Component)
};

/// Shows an effect at an anchor of a unit, for the tutorial's steps.
class FXCreator : public Singleton<FXCreator> {
public:
    std::vector<Ref<zqObjectPoolElement>> CreateEffect(uint32_t unitId, BATTLE_EFFECT_POSITION_TYPE positionType,
                                                       const Ref<SceneObject>& effectTemplate) const;
    std::vector<Ref<zqObjectPoolElement>> CreateEffect(const Ref<Unit>& unit, BATTLE_EFFECT_POSITION_TYPE positionType,
                                                       const Ref<SceneObject>& effectTemplate) const;

    ENGINE_COMPONENT(FXCreator, Component)
};
