#pragma once

#include "battle/skills/skill_behaviour.h"

class Driver;
class DriverSkillButton;

/// The driver rises out of the car for a while with a pool of hit points of his own; his turn ends when the time is
/// up or the pool runs out. The deciding client relays an empty record, and every client acts on it.
class SkillAction_DriverStart : public SkillControllerBase {
public:
    void RecvPacket(const ZantoPacket::SkillRelayDataInfos& data) override;
    void Damaged(float damage, float hpRatio);

    OptionalRef<ZantoHpBar> hpBar;
    Ref<Driver> driver;
    /// Seconds of real time out of the car.
    float driverStandTime = 0;

protected:
    void _RunManual() override { _Decide(); }
    void _RunAuto() override { _Decide(); }
    void _RunReceiver() override;
    void _RunTest() override;

private:
    void _Decide();
    void _Init();
    /// False when there is no driver; the turn has then ended.
    bool _SetDriver();
    void _registerCallBacks();
    void _StartDriver();
    Routine _EndCallBack();
    void _OnEndState();

    Ref<DriverSkillButton> _driverSkillBtn;
    Ref<HealthSystem> driverHealthSystem;
    float nowDriverHP = 0;
    bool registCallback = false;

    ENGINE_COMPONENT(SkillAction_DriverStart, SkillControllerBase, hpBar, driverStandTime)
};

/// The driver goes back into the car.
class SkillAction_DriverEnd : public SkillControllerBase {
public:
    void RecvPacket(const ZantoPacket::SkillRelayDataInfos& data) override { _EndDriver(); }

    Ref<Driver> driver;

protected:
    void _RunManual() override { _Decide(); }
    void _RunAuto() override { _Decide(); }
    void _RunReceiver() override;
    void _RunTest() override;

private:
    void _Decide();
    bool _SetDriver();
    void _EndDriver();

    ENGINE_COMPONENT(SkillAction_DriverEnd, SkillControllerBase)
};

/// The owner's car moves that many zones away from, or toward, the enemy on its track.
class SkillAction_SetCarDistance : public SkillStateBase {
public:
    void OnStartState() override;

    int32_t movePositionFromEnemy = 0;
    float toTime = 1;

    ENGINE_COMPONENT(SkillAction_SetCarDistance, SkillStateBase, movePositionFromEnemy, toTime)
};

/// The cars of the targets' players shake, but for this client's own.
class SkillAction_ShakeCar : public SkillStateBase {
public:
    void OnStartState() override;

    ENGINE_COMPONENT(SkillAction_ShakeCar, SkillStateBase)
};
