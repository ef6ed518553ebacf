/*
 * Steps that let the player's main driver stand up for a time, make him crouch again, move the car
 * along the track and shake target cars. The start step fills the driver's health, listens for
 * damage and relays an empty record; RecvPacket then stands him up and starts a timer. Either the
 * timer or the loss of all his health leads to _OnEndState, which takes the setup back and ends
 * the step.
 */
#include "battle/skills/steps/driver_steps.h"

#include "battle/ai/track/car_path_runner.h"
#include "battle/ai/track/tracker.h"
#include "battle/hud/gauges/hp_gauge.h"
#include "battle/hud/input/input_controller_base.h"
#include "battle/roster/player.h"
#include "battle/skills/buttons/skill_buttons.h"
#include "battle/skills/zq_skill_base.h"
#include "battle/units/cars/zanto_car.h"
#include "battle/units/health_system.h"
#include "battle/units/shooters/driver.h"
#include "battle/units/zanto_character_audio.h"
#include "data/battle/player_info.h"

ENGINE_REGISTER(SkillAction_DriverStart)
ENGINE_REGISTER(SkillAction_DriverEnd)
ENGINE_REGISTER(SkillAction_SetCarDistance)
ENGINE_REGISTER(SkillAction_ShakeCar)

namespace {

Ref<Driver> MainDriverOf(const Ref<SkillBehaviour>& behaviour)
{
    const Ref<Unit> unit = BattleObject::GetUnit(behaviour ? behaviour->OwnerObj : nullptr);
    const Ref<ZANTO::Player> player = unit ? unit->player() : nullptr;
    // Null if any link from the behaviour to the driver is missing, or if the main driver is not a
    // Driver.
    return player ? player->GetMainDriver().As<Driver>() : nullptr;
}

ZantoPacket::SkillRelayDataInfos EmptyRecord()
{
    return {};
}

} // namespace

// SkillAction_DriverStart

void SkillAction_DriverStart::_Init()
{
    if (hpBar)
        hpBar->SetActive(false);
    const Ref<zqSkillBase> skill = OwnerBehaviour ? Ref<zqSkillBase>{OwnerBehaviour->OwnerSkill} : nullptr;
    // Null when the skill has no button or one of another kind, so each use checks it.
    _driverSkillBtn = skill ? skill->GetSkillIButton().As<DriverSkillButton>() : nullptr;
}

bool SkillAction_DriverStart::_SetDriver()
{
    driver = MainDriverOf(OwnerBehaviour);
    if (driver)
        return true;
    // The step has already ended when this returns false, so the caller must not go on to register
    // callbacks or relay.
    _OnEndState();
    return false;
}

void SkillAction_DriverStart::_registerCallBacks()
{
    // For a skill owned by a gun no health is looked up here. Without a health system no damage is
    // heard, and only the timer ends the step.
    if (!driverHealthSystem && OwnerBehaviour && OwnerBehaviour->OwnerObj &&
        OwnerBehaviour->OwnerObj->GetBattleObjectType() != BATTLE_OBJECT_TYPE::GUN)
        driverHealthSystem = driver->health;
    if (driverHealthSystem) {
        driverHealthSystem->onDamageHpCallback.Add(this, &SkillAction_DriverStart::Damaged);
        driverHealthSystem->SetCurrentHP(driverHealthSystem->maxHP);
        nowDriverHP = driverHealthSystem->maxHP;
        // Tells _OnEndState that there is a listener to remove.
        registCallback = true;
    }
    if (hpBar)
        hpBar->SetHp(1);
    // The button's gauge moves only with his losses: without this it would open on the last turn's end.
    if (_driverSkillBtn)
        _driverSkillBtn->SetDriverHP(1);
}

void SkillAction_DriverStart::_Decide()
{
    _SetPaketData();
    _Init();
    if (!_SetDriver())
        return;
    _registerCallBacks();
    // Sent last, because RecvPacket starts the driver and relies on the setup above. The record is
    // empty since its arrival alone is the signal.
    SendPacket(EmptyRecord());
}

void SkillAction_DriverStart::_RunReceiver()
{
    _SetPaketData();
    _Init();
    if (!_SetDriver())
        return;
    _registerCallBacks();
    SelectReadyState();
}

void SkillAction_DriverStart::_RunTest()
{
    _SetPaketData();
    _Init();
    _SetDriver();
}

void SkillAction_DriverStart::RecvPacket(const ZantoPacket::SkillRelayDataInfos& /*data*/)
{
    _StartDriver();
    StartRoutine(_EndCallBack(), "_EndCallBack");
}

void SkillAction_DriverStart::_StartDriver()
{
    if (!driver)
        return;
    // A receiver skips the sound and the input, and goes on to the health bar below.
    if (OwnerBehaviour && OwnerBehaviour->controllerType != SKILL_CONTROLLER_TYPE::RECEIVER) {
        if (driver->zantoAudio)
            driver->zantoAudio->ActionSound();
        if (driver->inputController)
            driver->inputController->UncrouchPressed();
    }
    if (hpBar && !ZANTO::IsControlled(driver->player())) {
        hpBar->SetActive(true);
        if (driver->zantoAnimator && driver->zantoAnimator->rootBone)
            hpBar->follow = driver->zantoAnimator->rootBone;
    }
}

