#pragma once

#include "battle/skills/skill_behaviour.h"
#include "battle/units/battle_object.h"
#include "battle/units/cars/car_damage_types.h"
#include "data/battle/status_effect_info.h"
#include "net/protocol/battle_records.h"

class Unit;
class zqStatusEffectBase;
class zqStatusEffectHolder;
namespace ZANTO {
class Player;
}

/// What a hit must have struck to count: a car counts for CAR and PLAYER, a gunner for SHOOTER and PLAYER.
ENGINE_ENUM(HittedTargetType, NONE, SHOOTER, CAR, PLAYER, MAX_COUNT);

/// What a status effect does besides its action while the action is on: most behaviours ask the battle server for
/// follow-up effects, at the start, at intervals or on battle events; two only present. A behaviour runs its base steps
/// and then its own; `link` chains the next behaviour of the same template. Only the client that drives the owner's
/// player asks for anything.
class zqSEActionBehaviourBase : public Component {
public:
    enum class STATE { ENTER, UPDATE, EXIT };

    virtual void OnEnter();
    virtual void OnUpdate(float dt);
    virtual void OnExit();

    /// Along the whole chain.
    void SetOwnerSE(const Ref<zqStatusEffectBase>& owner);
    const Ref<zqStatusEffectBase>& OwnerSE() const { return _OwnerSE; }

    bool Enable = true;
    /// Who drives the owner's player, as its skill manager says at each entry.
    SKILL_CONTROLLER_TYPE controllerType = SKILL_CONTROLLER_TYPE::NONE;
    STATE state = STATE::EXIT;
    OptionalRef<zqSEActionBehaviourBase> link;

protected:
    using Target = ZantoPacket::StatusEffectTarget;
    using Targets = ZantoPacket::StatusEffectTargetInfos;

    int32_t _GetNextSEId(NEXT_SE_SLOT slot) const;
    /// MANUAL or AUTO: this client drives the owner's player, its user's or a computer player that it hosts.
    bool _Drives() const;
    Ref<zqStatusEffectHolder> _Holder() const;
    Ref<BattleObject> _HolderObject() const;
    Ref<ZANTO::Player> _HolderPlayer() const;
    /// The holder's object as the server knows it: its unit, and the gun when it is one.
    Target _SenderRecord() const;
    static Target _TargetRecord(const Ref<BattleObject>& object, int32_t seId);
    /// Each object with the effect of each slot that names one, slot by slot.
    std::vector<Target> _TargetsOf(const std::vector<Ref<BattleObject>>& objects,
                                   const std::vector<NEXT_SE_SLOT>& slots) const;
    /// The level of a car's damage that a damage event stands for.
    static DamagedLevel _DamageLevelOf(float event);
    /// The in-play objects of that kind on the owner unit's own side (FRIENDLY) or the other (anything else).
    std::vector<Ref<BattleObject>> _TeamObjects(BATTLE_TEAM team, ZANTO::STATUSEFFECT_TARGET type) const;
    static bool _FitsHit(const Ref<Unit>& unit, HittedTargetType type);
    /// One request to the server, with the owner effect's id as its root.
    void _Send(const Target& sender, const std::vector<Target>& targets, const std::vector<Target>& deletes) const;
    /// The gun that the hit listeners hear.
    Ref<GunBase> _HolderGun() const { return BattleObject::GetGun(_HolderObject()); }

    Ref<zqStatusEffectBase> _OwnerSE;

private:
    static constexpr int kLongestChain = 16;

    ENGINE_COMPONENT(zqSEActionBehaviourBase, Component, Enable, link)
};

/// The ids that a behaviour's template may keep at hand: its own record and a list of targets.
class zqSEActionBehaviourData : public Component {
public:
    ZantoPacket::StatusEffectTarget myInfo;
    std::vector<ZantoPacket::StatusEffectTarget> targetInfos;

    ENGINE_COMPONENT(zqSEActionBehaviourData, Component, myInfo, targetInfos)
};
