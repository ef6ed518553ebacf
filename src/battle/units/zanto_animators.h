#pragma once

#include "core/prelude.h"

namespace engine {
class Animator;
}

/// Turns what the game asks of a body into the parameters and triggers of its animator, and holds its named bones.
/// Without an animator every request does nothing.
// TODO(unbuilt): what a body does in battle (shots, reloads, damage, gun changes, custom animations), and clip events.
class ZantoBaseAnimator : public Component {
public:
    // What a shooter asks of its body in battle.
    virtual void Crouch() {}
    virtual void Uncrouch() {}
    virtual void Die() {}
    virtual void Throw() {}
    virtual void SetBack(bool isBack) {}
    virtual void OnGameStart() {}
    virtual bool IsBusy() const { return false; }
    virtual void SetHurtFace(float hpRatio) {}
    void Idle() const { Fire("TrigIdle"); }
    void StartKnockBack() const { Fire("TrigKnockBack"); }
    void Damage() const { _Damage(0.5f); }
    void BigDamage(bool endGame) const { _Damage(1.0f); }
    void Zoom(bool zoom) const;

    OptionalRef<engine::Animator> animator;
    OptionalRef<SceneObject> rootBone, pelvisBone, spineBone, headBone, rightUpperArm, rightForeArm, leftForeArm;
    /// The sockets of a gun and of its moving part, in each hand.
    OptionalRef<SceneObject> weaponBone, weaponPartBone, weaponBone_left, weaponPartBone_left;

protected:
    void Fire(std::string_view trigger) const;
    void _Damage(float value) const;

    ENGINE_COMPONENT(ZantoBaseAnimator, Component, animator, rootBone, pelvisBone, spineBone, headBone, rightUpperArm,
                     rightForeArm, leftForeArm, weaponBone, weaponPartBone, weaponBone_left, weaponPartBone_left)
};

/// A body that hides and stands, by a blend from 0 (down) to 1 (up).
class ZantoShooterBaseAnimator : public ZantoBaseAnimator {
public:
    void SetStandCrouchValue(float ratio);
    void OnGameStart() override;
    float hideToStandRatio = 0;

    ENGINE_COMPONENT(ZantoShooterBaseAnimator, ZantoBaseAnimator)
};

/// A player's character, in the lobby and in battle.
// TODO(unbuilt): gun type, crouching, throwing, death and the hurt face.
class ZantoCharacterAnimator : public ZantoShooterBaseAnimator {
public:
    /// At ease in the hideout: no gun, no flinching.
    void PlayAgitIdle(bool value);
    void PlayCostume() const { Fire("TrigCostume"); }
    void PlayWalkAgit() const { Fire("TrigAgitAppear"); }
    void PlayLevelUp() const { Fire("TrigLevelUp"); }
    void TrigSearch() const { Fire("TrigSearch"); }
    void PlayBattleReady(bool isEnemy) const { Fire(isEnemy ? "TrigReadyOpp" : "TrigReady"); }
    void Die() override { Fire("TrigDeath"); }
    void Throw() override { Fire("TrigGrenade"); }
    void Crouch() override { _changingStatus = true; }
    void Uncrouch() override { _changingStatus = true; }
    /// The body takes its battle stance from now on.
    void OnGameStart() override;
    bool IsBusy() const override { return _changingStatus; }

private:
    void OnActivate() override;

    bool curAgitValue = false;
    bool _changingStatus = false;

    ENGINE_COMPONENT(ZantoCharacterAnimator, ZantoShooterBaseAnimator)
};

/// A crew member or a minion.
// TODO(unbuilt): gun type, crouching, throwing and death.
class ZantoMinionAnimator : public ZantoShooterBaseAnimator {
public:
    void PlayShopChoosen() const { Fire("TrigShopChoosen"); }

    ENGINE_COMPONENT(ZantoMinionAnimator, ZantoShooterBaseAnimator)
};

/// The driver in the car: it sits and stands on its own animation, looks back, steers and leans.
// TODO(unbuilt): the driver's clip events and its cut-scene poses.
class ZantoDriverAnimator : public ZantoShooterBaseAnimator {
public:
    void Crouch() override { Fire("TrigSit"); }
    void Uncrouch() override { Fire("TrigStand"); }
    void Die() override { Fire("TrigDeath"); }
    void SetBack(bool isBack) override;
    /// The wheel's share of its full lock, -1 to 1.
    void SetHandleTurnRatio(float ratio);
    /// Left (-1) to right (1), towards the target.
    void SetLRRatio(float ratio);

    ENGINE_COMPONENT(ZantoDriverAnimator, ZantoShooterBaseAnimator)
};
