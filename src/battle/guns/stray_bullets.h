#pragma once

#include "battle/skills/skill_relay.h"
#include "battle/units/battle_smart_object.h"
#include "battle/units/unit.h"
#include "core/prelude.h"
#include "data/battle/skill_info.h"
#include "data/battle/status_effect_info.h"
#include "net/battle/battle_packet_data.h"
#include "net/protocol/battle_records.h"

class BulletGun;
class FireChainStrayBullet;
class FireStrayBulletSE;
class ShooterBase;
class SkillBehaviour;
class SkillProjectile;
class StatusEffectFireCaller;
class Unit;

// Stray bullets and chain objects: projectiles that skills and status effects fire out of a gunner's gun, to the
// point that the gun's present aim would strike. A chain object then jumps on to the car of another player of the
// struck team. The client that acts for the firing player decides everything and relays it; every client flies its
// own copy.

/// A position as the relay records carry it.
struct Vector3Data {
    float x = 0;
    float y = 0;
    float z = 0;

    static Vector3Data FromVector3(Vec3 value) { return {value.x, value.y, value.z}; }
    Vec3 ToVector3() const { return {x, y, z}; }

    ENGINE_RECORD(Vector3Data, x, y, z)
};

/// A stray bullet fired: relayed to the room; the clients that do not act for the firing player fly their copy.
class BP_FIRE_STRAYBULLET : public BattlePacketDataBase {
public:
    BATTLEPACKETID GetID() const override { return BATTLEPACKETID::FIRE_STRAYBULLET; }
    void RcvMessage() override;
    void Run() override {}
    virtual Ref<FireStrayBulletSE> _FireStrayBullet();

    /// Relays the record, then flies it here when this client acts for the firing player; none otherwise.
    Ref<FireStrayBulletSE> FireNet();

    int32_t actiorUnitId = 0;
    std::string strayBulletTemplateName = "-";
    int32_t targetUnitId = 0;
    bool hitted = false;
    int32_t targetHitboxIndex = -1;
    /// On a hit, the point in the struck hit box's space; else the point on the target player's bullet board.
    Vector3Data hitLocalPosition;

    BATTLE_PACKET(BP_FIRE_STRAYBULLET, actiorUnitId, strayBulletTemplateName, targetUnitId, hitted, targetHitboxIndex,
                  hitLocalPosition)
};

/// A chain object fired, with the id under which the firing client registered it.
class BP_FIRE_CHAIN_OBJECT : public BP_FIRE_STRAYBULLET {
public:
    BATTLEPACKETID GetID() const override { return BATTLEPACKETID::FIRE_CHAIN_OBJECT; }
    void RcvMessage() override;
    Ref<FireChainStrayBullet> _FireChainStrayBullet();

    /// Flies the chain object here when this client acts for the firing player, registers it, and relays the record
    /// with its id, so that every client's copy answers to the same id. None on other clients.
    Ref<FireChainStrayBullet> FireNet();

    BattleSmartObjectID smartObjectID;

    BATTLE_PACKET_FROM(BP_FIRE_CHAIN_OBJECT, BP_FIRE_STRAYBULLET, smartObjectID)
};

/// A chain object's jump to another car; acted on by every client that knows the object, the sender included.
class BP_MOVE_CHAIN_OBJECT : public BattlePacketDataBase {
public:
    BATTLEPACKETID GetID() const override { return BATTLEPACKETID::MOVE_CHAIN_OBJECT; }
    void RcvMessage() override { _MoveStrayBullet(); }

    BattleSmartObjectID smartObjectID;
    int32_t targetUnitID = 0;

    BATTLE_PACKET(BP_MOVE_CHAIN_OBJECT, smartObjectID, targetUnitID)

private:
    void _MoveStrayBullet();
};

/// A chain object's end: it goes back to its pool 10 s later.
class BP_END_CHAIN_OBJECT : public BattlePacketDataBase {
public:
    BATTLEPACKETID GetID() const override { return BATTLEPACKETID::END_CHAIN_OBJECT; }
    void RcvMessage() override { _EndStrayBullet(); }

    BattleSmartObjectID smartObjectID;
    int32_t targetUnitID = 0;

    BATTLE_PACKET(BP_END_CHAIN_OBJECT, smartObjectID, targetUnitID)

private:
    void _EndStrayBullet();
};

/// Who fires, at what, and the flight's two ends, as each client resolves them from its own scene.
struct StrayBulletFlight {
    Ref<ShooterBase> _actorShooter;
    Ref<BulletGun> _actorGun;
    Ref<Unit> _actorCar;
    Ref<Unit> _targetUnit;
    /// What the flight's end hangs on.
    Ref<SceneObject> _targetHit;
    /// The resolved world point struck.
    Vec3 point{};

    /// False when the firing unit is not a shooter.
    bool Resolve(const BP_FIRE_STRAYBULLET& data);
};

/// A stray bullet in flight, on its pooled template.
class FireStrayBullet : public Component {
public:
    /// The record for the shooter's selected gun aimed at its aim target; none without one.
    static Shared<BP_FIRE_STRAYBULLET> MakeTargetData(const Ref<ShooterBase>& fireShooter);
    void FireStart(const BP_FIRE_STRAYBULLET& record);
    virtual void Explosion() {}

