#pragma once

#include "core/function_handler.h"
#include "core/prelude.h"

class GunBase;
class ShooterBase;
class Shooter;
class Driver;
class Unit;
class ZantoCar;
class StateCommanderBase;
class BattleObjectEffectManagerSet;

namespace ZANTO {

/// What a battle object is, as each class reports it.
ENGINE_ENUM(BATTLE_OBJECT_TYPE, NONE, OBJ, GUN, UNIT, SHOOTER, DRIVER, CAR, GOLDTRUCK, UNITPROP, PROPBOX, MAX_COUNT);

/// Where a skill or a status effect applies, seen from the object that carries it.
ENGINE_ENUM(BATTLE_EFFECT_TARGET_TYPE, NONE = 0, SHOOTER = 100, DRIVER = 200, CAR = 300, GUN = 400, MAX_COUNT = 401);

} // namespace ZANTO

using ZANTO::BATTLE_EFFECT_TARGET_TYPE;
using ZANTO::BATTLE_OBJECT_TYPE;

/// The events of one battle object's hub. Several names share a value: the START and END names mark ranges, and the
/// shooter and car ranges overlap because a shooter and a car never share a hub.
enum class BATTLE_EVENT_TYPE : int32_t {
    NONE = 0,
    GUN_EVENT_START = 100,
    ALWAYS = 100,
    RELOAD = 200,
    FIRE = 300,
    HIT_ALL = 400,
    HIT_CAR = 410,
    HIT_SHOOTER = 420,
    HIT_HEAD = 430,
    HIT_ENGINE = 440,
    HIT_DAMAGE_FOR_SKILL = 550,
    RCV_HIT_GUN = 600,
    GUN_EVENT_END = 600,
    UNIT_EVENT_START = 1000,
    DIE = 1000,
    UNIT_HP_CHANGED = 1010,
    SHOOTER_STAND = 2000,
    SHOOTER_CROUCH = 2010,
    SHOOTER_BUSY = 2020,
    UNIT_EVENT_END = 2020,
    CAR_DAMAGE_EVENT_START = 2000,
    CAR_DAMAGE_STATE01 = 2000,
    CAR_DAMAGE_STATE02 = 2001,
    CAR_DAMAGE_STATE03 = 2002,
    CAR_DAMAGE_EVENT_END = 2002,
    MAX_COUNT = 2003,
};

/// Who an object is for the battle server.
struct BattleObjectIdSet {
    int32_t player_id = 0;
    int32_t unit_id = 0;
    int32_t gun_id = 0;

    bool operator==(const BattleObjectIdSet&) const = default;

    ENGINE_RECORD(BattleObjectIdSet, player_id, unit_id, gun_id)
};

using BattleEventHub = FunctionHandler<BATTLE_EVENT_TYPE, float>;

/// Anything that takes part in a battle: guns, shooters, drivers, cars, props. It carries a type, the ids the server
/// knows it by, the anchors of its visual effects, a state commander and a hub of battle events.
class BattleObject : public Component {
public:
    virtual BattleObjectIdSet GetIDs() const { return {}; }
    virtual BATTLE_OBJECT_TYPE GetBattleObjectType() const { return BATTLE_OBJECT_TYPE::OBJ; }

    // From any battle object to the object related to it; none when that does not exist.

    static Ref<GunBase> GetGun(const Ref<BattleObject>& obj);
    static Ref<ShooterBase> GetOwnerShooter(const Ref<BattleObject>& obj);
    static Ref<Unit> GetUnit(const Ref<BattleObject>& obj);
    static Ref<ShooterBase> GetShooterBase(const Ref<BattleObject>& obj);
    /// A gunner, never a driver.
    static Ref<Shooter> GetShooter(const Ref<BattleObject>& obj);
    static Ref<ShooterBase> GetMainShooter(const Ref<BattleObject>& obj);
    static Ref<ZantoCar> GetCar(const Ref<BattleObject>& obj);
    static Ref<Driver> GetDriver(const Ref<BattleObject>& obj);
    /// GUN, SHOOTER and CAR give the related object; any other type the target itself.
    static Ref<BattleObject> GetBattleObject(const Ref<BattleObject>& target, BATTLE_OBJECT_TYPE type);
    /// Where an effect applies; the target itself whenever the unit it needs is missing.
    static Ref<BattleObject> GetBattleObject(const Ref<BattleObject>& target, BATTLE_EFFECT_TARGET_TYPE type);

    OptionalRef<BattleObjectEffectManagerSet> effectManager;
    /// Set by the guns and shooters that use one.
    OptionalRef<StateCommanderBase> commander;
    /// Made with the object and never replaced.
    BattleEventHub eventCallbackHandler;

protected:
    /// Finds the effect anchors. Subclasses that replace it say so.
    void OnCreate() override;
    /// An empty set of effect anchors, when there is none yet.
    void _MakeEffectSet();

    ENGINE_COMPONENT(BattleObject, Component)
};
