#pragma once

#include "battle/units/battle_object.h"
#include "core/prelude.h"
#include "net/protocol/battle_records.h"

#include <array>
#include <cstddef>

class BattlePlayerManager;
class HitBox;
class ScreenEffectManager;
class ShooterBase;
class Unit;
class ZantoHPGauge;
namespace ZANTO {
class Player;
}

/// The hit points of one unit, as the battle server reports them, and what a loss of them shows: the unit's hurt,
/// the phone's vibration, the camera and screen for the local player, damage numbers for the others, the low-HP effect.
/// It also owns the unit's hit boxes and picks the core one. The client never computes damage here.
class HealthSystem : public Component {
public:
    /// One server record: `hp` is the unit's hit points after the hit.
    void SetHP(float hp, const ZantoPacket::DamageTypeUnit& damageType);
    /// Gives the units of the battle that a server sync names their hit points, record by record; an unknown unit is
    /// logged and passed over. After each record the unit's hub hears UNIT_HP_CHANGED with what the update changed of
    /// the received value: nonzero only when the health clamped or refused it. A unit that its loss destroys takes no
    /// more of the records, and the next units still take theirs.
    static void TakeSync(const BattlePlayerManager& units, const ZantoPacket::HPInfo& sync);
    /// Ignored once the health is dead.
    void SetRecoveryMaxHP(float hp)
    {
        if (!dead)
            recoveryMaxHP = hp;
    }
    /// Every hit box goes to 0 and the health is dead.
    void OnDie();
    /// Loads the overlays that the hits on the player's own units show, so that the first hit makes none.
    static void LoadScreenEffects(ScreenEffectManager& effects);

    float currentHP() const { return _currentHP; }
    void SetCurrentHP(float value)
    {
        _currentHP = value;
        dirtyCurrentHP = true;
    }
    /// 0 when maxHP is 0 or below.
    float GetCurrentHPRatio();

    const Ref<Unit>& OwnerUnit() const { return _OwnerUnit; }
    void SetOwnerUnit(const Ref<Unit>& unit);

    /// Indices count from 1.
    Ref<HitBox> GetHitBox(int hitboxIndex) const;
    Ref<HitBox> GetCoreHitBox() const;
    /// The hit boxes under the unit's object whose nearest health system is this one, in hierarchy order.
    void RebindHitBoxes();
    bool IsMyHitBox(const HitBox& hitBox) const;
    void InitHPGauge();
    /// Takes a hit box out of the list (detached parts); its index stays known.
    void RemoveHitBox(const Ref<HitBox>& hitBox);

private:
    // What a server sync reads and writes of each unit, first, so that it lies in one line of the object: a sync's
    // records reach units that the frames between syncs do not touch.
    float _currentHP = 1;

public:
    float maxHP = 1;
    float currentHPRatio = 1;
    float recoveryMaxHP = 0;
    bool dirtyCurrentHP = false;
    bool dead = false;

private:
    /// What the owner unit is, which its class decides: kept when the owner is set, so that a sync reads it here.
    BATTLE_OBJECT_TYPE _ownerKind = BATTLE_OBJECT_TYPE::OBJ;

public:
    Ref<ZantoHPGauge> hpGauge;

private:
    Ref<ShooterBase> _OwnerShooter;
    Ref<Unit> _OwnerUnit;

public:
    Ref<ZANTO::Player> OwnerPlayer;
    float recoveryRatio = 0;
    float recover = 0;
    float recoveryStartTime = 0;
    std::vector<Ref<HitBox>> hitBoxes;
    OrderedMap<int32_t, Ref<HitBox>> hitBoxesDictionary;
    int32_t coreHitBoxIndex = 0;
    /// The object type and the HP ratio after a loss; for the HUD's warnings.
    Callback<BATTLE_OBJECT_TYPE, float> onDamageCallback;
    /// The damage and the HP ratio after it; for skills.
    Event<float, float> onDamageHpCallback;

    /// Every loss of a unit that this client does not steer, with the unit and the server's record: the HUD shows it
    /// as a number. Listeners subscribe once, so that no loss looks for them.
    static inline GlobalEvent<float, const Ref<Unit>&, const ZantoPacket::DamageTypeUnit&> othersLoss;

private:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnDestroy() override;

    void _SetHP(float hp, const ZantoPacket::DamageTypeUnit& damageType);
    void _OnDamage(float damage, const ZantoPacket::DamageTypeUnit& damageType);
    void _UpdateLowHP();
    bool _IsControlledPlayer() const;

    bool _lowHP = false;
    float _lowHPRatio = 0.3f;
    /// Makes the health whole lines long, so that each one carved after another starts a line, as its members' order
    /// counts on.
    [[maybe_unused]] std::array<std::byte, 16> _toWholeLines{};

    ENGINE_COMPONENT(HealthSystem, Component, maxHP, recoveryRatio, recover, recoveryStartTime)
};