    BP_FIRE_STRAYBULLET data;
    OptionalRef<SkillProjectile> projectile;

protected:
    Ref<ShooterBase> _actorShooter;
    Ref<BulletGun> _actorGun;
    Ref<Unit> _actorCar;
    Ref<Unit> _targetUnit;
    Ref<SceneObject> _targetHit;
    RoutineHandle fireRoutine;

private:
    Routine _Fire();
    bool _InitData();

    ENGINE_COMPONENT(FireStrayBullet, Component, projectile)
};

/// A stray bullet that a status effect fired: where it strikes, it asks the server for the effect's follow-ups.
class FireStrayBulletSE : public FireStrayBullet {
public:
    void Explosion() override;

    Shared<StatusEffectFireCaller> explosionScript;
    std::vector<NEXT_SE_SLOT> nextSEIDs;

    ENGINE_COMPONENT(FireStrayBulletSE, FireStrayBullet, nextSEIDs)
};

/// A stray bullet that, after striking a unit, jumps on to the car of another player of the struck team, as many
/// times as its chain count allows.
class FireChainStrayBullet : public BattleSmartObjectBase {
public:
    /// As the stray bullet's; the id stays zero until the chain object is registered.
    static Shared<BP_FIRE_CHAIN_OBJECT> MakeTargetData(const Ref<ShooterBase>& fireShooter);
    /// The same into a record kept from one throw to the next: every field but the template's name is set anew, and
    /// the name keeps its room. False, with the record so set, when there is nothing to aim at.
    static bool AimTargetData(const Ref<ShooterBase>& fireShooter, BP_FIRE_CHAIN_OBJECT& record);
    void FireStart(const BP_FIRE_CHAIN_OBJECT& record);
    void MoveNext(const BP_MOVE_CHAIN_OBJECT& record);
    BP_MOVE_CHAIN_OBJECT MakeMoveTargetData(const Ref<Unit>& target) const;
    virtual void Explosion();
    /// What the flight is going to, or struck last.
    const Ref<Unit>& TargetUnit() const { return _targetUnit; }

    Shared<BP_FIRE_STRAYBULLET> data;
    OptionalRef<SkillProjectile> projectile;
    int32_t chainCount = 1;

protected:
    void _MoveNextNet(const Ref<Unit>& targetUnit);
    /// On the acting client: the next car of the struck team, while the chain may jump.
    void _NextCheckNet(const Ref<Unit>& targetUnit);
    void _End() {}
    void _Launch(const Ref<SceneObject>& from, Vec3 fromPos, const Ref<SceneObject>& to, Vec3 toPos);

    Ref<ShooterBase> _actorShooter;
    Ref<BulletGun> _actorGun;
    Ref<Unit> _actorCar;
    Ref<Unit> _targetUnit;
    Ref<SceneObject> _targetHit;
    Vec3 _hitLocal{};
    RoutineHandle fireRoutine;
    bool firstNext = false;

    void OnCreate() override;

private:
    /// The jumps that the template allows, given back to a pooled copy at each fire.
    std::optional<int32_t> _templateChainCount;
    /// What `data` holds from the first fire on: made with room for the template's name as the copy is made or
    /// pooled, and written over at each fire, so that a fire in play copies the name into room it has.
    Shared<BP_FIRE_CHAIN_OBJECT> _kept;

    Routine _Fire();
    bool _FireInitData();

    ENGINE_COMPONENT(FireChainStrayBullet, BattleSmartObjectBase, projectile, chainCount)
};

/// A chain object that a status effect fired: each strike asks the server for the effect's follow-ups.
class FireChainStrayBulletSE : public FireChainStrayBullet {
public:
    void Explosion() override;

    Shared<StatusEffectFireCaller> explosionScript;
    std::vector<NEXT_SE_SLOT> nextSEIDs;

    ENGINE_COMPONENT(FireChainStrayBulletSE, FireChainStrayBullet, nextSEIDs)
};

/// A chain object that a skill threw: each strike sends the skill's damage and effects to the server.
class FireChainStrayBulletSkill : public FireChainStrayBullet {
public:
    void Explosion() override;

    Ref<SkillBehaviour> OwnerBehaviour;
    ZANTO::SKILL_TARGET_TYPE targetType = ZANTO::SKILL_TARGET_TYPE::NONE;
    SKILL_SE_SLOT_NUM SESlotNum01{};
    SKILL_SE_SLOT_NUM SESlotNum02{};
    SKILL_SE_SLOT_NUM SESlotNum03{};
    SKILL_DAMAGE_SLOT_NUM damageSlotNum{};

protected:
    /// Makes room for the most effects and targets that one strike sends, as the copy is made or pooled.
    void OnCreate() override;
    /// Appends the skill's targets on the unit, one for each of its effects.
    void _GetSkillTarget(const Ref<Unit>& unit, std::vector<ZantoPacket::SkillTarget>& targets) const;
    /// Written into storage kept from strike to strike, as a chain strikes again and again.
    const ZantoPacket::SkillTargetInfos& _GetTargetInfo(const Ref<Unit>& target);

private:
    std::vector<SkillFireData> _SEIds;
    ZantoPacket::SkillTargetInfos _targets;

    ENGINE_COMPONENT(FireChainStrayBulletSkill, FireChainStrayBullet)
};
