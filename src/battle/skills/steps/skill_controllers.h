#pragma once

#include "battle/skills/skill_behaviour.h"

/// One object that a controller of its own kind picks, expanded by `targetType` and sent to every client; a test sends
/// `testTarget` in its place.
class SkillController_ObjectTarget : public SkillControllerBase {
public:
    void RecvPacket(const ZantoPacket::SkillRelayDataInfos& data) override { EndState(); }

    SKILL_TARGET_TYPE targetType = SKILL_TARGET_TYPE::SELECTED_TARGET;
    OptionalRef<BattleObject> testTarget;
    Ref<BattleObject> target;

protected:
    /// Picks `target` and sends it with `_SendTarget`, or gives the use up.
    virtual void _Decide() = 0;
    void _SendTarget();

    void _RunManual() override { _Decide(); }
    void _RunAuto() override { _Decide(); }
    void _RunReceiver() override { SelectReadyState(); }
    void _RunTest() override;

    ENGINE_COMPONENT(SkillController_ObjectTarget, SkillControllerBase, targetType, testTarget)
};

/// The target the skill owner's gun is aiming at, expanded by `targetType`. Without one the use is given up.
class SkillController_GunTarget : public SkillController_ObjectTarget {
protected:
    void _Decide() override;

    ENGINE_COMPONENT(SkillController_GunTarget, SkillController_ObjectTarget)
};

/// The skill's own object, expanded by `targetType`.
class SkillController_myBattleObj : public SkillController_ObjectTarget {
protected:
    void _Decide() override;

    ENGINE_COMPONENT(SkillController_myBattleObj, SkillController_ObjectTarget)
};

/// The same as the skill's own object.
class SkillController_myUnit : public SkillController_myBattleObj {
    ENGINE_COMPONENT(SkillController_myUnit, SkillController_myBattleObj)
};

/// Every unit of a side in play: the owner's own side, or the other one.
class SkillController_TeamTarget : public SkillControllerBase {
public:
    void RecvPacket(const ZantoPacket::SkillRelayDataInfos& data) override { EndState(); }

    BATTLE_TEAM team = BATTLE_TEAM::FRIENDLY;
    SKILL_TARGET_TYPE targetType = SKILL_TARGET_TYPE::SELECTED_TARGET;
    Ref<ZANTO::Player> OwnerPlayer;
    OptionalRef<ZANTO::Player> testTarget;

protected:
    void _RunManual() override { _Decide(false); }
    void _RunAuto() override { _Decide(false); }
    void _RunReceiver() override { SelectReadyState(); }
    void _RunTest() override { _Decide(true); }

private:
    void _Decide(bool test);

    ENGINE_COMPONENT(SkillController_TeamTarget, SkillControllerBase, team, targetType, testTarget)
};

/// A value the player gives on the skill's button, such as the strength of a throw; the computer draws one. A value of
/// 0 takes the fail step.
class SkillController_InputActiveSlide : public SkillControllerBase {
public:
    static constexpr char CURSOR_INPUT[] = "cursorInput";

    void RecvPacket(const ZantoPacket::SkillRelayDataInfos& data) override;
    void OnInput(float value);
    void OnInputAuto();

    OptionalRef<SkillStateBase> nextState_fail;
    float RangeMin = 0;
    float RangeMax = 1;
    OptionalRef<SceneObject> activeSlide;
    ZantoAnimationType castAnimationType = ZantoAnimationType::NONE;
    Ref<ShooterBase> myShooter;

protected:
    void _RunManual() override;
    void _RunAuto() override;
    void _RunReceiver() override;
    void _RunTest() override;

private:
    void _PlayCastAnimation() const;
    void StartInputAuto();
    void _SendPacket(float value);
    void _ExitProcess(float value);
    void _Fail() { EndState(nextState_fail); }
    void _End() { EndState(); }

    float inputFloat = -1;

    ENGINE_COMPONENT(SkillController_InputActiveSlide, SkillControllerBase, nextState_fail, RangeMin, RangeMax,
                     activeSlide, castAnimationType)
};
