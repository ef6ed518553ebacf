/*
 * Runs the cool-down shared by the older skills, and the driver's fire skill built on it. A holder
 * passes its updates to the skills it holds; UpdateCool fills coolTimeNow and sets canUse once
 * coolTimeMax is reached. StartSkill stops the cool-down, restores the driver and starts a timer;
 * the end of the skill empties the cool-down and starts it again. StartSkill_Net belongs after
 * StartSkill, whose running timer it reuses: it swaps the callback, so that expiry sends a packet
 * and the cool-down waits for EndSkill.
 */
#include "battle/skills/driver_fire_skill.h"

#include "battle/guns/battle_gun_manager.h"
#include "battle/guns/bullet_gun.h"
#include "battle/guns/magazine.h"
#include "battle/relay/battle_player_send_packet_handler.h"
#include "battle/units/health_system.h"
#include "battle/units/shooters/driver.h"
#include "battle/units/zanto_character_audio.h"
#include "net/battle/battle_server_client.h"

namespace {

constexpr int32_t kDriverFireSkillId = 100;
constexpr float kDriverFireDuration = 10;

} // namespace

// SkillBase

void SkillBase::Enable(bool enable)
{
    if (enable) {
        // Counting goes on from the present coolTimeNow; it is disabling that throws the progress
        // away.
        skillData->coolEnable = true;
        return;
    }
    skillData->coolTimeNow = 0;
    StopCool();
}

void SkillBase::StopCool()
{
    skillData->canUse = false;
    skillData->coolEnable = false;
}

void SkillBase::UpdateCool(float dt)
{
    SkillBaseData& data = *skillData;
    if (!data.coolEnable)
        return;
    // A speed charge fills the whole cool-down in speedChargeTime, whatever its length: with
    // coolTimeMax 1 and speedChargeTime 0.5, a dt of 0.1 adds 1 / 0.5 * 0.1 = 0.2. It is used up
    // when the cool-down is full.
    if (speedCharge) {
        if (speedChargeTime > 0)
            data.coolTimeNow += data.coolTimeMax / speedChargeTime * dt;
        else
            data.coolTimeNow = data.coolTimeMax;
    } else {
        data.coolTimeNow += dt;
    }
    if (data.coolTimeNow >= data.coolTimeMax) {
        data.coolTimeNow = data.coolTimeMax;
        data.canUse = true;
        speedCharge = false;
    }
}

// SkillHolder

void SkillHolder::Update(float dt)
{
    for (const auto& [id, skill] : skills)
        skill->Update(dt);
}

void SkillHolder::AddSkill(const Shared<SkillBase>& skill)
{
    // The id is read here, so Init must have set it before. On a duplicate the skill already held
    // stays.
    if (!skills.emplace(skill->skillData->skillID, skill).second)
        Debug::LogErrorFormat("The skill {0} is held already", skill->skillData->skillID);
}

Shared<SkillBase> SkillHolder::GetSkill(int32_t skillID) const
{
    const auto found = skills.find(skillID);
    return found == skills.end() ? nullptr : found->second;
}

void SkillHolder::EnableAll(bool Enable)
{
    for (const auto& [id, skill] : skills)
        skill->Enable(Enable);
}

void SkillHolder::EnableSpeedChargeAll(float time)
{
    for (const auto& [id, skill] : skills)
        skill->EnableSpeedCharge(time);
}

// DriverFireSkill

Shared<SkillBase> DriverFireSkill::CreateSkill(const Ref<Unit>& driver)
{
    auto skill = Make<DriverFireSkill>(driver);
    skill->Init();
    return skill;
}

void DriverFireSkill::Init()
{
    timer.StopTimer();
    driverFireSkillData = Make<DriverFireSkillData>();
    // Both pointers share one object, so the base's cool-down code works on the driver's data.
    skillData = driverFireSkillData;
    skillData->coolTimeNow = 0;
    skillData->coolTimeMax = 1;
    skillData->durationTime = kDriverFireDuration;
    skillData->skillID = kDriverFireSkillId;
    driver = owner.As<Driver>();
    if (driver)
        isLocal = true;
    ResetCool();
}

void DriverFireSkill::Update(float dt)
{
    timer.Update(dt);
    UpdateCool(dt);
}

bool DriverFireSkill::StartSkill()
{
    // coolTimeNow stays full, so without this stop the next Update would set canUse again in
    // mid-skill.
    StopCool();
    skillOn = true;
    if (driver && driver->health) {
        driver->health->SetCurrentHP(driver->health->maxHP);
        driver->health->dead = false;
    }
    if (driver && driver->gunManager) {
        if (const Ref<BulletGun> gun = driver->gunManager->selectedGun().As<BulletGun>(); gun && gun->magazine)
            gun->magazine->ChangeMagazine();
    }
    // With the default readyFireTime this is 10 + 1.5 = 11.5.
    timer.Init(skillData->durationTime + driverFireSkillData->readyFireTime);
    timer.StartTimer();
    timer.SetCallBack({this, &DriverFireSkill::_OnEndSkill});
    if (driver && driver->zantoAudio)
        driver->zantoAudio->ActionSound();
    return true;
}

bool DriverFireSkill::StartSkill_Net()
{
    const Ref<BattlePlayerSendPacketHandler> send = BattleServerClient::Instance()->sendPacketHandler;
    if (send && driver)
        send->SendStand(*driver);
    timer.ResetCallback();
    timer.SetCallBack({this, &DriverFireSkill::_OnEndSkillNet});
    return true;
}

void DriverFireSkill::_OnEndSkill()
{
    timer.ResetTimer();
    timer.StopTimer();
    ResetCool();
    StartCool();
}

void DriverFireSkill::_OnEndSkillNet()
{
    const Ref<BattlePlayerSendPacketHandler> send = BattleServerClient::Instance()->sendPacketHandler;
    if (send && driver)
        send->SendHideEnd(*driver);
}
