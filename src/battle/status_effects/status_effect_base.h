#pragma once

#include "data/battle/status_effect_info.h"
#include "net/protocol/battle_records.h"

class BaseStatusEffectIcon;
class BattleObjectEffectSet;
class StatusEffectPool;
class BattleObject;
class StatusEffectIconManager;
class zqStatusEffectAction;
class zqStatusEffectCondition;
class zqStatusEffectHolder;

/// One status effect laid on one battle object, as the battle server started it. It waits for its start condition,
/// then switches its action on and off by its update condition until its end condition holds or the server ends it.
/// While it is shown, the watched player's bar carries its icon.
class zqStatusEffectBase : public Component {
public:
    /// Keeps the definition and builds the parts from it.
    void Init(const Shared<cSatausEffectInfo>& newInfo);
    /// Lets the start condition be checked.
    void StartStatusEffect();
    /// One step, which the player's manager runs once a frame.
    void UpdateFrame(float dt);
    void ForceUpdate();
    /// Asks the holder to delete this effect.
    void EraseMe();
    /// Adds or removes the icon on the watched player's bar, and the crosshair gauge with it.
    void EnableIcon(bool enable);
    void CreateIcon();
    /// Fed by a timed condition: its share of the time gone and the seconds left.
    void RemainConditionTime(float ratio, float remainTime);
    uint32_t getId() const { return info ? info->SEId : 0; }
    const Ref<BaseStatusEffectIcon>& getIcon() const { return _Icon; }
    /// Stops every condition's listeners, just before the effect goes.
    void OnDelete();
    /// Sets a deleted effect back to what its templates made, keeping its action and condition holders for the next
    /// build, and gives it and its parts new identities. Its looks go back to the pool, its behaviour goes; its icon,
    /// if any is left, too.
    void Recycle(StatusEffectPool& pool);
    /// Copies an action holder and three condition holders from their templates for the first build to take, as a
    /// recycled effect keeps its own.
    void ReadyParts();

    /// The follow-up id of a slot in the effect's definition; 0 for any other slot.
    static int32_t GetNextSEId(NEXT_SE_SLOT slot, const Ref<zqStatusEffectBase>& effect);
    /// The server's record for an object: a gun names its owner and itself, anything else its unit.
    static ZantoPacket::StatusEffectTarget GetConvertData(const Ref<BattleObject>& battleObject, int32_t seId);

    Shared<cSatausEffectInfo> info;
    Ref<zqStatusEffectHolder> OwnerSEHolder;
    bool canAction = false;
    Ref<zqStatusEffectAction> action;
    Ref<zqStatusEffectCondition> startCondition;
    Ref<zqStatusEffectCondition> updateCondition;
    Ref<zqStatusEffectCondition> endCondition;
    /// Shown for as long as the effect is; a part of the template.
    OptionalRef<BattleObjectEffectSet> effect;
    /// Shown only while the action acts: a part of the template on an object of its own, moved under the action
    /// holder when that is built.
    OptionalRef<BattleObjectEffectSet> actionEffect;

private:
    /// The action holder, its behaviour, the three condition holders and the effect sets, in that order.
    void SetStatusEffect(const Shared<cSatausEffectInfo>& newInfo);
    void OnActivate() override { EnableIcon(true); }
    void OnDeactivate() override { EnableIcon(false); }

    /// The display of the holder's player, when it has one.
    Ref<StatusEffectIconManager> _Display() const;
    void _BuildAction();
    /// Shows the named effects on the holder's battle object.
    void _BuildEffectSet(const Ref<BattleObjectEffectSet>& set, const std::array<std::string, 3>& names) const;
    Ref<zqStatusEffectCondition> _BuildCondition(const sSEConditionInfo& condition, const char* name);
    static bool _Holds(const Ref<zqStatusEffectCondition>& condition);

    Ref<BaseStatusEffectIcon> _Icon;
    bool _activateAimGauage = false;
    /// The holders of an earlier use, which the next build takes before it copies any template.
    Ref<zqStatusEffectAction> _keptAction;
    std::array<Ref<zqStatusEffectCondition>, 3> _keptConditions;
    size_t _conditionsTaken = 0;

    ENGINE_COMPONENT(zqStatusEffectBase, Component, effect, actionEffect)
};
