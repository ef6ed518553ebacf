#pragma once

#include "battle/units/shooters/shooter_base.h"

struct cDriverInfo;
class ZantoDriverAnimator;

/// The person at the wheel. It sits and rises on its own animation, holds its gun in the left hand while its car runs
/// behind, shows its gauge only while up, and its death does not end its player.
class Driver : public ShooterBase {
public:
    BATTLE_OBJECT_TYPE GetBattleObjectType() const override { return BATTLE_OBJECT_TYPE::DRIVER; }
    void SetInfo(const Shared<cDriverInfo>& driverInfo);
    using ShooterBase::SetInfo;
    const Shared<cDriverInfo>& drvierInfo() const { return info; }
    void Init() override;
    void Die() override { OnDie(); }
    void Reset() override;
    void SetBack(bool isBack) override;
    void Crouch() override;
    void Uncrouch() override;
    void ChangeAvatar(const Ref<SceneObject>& newAvatar) override;
    /// The car's steering, for the hands on the wheel.
    void SetWheelAngle(float angle, float maxAngle);
    void UpdateCawAsDriver();

    Shared<cDriverInfo> info;
    Ref<ZantoDriverAnimator> driverAnimator;
    float wheelAngle = 0;
    float maxWheelAngle = 0;
    bool reserveAniBack = false;
    bool animationBack = true;

protected:
    /// Takes the place of the unit's creation: a driver has the holders that its template brings, and no others.
    void OnCreate() override;
    void OnFirstFrame() override { characterType = ZANTO::CharType::Driver; }
    void OnLateFrame() override { DriverLateUpdate(); }

private:
    void _SetBack();
    void DriverLateUpdate();

    ENGINE_COMPONENT(Driver, ShooterBase)
};
