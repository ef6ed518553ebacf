#pragma once

#include "battle/ai/bt_binder_shooter_ai.h"
#include "battle/ai/unit_ai.h"

class BulletGun;
class CustomAIController;
class GunBase;
class Shooter;
struct cGunAIInfo;

/// A gunner's blackboard. All values stay in [0, 1] but the stance period.
struct ShooterAIData : UnitAIData {
    float damaged = 0;
    /// Fills toward 1 while crouched and drains toward 0 while standing: 1 lets the gunner stand, 0 lets it crouch.
    float crouch_stand = 0.5f;
    /// Seconds; scales the fill and drain, redrawn at each stance change.
    float crouch_standTime = 2;
    /// 1 asks for a reload at once.
    float reload = 0;
};

/// A gunner's personality.
struct ShooterAIPersonalData : UnitAIPersonalData {
    static constexpr float CROUCH_FREQ_TIME_MAX = 20;
    static constexpr float AGGRESSIVE_MAX = 1;

    /// How far the aim may be off (as unit vectors) and still fire.
    float aimRange() const { return 1.01f - careful; }

    float crouchFrequencyTime = 5;
    float aggressiveness = 0.5f;
    float fireTermSecMin = 0;
    float fireTermSecMax = 0.5f;
    float fireSequentialMin = 0;
    float fireSequentialMax = 1;
    float accuracy = 0.5f;
    float aimSpeed = 0.3f;
    float reloadBulletRatioStart = 0.5f;
    float targetCoreRate = 1;
    float careful = 0.8f;
};

/// Re-chooses the target on its own rhythm of half a second to a second.
class ShooterAISensor : public UnitAISensor {
public:
    using UnitAISensor::UnitAISensor;

    void Init() override;
    void Update(float dt) override;

    ZANTO::zqTicker ticker;

protected:
    void _UpdateTarget() override { _SelectTarget_Temp(); }

private:
    void _TargetUpdate();
};

/// Aims the gunner's bullet gun at its target every physics step, with a personal error and smoothing.
class ShooterAITargetter_normal : public AITargetter {
public:
    void Init(const Ref<Unit>& unit) override;
    void UpdateAim(bool immediately) override;

    Ref<Shooter> myShooter;
    Ref<UnitAI> myShooterAI;
    Ref<BulletGun> unitGun;
    Ref<Unit> targetUnit;
    int32_t selectedGunSlot = 0;
    int32_t _lastTargeType = 1;
    float _oldTime = 0;
    float _nextTargetCheckTime = 0;
    /// The gunner's miss, within its error radius, drawn with the aim point and held until the next one.
    Vec3 _aimError{};
};

/// The AI of a computer-controlled gunner: it keeps the blackboard that its tree reads, takes its personality from
/// its AI info and from the gun in hand, and aims through its targetter.
class ShooterAI : public UnitAI {
public:
    static constexpr float dangerRatio = 10;

    void SetOwner(const Ref<Unit>& owner) override;
    void Init() override;
    void Ready() override;
    void UpdataBTreeBinder() override;
    /// Called by a gun when it becomes ready, is prepared or unpacked.
    void ResetGunAIData(const Ref<GunBase>& gun);
    /// The event acts on the next frame; one reported while the AI is off is dropped.
    void AddEvent(ZANTO::AI_EVENT_TYPE type, float amount) override;

    Ref<Shooter> OwnerShooter;
    std::shared_ptr<ShooterAIData> shooterAIData;
    std::shared_ptr<ShooterAIPersonalData> shooterAIPersonalData;
    BTBinder_ShooterAI behaviorTreeBinder;
    Ref<CustomAIController> customAIController;
    ZANTO::AI_EVENT_TYPE state = ZANTO::AI_EVENT_TYPE::CROUCH;

protected:
    void _UpdateTickAIData() override;

private:
    void _SetFireAIData(const cGunAIInfo& info);
    Routine _ApplyEvent(ZANTO::AI_EVENT_TYPE type, float amount);
    void _UpdateStance();
    void _UpdateReload();
    /// A new stance period, from 0 up to the crouch frequency.
    float _DrawStanceTime() const;

    ENGINE_COMPONENT(ShooterAI, UnitAI)
};
