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
    OptionalRef<engine::Animator> animator;
    OptionalRef<SceneObject> rootBone, pelvisBone, spineBone, headBone, rightUpperArm, rightForeArm, leftForeArm;
    /// The sockets of a gun and of its moving part, in each hand.
    OptionalRef<SceneObject> weaponBone, weaponPartBone, weaponBone_left, weaponPartBone_left;

protected:
    void Fire(std::string_view trigger) const;

    ENGINE_COMPONENT(ZantoBaseAnimator, Component, animator, rootBone, pelvisBone, spineBone, headBone, rightUpperArm,
                     rightForeArm, leftForeArm, weaponBone, weaponPartBone, weaponBone_left, weaponPartBone_left)
};

// TODO(unbuilt): the blend between hiding and standing.
class ZantoShooterBaseAnimator : public ZantoBaseAnimator {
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

private:
    void OnActivate() override;

    bool curAgitValue = false;

    ENGINE_COMPONENT(ZantoCharacterAnimator, ZantoShooterBaseAnimator)
};

/// A crew member or a minion.
// TODO(unbuilt): gun type, crouching, throwing and death.
class ZantoMinionAnimator : public ZantoShooterBaseAnimator {
public:
    void PlayShopChoosen() const { Fire("TrigShopChoosen"); }

    ENGINE_COMPONENT(ZantoMinionAnimator, ZantoShooterBaseAnimator)
};
