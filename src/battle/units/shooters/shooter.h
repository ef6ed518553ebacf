#pragma once

#include "battle/units/shooters/shooter_base.h"

struct cShooterInfo;

/// A gunner seated on the player's car. Its death is its player's death. Without an aim rotator it bends its spine
/// towards where it aims, after the animation of each frame.
class Shooter : public ShooterBase {
public:
    static constexpr float SHOOTER_SPINE_LIMIT_ANGLE = 120.0f;

    BATTLE_OBJECT_TYPE GetBattleObjectType() const override { return BATTLE_OBJECT_TYPE::SHOOTER; }
    void SetInfo(const Shared<cShooterInfo>& shooterinfo);
    using ShooterBase::SetInfo;
    const Shared<cShooterInfo>& shooterInfo() const { return info; }
    void OnStart() override;
    void OnEndBattle() override;
    /// The player dies, and with it every unit of the player.
    void Die() override;
    void ChangeAvatar(const Ref<SceneObject>& newAvatar) override;
    void SetBack(bool isBack) override;
    void Throw();
    void SetupForShooterLateUpdate();

    Shared<cShooterInfo> info;
    Ref<SceneObject> lookAtTransform;
    Ref<SceneObject> spineTransform;
    Vec3 targetSpineAngle{};
    Vec3 curSpineAngle{};
    Vec3 spineAngleVelocity{};

protected:
    void OnFrame() override;
    void OnLateFrame() override { ShooterLateUpdate(); }

private:
    void ShooterLateUpdate();
    Routine TurnForward();

    bool _EndBattle = true;

    ENGINE_COMPONENT(Shooter, ShooterBase)
};
