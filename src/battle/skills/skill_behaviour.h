#pragma once

#include "battle/skills/skill_relay.h"
#include "battle/units/unit.h"
#include "battle/units/zanto_animators.h"
#include "core/timers.h"
#include "data/master/defs/defs_battle.h"

class BattleObject;
class HealthSystem;
class Unit;
class ZantoBaseAnimator;
class ZantoHpBar;
class zqSkillBase;
class zqSkillHolder;
struct SkillFireData;
namespace ZANTO {
class Player;
}

namespace ZANTO {
/// How this client takes part in a skill: it decides from its user's input (MANUAL) or for a computer player (AUTO),
/// follows another client's decisions (RECEIVER), or decides and feeds itself without the network (TEST).
ENGINE_ENUM(SKILL_CONTROLLER_TYPE, NONE, MANUAL, AUTO, RECEIVER, TEST, MAX_COUNT);
ENGINE_ENUM(SKILL_CAST_INTURRUPT_TYPE, NONE, HP, COUNT, MAX_COUNT);
/// How a step that plays an animation ends.
ENGINE_ENUM(SKILL_END_TYPE, NONE, ANIMATION_END_CALLBACK, TIME);
} // namespace ZANTO

using ZANTO::SKILL_CAST_INTURRUPT_TYPE;
using ZANTO::SKILL_CONTROLLER_TYPE;
using ZANTO::SKILL_END_TYPE;
using ZANTO::SKILL_TARGET_TYPE;

class SkillStateBase;

/// What an active skill does once started: its steps, the objects below its template's root, run one at a time.
/// Each step ends itself and names the one that follows. Every client of the battle runs the same behaviour for the
/// same use; what must come out the same everywhere is decided on one client and relayed to all, the decider too.
class SkillBehaviour : public Component {
public:
    /// The owning object, unit and body, from the holder.
    void SetOwnerObj();
    /// A new use: every step reset, then the first one started.
    void StartBehaviour();
    void Next(const Ref<SkillStateBase>& state, const Ref<SkillStateBase>& next);
    /// The end request runs at once when the template or a finished step says that the cool-down starts now.
    void CallBackimmediatelyCool();
    /// Resets, then asks to end without spending a charge, then ends.
    void CancleBehaviour();
    /// The server ended the use: asks to end, then ends.
    void EndBehaviour();

    /// The step waits for the next relayed record.
    void SetReadyState(const Ref<SkillStateBase>& state);
    void RecvPacket(const ZantoPacket::SkillRelayDataInfos& data);
    /// The step waits, and the record goes to every client of the room, this one included.
    void SendPacket(const Ref<SkillStateBase>& state, const ZantoPacket::SkillRelayDataInfos& data);
    /// Pairs the record with the step here, without the network.
    void TestSendPacket(const Ref<SkillStateBase>& state, const ZantoPacket::SkillRelayDataInfos& data);

    OptionalRef<zqSkillBase> OwnerSkill;
    OptionalRef<zqSkillHolder> OwnerHolder;
    OptionalRef<SkillStateBase> startState;
    Ref<SkillStateBase> nowState;
    Ref<BattleObject> OwnerObj;
    Ref<Unit> OwnerUnit;
    Ref<ZantoBaseAnimator> zantoAnimator;
    SKILL_CONTROLLER_TYPE controllerType = SKILL_CONTROLLER_TYPE::NONE;
    Shared<SkillBehaviourPacketPlayer> packetPlayer = Make<SkillBehaviourPacketPlayer>();
    /// Once per use: false when a charge is spent, true when the use was broken off.
    Callback<bool> endReqCallback;
    Callback<> endCompleteCallback;
    /// The cool-down starts as soon as the behaviour does.
    bool immediatelyCool = false;
    bool forceCoolTimeRun = false;
    /// What the use came to, reported with its end.
    float endValue = 0;

private:
    /// The id of the gun the skill belongs to, or 0.
    int32_t GunId() const;
    void OnCreate() override;
    void _AddChild();
    void _Reset();
    void _RunEndRequest(bool cancle);
    void _RunEnd();

    OrderedMap<int32_t, Ref<SkillStateBase>> skillState;

    ENGINE_COMPONENT(SkillBehaviour, Component, startState, immediatelyCool)
};

/// One step of a behaviour, on its own object below the behaviour's root. It is started right after its object is
/// activated, must end itself (or give up the use), releases what it took when it ends, and keeps nothing from one
/// use to the next that it does not reset.
class SkillStateBase : public Component {
public:
    virtual void OnStartState() {}
    virtual void OnEndState() {}
    /// Relays the record to the room through the behaviour; the step waits for its echo.
    virtual void SendPacket(const ZantoPacket::SkillRelayDataInfos& data);
    /// Once per waited record, after the packet player stored what it carries.
    virtual void RecvPacket(const ZantoPacket::SkillRelayDataInfos& /*data*/) {}
    /// Pools what the step spawns when it runs, so that the battle's loading makes those copies and not the first use.
    virtual void ReadyPools() const {}

