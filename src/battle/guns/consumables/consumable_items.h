#pragma once

#include "core/timers.h"
#include "data/battle/consumable_types.h"

class Unit;

/// What the battle's consumables do: grenades of four kinds, potions, repair kits and stim packs, with the rules
/// for when an AI would use one. The battle does not hand them out yet; these records are the model it stands on.
namespace ZANTO {

/// One grenade's effect at its level. The base throws nothing.
class VirtualServerGrenadeBaseInfo {
public:
    virtual ~VirtualServerGrenadeBaseInfo() = default;

    virtual GrenadeType Type() const { return GrenadeType::None; }
    virtual float DamageToCar() const { return 0; }
    /// `isHide`: the man crouches behind cover.
    virtual float GetDamageToMan(bool /*isHide*/) const { return 0; }
    virtual float DuringTime() const { return 0; }
    virtual int32_t DamageCount() const { return 0; }

    int32_t level = 0;
};

class VirtualServerGrenadeInfo : public VirtualServerGrenadeBaseInfo {
public:
    GrenadeType Type() const override { return GrenadeType::Grenade; }
    float DamageToCar() const override { return damageToCar; }
    float GetDamageToMan(bool /*isHide*/) const override { return damageToMan; }

    float damageToCar = 0;
    float damageToMan = 0;
};

class VirtualServerAcidInfo : public VirtualServerGrenadeBaseInfo {
public:
    GrenadeType Type() const override { return GrenadeType::Acid; }
    float DamageToCar() const override { return damageToCar; }
    int32_t DamageCount() const override { return damageCount; }

    float damageToCar = 0;
    int32_t damageCount = 0;
};

class VirtualServerFlashBangInfo : public VirtualServerGrenadeBaseInfo {
public:
    GrenadeType Type() const override { return GrenadeType::FlashBang; }
    float DuringTime() const override { return duringTime; }

    float duringTime = 0;
};

class VirtualServerMolotovInfo : public VirtualServerGrenadeBaseInfo {
public:
    GrenadeType Type() const override { return GrenadeType::Molotov; }
    float GetDamageToMan(bool isHide) const override { return isHide ? sitDamageToMan : standDamageToMan; }
    int32_t DamageCount() const override { return damageCount; }

    float sitDamageToMan = 0;
    float standDamageToMan = 0;
    int32_t damageCount = 0;
};

/// One consumable's effect at its level. The base does nothing.
class VirtualServerConsumableItemBaseInfo {
public:
    virtual ~VirtualServerConsumableItemBaseInfo() = default;

    virtual ConsumableItemType Type() const { return ConsumableItemType::NONE; }
    virtual float RecoveryHP() const { return 0; }
    virtual float DamageBuff() const { return 0; }
    virtual float ArmorReduce() const { return 0; }
    virtual float DuringTime() const { return 0; }

    int32_t level = 0;
};

class VirtualServerPotionInfo : public VirtualServerConsumableItemBaseInfo {
public:
    ConsumableItemType Type() const override { return ConsumableItemType::POTION; }
    float RecoveryHP() const override { return recoveryHP; }

    float recoveryHP = 0;
};

class VirtualServerRepairKitInfo : public VirtualServerConsumableItemBaseInfo {
public:
    ConsumableItemType Type() const override { return ConsumableItemType::REPAIRKIT; }
    float RecoveryHP() const override { return recoveryHP; }

    float recoveryHP = 0;
};

class VirtualServerStimPackInfo : public VirtualServerConsumableItemBaseInfo {
public:
    ConsumableItemType Type() const override { return ConsumableItemType::STIMPACK; }
    float DamageBuff() const override { return damageBuff; }
    float ArmorReduce() const override { return armorReduce; }
    float DuringTime() const override { return duringTime; }

    float damageBuff = 0;
    float armorReduce = 0;
    float duringTime = 0;
};

/// When an AI may use an item. The base never allows it.
class ItemConditionBase {
public:
    virtual ~ItemConditionBase() = default;

    virtual void Update(float /*dt*/) {}
    virtual bool IsCanUse() { return false; }
    void SetOwner(const Ref<Unit>& owner) { Onwer = owner; }

    OptionalRef<Unit> Onwer;
};

/// A grenade may be thrown once a time drawn between the bounds has passed.
class ItemConditionGerenadeType : public ItemConditionBase {
public:
    void Init(float conditionMaxTime, float conditionMinTime);
    /// Draws a new time and waits for it again.
    void ReSet();
    void Update(float dt) override;
    bool IsCanUse() override { return ret; }

    float maxTime = 0;
    float minTime = 0;
    float goalTime = 0;
    zqTimer timer;
    bool ret = false;

private:
    /// What the timer's callback sets; `ret` follows it at each update.
    Shared<bool> _timeUp = Make<bool>(false);
};

/// A potion may be drunk while the owner lives below a ratio of its hit points drawn between the bounds.
class ItemConditionPotionType : public ItemConditionBase {
public:
    void Init(float conditionMaxHPRatio, float conditionMinHPRatio);
    void ReSet();
    bool IsCanUse() override;

    float maxHPRatio = 0;
    float minHPRatio = 0;
    float goalHp = 0;
};

/// Marks which consumable a scene object is.
class ZantoClientSideItemIdentifier : public Component {
public:
    ClientSideItemType type = ClientSideItemType::Potion;

    ENGINE_COMPONENT(ZantoClientSideItemIdentifier, Component, type)
};

struct ItemStatics {
    static bool IsThrowableItem(ClientSideItemType type);
    static GrenadeType ChangeToThrowableType(ClientSideItemType type);
    static ConsumableItemType ChangeToConsumableType(ClientSideItemType type);
    /// Which of the throwable templates shows the grenade.
    static int32_t GrenadeTemplateIndex(GrenadeType type);
};

} // namespace ZANTO
