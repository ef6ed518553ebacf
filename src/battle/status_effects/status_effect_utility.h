#pragma once

#include "battle/status_effects/status_effect_actions.h"
#include "battle/units/battle_object.h"

class GunBase;
class ShooterBase;
class zqSkillBase;
namespace ZANTO {
class Player;
}

ENGINE_ENUM(UTILITY_TYPE, NONE = 0, HP_STEAL = 601, ELECTRIC_SHOCK = 602,
            ADJUST_SKILLCOOLSEC_SKILLGROUP_HITSHOOTER = 603, CHARGING_SHOT = 604, REMOVE_HPREGEN = 605,
            REMOVE_BUFFS = 606, KNOCKBACK = 607, DAMAGE = 608, ZOMBIE = 609, GOD = 610,
            ADJUST_SKILLCOOLRATIO_SKILLTYPE = 611, ADJUST_SKILLCOOLRATIO_SKILLGROUP = 612, ABSORBER = 613,
            DAMAGE_FROM_STRAYBULLET = 614, DAMAGE_FROM_GRENADE_SHOOTER = 615, DAMAGE_FROM_ENGINEFIRE = 616,
            RELOAD_POWERBULLET_GAPCOUNT = 617, FIRE_STRAY_BULLET = 618, ADJUST_CARPANELTY_MOBILITY = 621,
            DAMAGE_FROM_OFFENSIVESKILLS = 622, MAGAZINE_TO_ZERO = 623, FIRE_CHAIN_OBJECT = 624,
            ADJUST_SKILLCOOLSEC_SKILLGROUP_HITSHOOTERHEAD = 625, ADJUST_SKILLCOOLSEC_SKILLGROUP_HITCAR = 626,
            ADJUST_SKILLCOOLSEC_SKILLGROUP_HITCARENGINE = 627, RESET_RECOIL = 628, MAX_COUNT = 629);

/// The actions that are not a stat: listeners on the gun's events (cool-downs, power bullets, stray bullets and chain
/// objects), cool-down ratios, cleansing, knock-back and the magazine. Nothing happens on an object without a gun.
class zqSEAction_Utility : public zqSEActionBase {
public:
    zqSEAction_Utility(const Ref<zqStatusEffectBase>& owner, const sSEActionInfo& info, const Ref<BattleObject>& actor);
    ~zqSEAction_Utility() override;

    void Start() override;
    void End() override;

    Ref<BattleObject> targetObject;
    Ref<GunBase> targetGun;
    Ref<ZANTO::Player> targetPlayer;
    ValueDataType valueType = ValueDataType::NONE;
    UTILITY_TYPE targetUtilType = UTILITY_TYPE::NONE;
    bool Changed = false;
    float AddedValue3 = 0;
    float AddedValue4 = 0;
    std::vector<Ref<zqSkillBase>> controlledSkills;

private:
    /// The gun event that a listening kind waits for, or none.
    std::optional<BATTLE_EVENT_TYPE> _ListenedEvent() const;
    void _Listen(bool listen);
    void _OnEvent(float value);
    void _ReduceCoolTime() const;
    void _ChangePowerBullets() const;
    void _FireStrayBullet() const;
    void _FireChainObject() const;
    bool _MayFire() const;
    Ref<ShooterBase> _FiringShooter() const;
    /// The prefix and value 4 in its shortest form: 2 gives "…2", 2.5 "…2.5".
    std::string _TemplateName(std::string_view prefix) const;
    void _AdjustCoolRatio(bool bySkillType);
    void _KnockBack() const;
    void _EraseOwner() const;
    bool _OwnerIsControlled() const;
    void _RefreshFireDisplay() const;

    bool _listening = false;
};
