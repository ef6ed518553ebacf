#pragma once

#include "core/prelude.h"
#include "core/timers.h"

class Driver;
class Unit;

/// One voice line per character, for the step that plays the shooter's voice.
struct ShooterTypeViceData {
    uint32_t characterID = 0;
    std::string bundleName;
    std::string assetName;

    ENGINE_RECORD(ShooterTypeViceData, characterID, bundleName, assetName)
};

/// The cool-down of the older skill model.
class SkillBaseData {
public:
    virtual ~SkillBaseData() = default;

    /// Whenever the cool-down is done, whatever `canUse` says.
    bool CanUse() const { return coolTimeNow >= coolTimeMax; }

    int32_t skillID = -1;
    bool canUse = false;
    bool coolEnable = false;
    float coolTimeNow = 0;
    float coolTimeMax = 0;
    float durationTime = 0;
};

class DriverFireSkillData : public SkillBaseData {
public:
    /// Added to the duration before the skill ends.
    float readyFireTime = 1.5f;
    int32_t initMagazineCount = 999;
};

/// A skill of the older model: a cool-down and a start.
class SkillBase : public engine::Object {
public:
    explicit SkillBase(const Ref<Unit>& owner) : owner{owner} {}
    ~SkillBase() override = default;

    virtual bool CanUse() const { return false; }
    virtual void Init() {}
    virtual void Update(float /*dt*/) {}
    virtual bool StartSkill() { return false; }
    virtual void EndSkill() {}

    void EnableSpeedCharge(float time)
    {
        speedCharge = true;
        speedChargeTime = time;
    }
    void Enable(bool enable);
    void StartCool() { skillData->coolEnable = true; }
    void ResetCool() { skillData->coolTimeNow = 0; }
    void StopCool();
    void UpdateCool(float dt);

    Ref<Unit> owner;
    Shared<SkillBaseData> skillData = Make<SkillBaseData>();
    bool speedCharge = false;
    float speedChargeTime = 1;
};

/// Older skills by id.
class SkillHolder {
public:
    void Update(float dt);
    void AddSkill(const Shared<SkillBase>& skill);
    void EraseSkill(int32_t skillID) { skills.erase(skillID); }
    Shared<SkillBase> GetSkill(int32_t skillID) const;
    void EnableAll(bool Enable);
    void EnableSpeedChargeAll(float time);

    std::map<int32_t, Shared<SkillBase>> skills;
};

/// The driver's fire skill: he comes back for a while with full health and a fresh magazine.
class DriverFireSkill : public SkillBase {
public:
    explicit DriverFireSkill(const Ref<Unit>& unit) : SkillBase{unit} {}

    static Shared<SkillBase> CreateSkill(const Ref<Unit>& driver);

    void Init() override;
    bool CanUse() const override { return skillData->canUse; }
    void Update(float dt) override;
    bool StartSkill() override;
    void EndSkill() override { _OnEndSkill(); }
    bool StartSkill_Net();
    /// True once after each start.
    bool IsOn() { return std::exchange(skillOn, false); }

    bool isLocal = false;
    bool skillOn = false;
    Ref<Driver> driver;
    Shared<DriverFireSkillData> driverFireSkillData;
    ZANTO::zqTimer timer;

private:
    void _OnEndSkill();
    void _OnEndSkillNet();
};
