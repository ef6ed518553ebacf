#pragma once

#include "battle/skills/skill_cooler.h"
#include "data/battle/skill_info.h"

namespace engine {
class BehaviourTree;
}
class BaseSkillButton;
class STATE_BASE;
class Unit;
class BattleObject;
class GunBase;
class ShooterBase;
class SkillBehaviour;
class SkillStateCommander;
class zqSkillHolder;
class zqStatusEffectHolder;
namespace ZANTO {
class Player;
}

/// One live skill of a unit or gun. It ties the definition to its key, its behaviour, its button (for the player
/// this client controls), its own state graph and its charges; it keeps its can-use flag from the state graphs of its
/// shooter and guns, and tells the network of its start and end.
class zqSkillBase : public Component {
public:
    // Made by the holder, in this order.
    void InitSkillBehaviour();
    void InitSkillBtn();
    void InitData();
    void SetKeyId();

    /// Once: listens for the use condition, asks for a passive skill's effects and starts the graph.
    void PrepareSkill();
    /// Only in a battle with a HUD. Enabling queues the cool-down and shows the button.
    void EnableSkill(bool enable);

    /// With `checkState`, only while ready.
    bool CanUse(bool checkState) const;
    bool NeedCancleSkill() const { return !_canUseSkill; }
    /// Tells the other clients; false without an owner unit.
    bool StartSkill_Net();
    bool RunSkill();
    void OnEndReqSkillCallback(bool cancle);
    void OnEndSkillCallback();
    /// Tells the battle server that the use is over; false without an owner unit.
    bool EndSkill_Net();
    /// The server ended the use.
    void EndSkill();
    void CancleSkill();
    /// Only from the client that reports for the player.
    void AddStatusEffect();
    void EndStatusEffect();
    /// Blinks the gauge and shortens the running cool.
    void ReduceSkillCoolTime(float seconds);
    void OnStartBattle();
    const Ref<BaseSkillButton>& GetSkillIButton() const { return _skillBtn; }

    /// The unit or gun the skill belongs to.
    Ref<BattleObject> OwnerObject() const;
    /// The player the skill belongs to.
    Ref<ZANTO::Player> OwnerPlayer() const;
    const STATE_BASE* State() const;
    bool IsDoingSkill() const;

    zqSkillKeyId skillKeyId;
    Shared<cSkillInfo> skillData = Make<cSkillInfo>();
    OptionalRef<zqSkillHolder> OwnerSkillHolder;
    OptionalRef<SkillBehaviour> skillBehaviour;
    OptionalRef<zqStatusEffectHolder> OwnerSEHolder;
    /// The sub-tree with which a computer gunner uses the skill, or none.
    Shared<engine::BehaviourTree> skillBTAsset;
    Event<> endReqCallback;
    Event<> endCompleteCallback;
    OptionalRef<ShooterBase> OwnerShooter;
    OptionalRef<GunBase> OwnerGun;
    /// The template until the skill is initialised, then the skill's own copy.
    OptionalRef<SkillStateCommander> commander;
    Shared<SkillCooler> coolTimer;
    /// Set by tutorials for the computer to use this skill.
    bool customSkillFlag = false;
    zqSkillAddStat addSkillStat;

private:
    void OnFrame() override;
    void OnDestroy() override { _RemoveCallBacks(); }

    void _SetCallBacks();
    void _RemoveCallBacks();
    void _OnChangeShooterState(const STATE_BASE* state);
    void _OnChangeGunState(const STATE_BASE* state);
    void _CheckSkillUsage() { _canUseSkill = _gunStateCheck && _shooterStateCheck; }
    bool _ListensToShooter() const;
    bool _ListensToGuns() const;
    /// The unit that reports the skill, and the gun id it reports with.
    Ref<Unit> _ReportingUnit(int32_t& gunId) const;

    Ref<BaseSkillButton> _skillBtn;
    bool _canUseSkill = true;
    bool _prepared = false;
    bool _gunStateCheck = true;
    bool _shooterStateCheck = true;

    ENGINE_COMPONENT(zqSkillBase, Component, commander)
};