    /// Moves on to `defaultnext`, or to the step the template names when that is none.
    void EndState(const Ref<SkillStateBase>& defaultnext = nullptr);
    /// Gives up the whole use.
    void CancleSkill();
    void SelectReadyState();

    int32_t stepNum = 0;
    Ref<SkillBehaviour> OwnerBehaviour;
    OptionalRef<SkillStateBase> nextState_success;
    /// When this step ends, the skill's cool-down starts.
    bool forceCoolTimeRun = false;
    Shared<SkillBehaviourPacketPlayer> packetData;

protected:
    void _SetPaketData();
    /// The units that the packet's targets name and that are in play, in the packet's order.
    std::vector<Ref<Unit>> _TargetUnits() const;
    /// The ids of each unit related to the object, as targets of this skill.
    std::vector<ZantoPacket::SkillTarget> _GetTarget(const Ref<BattleObject>& battleObject,
                                                     SKILL_TARGET_TYPE targetType) const;
    /// The same, once per fire entry, grouped by entry.
    std::vector<ZantoPacket::SkillTarget> _GetTarget(const Ref<BattleObject>& battleObject,
                                                     SKILL_TARGET_TYPE targetType,
                                                     const std::vector<SkillFireData>& data) const;
    /// Every entry of the use's target list, expanded.
    ZantoPacket::SkillTargetInfos _GetTarget(SKILL_TARGET_TYPE targetType,
                                             const std::vector<SkillFireData>& skillFireData);
    /// The units of a side's players in play, kept by type.
    static std::vector<Ref<Unit>> _GetTarget(BATTLE_TEAM team, SKILL_TARGET_TYPE targetType);
    /// The units related to one unit; none for a type outside SELECTED_TARGET to DRIVER.
    static std::optional<std::vector<Ref<Unit>>> _GetTarget(const Ref<Unit>& targetUnit, SKILL_TARGET_TYPE targetType);

    /// The skill id of the behaviour's skill, or 0.
    int32_t _SkillId() const;

    ENGINE_COMPONENT(SkillStateBase, Component, nextState_success, forceCoolTimeRun)
};

/// A step that simply acts.
class SkillActionBase : public SkillStateBase {
    ENGINE_COMPONENT(SkillActionBase, SkillStateBase)
};

/// The last step: it tells the battle server that the use is over.
class SkillExitBase : public SkillStateBase {
public:
    void OnStartState() override;

    ENGINE_COMPONENT(SkillExitBase, SkillStateBase)
};

/// A step that acts as this client takes part: it decides on the deciding client and waits for the decision on the
/// others.
class SkillControllerBase : public SkillStateBase {
public:
    void OnStartState() override { runController(); }
    void runController();

protected:
    virtual void _RunManual() {}
    virtual void _RunAuto() {}
    virtual void _RunReceiver() {}
    virtual void _RunTest() {}

    ENGINE_COMPONENT(SkillControllerBase, SkillStateBase)
};

/// A cast that succeeds after its time unless damage breaks it off first.
class SkillCastBase : public SkillStateBase {
public:
    void OnStartState() override;
    void OnEndState() override;
    void Damaged(float damage, float hpRatio);

    OptionalRef<SkillStateBase> nextState_fail;
    SKILL_CAST_INTURRUPT_TYPE inturruptType = SKILL_CAST_INTURRUPT_TYPE::NONE;
    float inturruptValue = 0;
    float nowInturruptValue = 0;
    float castingTime = 0;
    ZantoAnimationType castAnimationType = ZantoAnimationType::NONE;
    ZANTO::zqTimer timer;
    OptionalRef<ZantoHpBar> hpBar;
    bool end = false;
    Ref<HealthSystem> healthSystem;

private:
    void OnFrame() override;
    void _Success();
    void _Fail();
    void _Finish();

    ENGINE_COMPONENT(SkillCastBase, SkillStateBase, nextState_fail, inturruptType, inturruptValue, castingTime,
                     castAnimationType, hpBar)
};

/// A target and the component that acts on it; kept for templates.
class SkillActionComponentBase : public Component {
public:
    OptionalRef<SceneObject> target;
    SKILL_CONTROLLER_TYPE skillControllerType = SKILL_CONTROLLER_TYPE::TEST;

    ENGINE_COMPONENT(SkillActionComponentBase, Component, target, skillControllerType)
};

/// The budget gauge of a cast that damage can break off: shown full over the body, or hidden.
void ShowCastGauge(const Ref<ZantoHpBar>& hpBar, SKILL_CAST_INTURRUPT_TYPE type, float budget, float& nowBudget,
                   const Ref<ZantoBaseAnimator>& animator);
/// Spends the budget for one damage report; true when the cast is broken off. A cast without a budget ignores damage.
bool SpendCastBudget(SKILL_CAST_INTURRUPT_TYPE type, float budget, float damage, float& nowBudget,
                     const Ref<ZantoHpBar>& hpBar);