Routine SkillAction_DriverStart::_EndCallBack()
{
    // A fixed deadline on the real clock, so uneven frames do not add up to an error. With
    // driverStandTime 5 and a start at 100, the button shows 3 at 102 and the step ends on the
    // first frame at or after 105.
    const float target = Time::RealNow() + driverStandTime;
    while (true) {
        const float now = Time::RealNow();
        if (target <= now) {
            _OnEndState();
            co_return;
        }
        if (_driverSkillBtn)
            _driverSkillBtn->SetLeftTime(target - now);
        co_await engine::NextFrame();
    }
}

void SkillAction_DriverStart::Damaged(float damage, float hpRatio)
{
    // Amounts of zero or less leave the count alone. From 100, hits of 60 and 50 give 40 and then
    // -10, which is set to 0 and ends the step.
    if (damage > 0)
        nowDriverHP -= damage;
    if (_driverSkillBtn)
        _driverSkillBtn->SetDriverHP(hpRatio);
    if (nowDriverHP <= 0) {
        nowDriverHP = 0;
        _OnEndState();
    }
    // After the last hit _OnEndState has already hidden the bar, so it is not updated again.
    if (hpBar && hpBar->IsActive())
        hpBar->SetHp(hpRatio);
}

void SkillAction_DriverStart::_OnEndState()
{
    // Reached without a driver, at the deadline or on the last hit, so each part is checked before
    // it is undone. The listener goes first, so that setting the health to 0 below cannot come
    // back through Damaged.
    if (registCallback && driverHealthSystem)
        driverHealthSystem->onDamageHpCallback.Remove(this, &SkillAction_DriverStart::Damaged);
    registCallback = false;
    if (hpBar)
        hpBar->SetActive(false);
    if (driverHealthSystem)
        driverHealthSystem->SetCurrentHP(0);
    // Keeps the timer from ending the step a second time after a fatal hit. The name must match
    // the one given to StartRoutine.
    StopRoutine("_EndCallBack");
    EndState();
}

// SkillAction_DriverEnd

bool SkillAction_DriverEnd::_SetDriver()
{
    driver = MainDriverOf(OwnerBehaviour);
    // Ends the step here, so callers only have to stop when they get false.
    if (!driver)
        EndState();
    return driver != nullptr;
}

void SkillAction_DriverEnd::_Decide()
{
    _SetPaketData();
    if (_SetDriver())
        SendPacket(EmptyRecord());
}

void SkillAction_DriverEnd::_RunReceiver()
{
    _SetPaketData();
    if (_SetDriver())
        SelectReadyState();
}

void SkillAction_DriverEnd::_RunTest()
{
    _SetPaketData();
    if (_SetDriver())
        _EndDriver();
}

void SkillAction_DriverEnd::_EndDriver()
{
    // Unlike the start step, this does not look at the controller type: any driver with an input
    // controller is made to crouch.
    if (driver && driver->inputController)
        driver->inputController->CrouchPressed();
    EndState();
}

// SkillAction_SetCarDistance

void SkillAction_SetCarDistance::OnStartState()
{
    _SetPaketData();
    const Ref<Unit> unit = OwnerBehaviour ? OwnerBehaviour->OwnerUnit : nullptr;
    const Ref<ZANTO::Player> player = unit ? unit->player() : nullptr;
    const Ref<ZantoCar> car = player ? player->GetCar() : nullptr;
    const Ref<CarPathRunner> runner = car && car->tracker ? car->tracker->runner : nullptr;
    if (runner) {
        const TrackPositionZone::Zone zone = runner->trackPosZone.nowZone;
        // Zones below 1 go down and the others go up. With movePositionFromEnemy 1, zone 0 becomes
        // -1 and zone 1 becomes 2, so both move away from the border between them.
        const TrackPositionZone::Zone target = zone < 1 ? zone - movePositionFromEnemy : zone + movePositionFromEnemy;
        runner->MoveToTrackPosition(target, toTime, {});
    }
    // Without this flag the step does not end itself, whether or not a runner was found.
    if (nextState_success)
        EndState();
}

// SkillAction_ShakeCar

void SkillAction_ShakeCar::OnStartState()
{
    _SetPaketData();
    std::vector<Ref<Unit>> cars;
    for (const Ref<Unit>& unit : _TargetUnits()) {
        // Each target is turned into the car it stands for; a target without one adds nothing.
        for (const Ref<Unit>& car : _GetTarget(unit, SKILL_TARGET_TYPE::CAR).value_or(std::vector<Ref<Unit>>{}))
            cars.push_back(car);
    }
    for (const Ref<Unit>& unit : cars) {
        const Ref<ZantoCar> car = unit.As<ZantoCar>();
        // The car of a controlled player is left still.
        if (car && !ZANTO::IsControlled(car->player()))
            car->PlayShaking();
    }
    if (nextState_success)
        EndState();
}
