#pragma once

#include "battle/units/hit_checkers.h"
#include "battle/units/shooters/shooter_base_stat.h"
#include "battle/units/unit.h"

class BattleGunManager;
struct cGunStat;
class GunBase;
class HeadShotCounter;
class InputControllerBase;
class RagdollCharacter;
class ShooterAimDirectionRotator;
class ShooterBase;
class ShooterStateCommander;
class ZantoBaseAnimator;

/// Rule questions about one shooter.
struct BattleShooterControllCenter {
    bool IsAbleToFire() const;
    bool IsAbleToChangeGun() const;
    bool IsAbleToThrow() const;
    bool IsAbleToZoom() const;
    bool IsAnimationBusy() const;
    bool IsAbleToUseThrowItem() const { return false; }

    Ref<ShooterBase> Owner;
};

/// A person with guns on a player's car: the gunners and the driver. It holds the guns, the body and its sockets,
/// the posture flags and the state commander through which alone its posture changes.
class ShooterBase : public Unit {
public:
    ShooterBase();

    BATTLE_OBJECT_TYPE GetBattleObjectType() const override { return BATTLE_OBJECT_TYPE::UNIT; }
    void SetInfo(const Shared<cUnitBaseInfo>& info) override;
    Ref<SceneObject> GetTargetCoreTranform() override;
    Ref<SceneObject> GetTargetTranform(UNIT_TRANSFORM_TYPE type) override;
    void Init() override;
    void OnStart() override;
    void OnEndBattle() override;
    /// Queues the die command.
    void Die() override;
    void OnDie() override;
    void Reset() override;
    void Disable() override;
    void Deactivate() override;
    void OnDamage(bool isBigDamage) override;

    virtual void SetBack(bool isBack) { back = isBack; }
    virtual void Zoom(bool enable);
    virtual void StartCharging(float duration);
    virtual void EndCharging();
    /// The state machine starts going down.
    virtual void Crouch();
    virtual void OnCrouchEnd() {}
    virtual void Uncrouch();
    virtual void OnUncrouchEnd() {}
    virtual void AttachGun(uint32_t gunIdx);
    virtual void ChangeAvatar(const Ref<SceneObject>& newAvatar);
    virtual void ShooterFixedUpdate();
    /// After a won PvP battle; where a victory pose can go.
    virtual void celebrate() {}
    virtual void OnKnockBack();

    /// The selected gun, or none.
    Ref<GunBase> selectedGun() const;
    const Shared<cShooterBaseInfo>& ShooterInfo() const { return shooterBaseInfo; }

    Shared<cShooterBaseInfo> shooterBaseInfo;
    ShooterBaseStat shooterAddStat;
    Ref<HitChecker> hitChecker;
    Ref<ZantoBaseAnimator> zantoAnimator;
    /// By hand: right 0, left 1.
    std::array<Ref<SceneObject>, 2> weaponSocket;
    bool back = true;
    bool crouched = false;
    bool zoomed = false;
    ZANTO::CharType characterType = ZANTO::CharType::Shooter00;
    std::string targetLayerName = "Hitable";
    VelocityChecker velcoityChecker;
    Ref<InputControllerBase> inputController;
    BattleShooterControllCenter controllcenter;
    OptionalRef<BattleGunManager> gunManager;
    OptionalRef<RagdollCharacter> ragdollCharacter;
    /// The template until Init, then the shooter's own copy.
    OptionalRef<ShooterStateCommander> shooterCommander;
    Ref<SceneObject> avata;
    Shared<HeadShotCounter> headShotCounter;
    Ref<ShooterAimDirectionRotator> aimRotator;

protected:
    void OnFixedStep() override { ShooterFixedUpdate(); }
    void OnFrame() override;
    /// What every body takes from a new avatar: the animator, the effect anchors and the emitter.
    void _TakeAvatar(const Ref<SceneObject>& newAvatar);

private:
    /// The gun holder under the shooter, with one gun per info, each attached in turn.
    void _CreateGuns();
    /// A crew shooter of the player this client follows gets the friendly controller, any other the AI's.
    void _CreateInputController();

    ENGINE_COMPONENT(ShooterBase, Unit, shooterCommander)
};
