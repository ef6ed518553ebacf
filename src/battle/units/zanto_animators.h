#pragma once

#include "core/prelude.h"

namespace engine {
class Animator;
class AudioSource;
class SoundClip;
} // namespace engine
struct cGunStat;

/// The numbers that skills, bosses and cut-scenes put into a body's custom animation.
ENGINE_ENUM(ZantoAnimationType, NONE = 0, BOSS_CAT_SKILL_01_CASTING = 100, BOSS_CAT_SKILL_01_FIRE = 101,
            BOSS_CAT_SKILL_01_FAIL = 102, BOSS_CAT_SKILL_02_CASTING = 110, BOSS_CAT_SKILL_02_FIRE = 111,
            BOSS_CAT_SKILL_02_FAIL = 112, BOSS_CAT_SKILL_03_CASTING = 120, BOSS_ICECREAM_SKILL_01_CAST = 200,
            BOSS_ICECREAM_SKILL_01_ACT = 201, BOSS_ICECREAM_SKILL_01_FAIL = 202, BOSS_ICECREAM_SKILL_02_FIRE = 210,
            BOSS_ICECREAM_SKILL_03_FIRE = 220, MIDDLEBOSS04_SKILL_01 = 900, MIDDLEBOSS03_SKILL_01_CASTING = 910,
            MIDDLEBOSS03_SKILL_01_FIRE = 920, MIDDLEBOSS03_SKILL_01_FAIL = 930, CHARACTER_SKILL_THROW_FIRE = 1000,
            CHARACTER_SKILL_02_STEP01 = 1010, CHARACTER_SKILL_02_STEP02 = 1011, CHARACTER_SKILL_02_STEP03 = 1012,
            CHARACTER_SKILL_GL = 1100, CHARACTER_SKILL_COMMON = 1200, Claus_Skill1 = 19911, Claus_Skill2 = 19921,
            Claus_Cut01 = 20000, Claus_Cut02 = 20001, Claus_Cut03 = 20002, GoldFinger_Cut01 = 20003,
            GoldFinger_Cut02 = 20004, GoldFinger_Cut03 = 20005, Claus_Cut04 = 20006, Defeat_OppAction = 20100,
            MAX_COUNT = 20101);

/// Turns what the game asks of a body into the parameters and triggers of its animator, holds its named bones, and
/// passes the moments that its clips mark to whoever asked. Without an animator every request does nothing.
class ZantoBaseAnimator : public Component {
public:
    virtual void SetBack(bool Back) {}
    virtual void StartKnockBack();
    virtual void OnGameStart() {}
    virtual void Crouch() {}
    virtual void CrouchEnd() {}
    virtual void Uncrouch() {}
    virtual void UncrouchEnd() {}
    virtual void Throw() {}
    virtual void SetGunInfo(const cGunStat& gs) {}
    virtual bool IsBusy() const { return false; }
    virtual void CombatReady() {}
    /// `right` when the hand firing now is the right one.
    virtual void Shoot(bool right);
    virtual void Die() {}
    virtual void SetHurtFace(float hpRatio) {}

    void Idle();
    void Reload(float orgReloadTime, float reloadingTime);
    /// Shell by shell, `loopCount` of them.
    void ReloadClipBased(float orgReloadTime, float reloadingTime, int loopCount);
    void ReloadLoopEnd();
    void Damage() { _Damage(damageRatio, 0.5f); }
    void BigDamage(bool endGame) { _Damage(damageRatio, 1.0f); }
    bool IsDamageAnim();
    void StartChangeGun(float speedRatio);
    void Zoom(bool zoom);
    /// Nothing before the body has started.
    void SetCustomAnimationNum(ZantoAnimationType aniType) { SetCustomAnimationNum(static_cast<int>(aniType)); }
    void SetCustomAnimationNum(int aniNum);
    void SetStartCustomAnimation();
    void SetCutsceneAnimationNum(ZantoAnimationType aniType);
    void SetStartCutsceneAnimation();
    void RunCustomAnimation(ZantoAnimationType aniType) { SetCustomAnimationNum(aniType); }
    void RunCutsceneAnimation(ZantoAnimationType aniType) { SetCutsceneAnimationNum(aniType); }
    /// Ignores a number that is no animation type.
    void StartAnimationByID(int animationId);
    bool IsPlayCutsceneAni() const { return _cutsceneAni; }
    void SetAnimatorCullMode(int mode);
    void ResetShootTrigger() {}

    // The moments that clips mark.
    void ChangeGunFromAnimation();
    void EndChangeGunFromAnimation();
    void EndReloadFromAnimation();
    void EndCustomAnimation();
    void StartAction();
    void PlaySoundFromAnimation(int type);
    void PlaySound(const Any& clipObj);

    Ref<engine::AudioSource> soundAudio;
    OptionalRef<engine::Animator> animator;
    OptionalRef<SceneObject> pelvisBone, rootBone, headBone, rightUpperArm, rightForeArm, leftForeArm, spineBone;
    /// The sockets of a gun and of its moving part, in each hand.
    OptionalRef<SceneObject> weaponBone, weaponPartBone, weaponBone_left, weaponPartBone_left;

    int trigIdle = 0;
    int trigShot_R = 0, trigShot_L = 0;
    int trigDamage = 0;
    int trigKnockBack = 0;
    int trigChangeGun = 0;
    int trigStartCustomAnimation = 0;
    int trigEndCustomAnimation = 0;
    int intCustomAnimationNum = 0;
    int damageRatio = 0;
    int damageState = 0;
    int damageLayer = 0;
    int changeGunSpeedRatio = 0;
    int trigZoom = 0, trigZoomOff = 0;
    int trigReadyOpp = 0;
    int trigReload = 0;
    int reloadSpeedRatio = 0, reloadLoopSpeedRatio = 0;
    int trigReloadLoopEnd = 0;
    /// 1 / the reload's seconds, and whether it goes round by round: what the body's reload states play by.
    int reloadRate = 0, clipReload = 0;

    Callback<> animationChangedCallback;
    Callback<> changeGunCallback, endChangeGunCallback, endReloadCallback;
    /// Several steps may listen at once.
    Event<> endCustomAnimationCallback, actionAnimationCallback;
    Callback<int> playSoundCallback;

protected:
    void OnCreate() override;
    void OnDestroy() override;

    void Fire(int trigger);
    void _Damage(int damageRatio, float value);

    bool _customAni = false;
    bool _cutsceneAni = false;

    ENGINE_COMPONENT(ZantoBaseAnimator, Component, animator, pelvisBone, rootBone, headBone, rightUpperArm,
                     rightForeArm, leftForeArm, spineBone, weaponBone, weaponPartBone, weaponBone_left,
                     weaponPartBone_left)
};

/// A body that hides and stands, by a blend from 0 (down) to 1 (up).
class ZantoShooterBaseAnimator : public ZantoBaseAnimator {
public:
    void SetStandCrouchValue(float ratio);
    float hideToStandRatio() const { return _hideToStandRatio; }

    int hideToIdleTransition = 0;

protected:
    void OnCreate() override;

    float _hideToStandRatio = 0;

    ENGINE_COMPONENT(ZantoShooterBaseAnimator, ZantoBaseAnimator)
};

/// A player's character, in the lobby and in battle.
class ZantoCharacterAnimator : public ZantoShooterBaseAnimator {
public:
    /// The body takes its battle stance from now on.
    void OnGameStart() override;
    void SetGunInfo(const cGunStat& gs) override;
    bool IsBusy() const override { return _changingStatus; }
    void Crouch() override { _changingStatus = true; }
    void Uncrouch() override { _changingStatus = true; }
    void UncrouchEnd() override {}
    void CombatReady() override { PlayAgitIdle(false); }
    void Die() override { Fire(trigDeath); }
    void Throw() override { Fire(trigGrenade); }
    /// Full health shows no hurt face, 30 % or less shows it fully.
    void SetHurtFace(float hpRatio) override;

    /// At ease in the hideout: no gun, no flinching.
    virtual void PlayAgitIdle(bool value);
    void PlayCostume() { Fire(trigCostume); }
    void PlayWalkAgit() { Fire(trigWalkAgit); }
    void PlayLevelUp() { Fire(trigLevelUp); }
    void TrigSearch() { Fire(trigSearch); }
    void PlayBattleReady(bool isEnemy) { Fire(isEnemy ? trigReadyOpp : trigReady); }

    int faceLayerIndex = -1;
    int gunType = 0;
    int trigDeath = 0, trigGrenade = 0, trigReady = 0, trigSearch = 0;
    int trigProvoke = 0, trigProvokeEnd = 0;
    int combatState = 0;
    int trigCostume = 0, trigWalkAgit = 0, trigLevelUp = 0;

protected:
    void OnCreate() override;
    void OnActivate() override;

    bool _changingStatus = false;
    bool curAgitValue = false;

    ENGINE_COMPONENT(ZantoCharacterAnimator, ZantoShooterBaseAnimator)
};

/// The driver in the car: it sits and stands on its own animation, looks back, steers and leans.
class ZantoDriverAnimator : public ZantoShooterBaseAnimator {
public:
    ZantoDriverAnimator();

    void SetBack(bool Back) override;
    /// A request to sit or to stand takes the place of the other one if the graph has not taken that yet.
    void Crouch() override;
    void Uncrouch() override;
    /// The wheel's share of its full lock, -1 to 1.
    void SetHandleTurnRatio(float ratio);
    /// Left (-1) to right (1), towards the target.
    void SetLRRatio(float ratio);

    OptionalRef<SceneObject> Dummy_WeaponHandR, Dummy_WeaponHandL;
    int trigStand = 0, trigSit = 0;
    int isBack = 0;
    int LRRatio = 0;
    int riderTurnRatio = 0;
    int LRRatioID = 0;
    bool isCrouch = false;
    bool tempBack = false;

protected:
    void OnCreate() override;
    void OnFrame() override;

    ENGINE_COMPONENT(ZantoDriverAnimator, ZantoShooterBaseAnimator, Dummy_WeaponHandR, Dummy_WeaponHandL)
};

/// A crew member or a minion.
class ZantoMinionAnimator : public ZantoShooterBaseAnimator {
public:
    void Crouch() override { _changingStatus = true; }
    void CrouchEnd() override {}
    void Uncrouch() override { _changingStatus = true; }
    void UncrouchEnd() override {}
    void Throw() override { Fire(trigGrenade); }
    void SetGunInfo(const cGunStat& gs) override;
    bool IsBusy() const override { return _changingStatus; }
    void CombatReady() override;
    void Shoot(bool right) override { Fire(right ? trigShot_R : trigShot_L); }
    void Die() override { Fire(trigDeath); }

    /// At ease, without touching the gun or the flinches.
    void Agit(bool value);
    void PlayShopChoosen() { Fire(trigShopChoosen); }

    int trigGrenade = 0, trigDeath = 0, gunType = 0, trigShopIdle = 0, trigShopChoosen = 0;
    int combatState = 0;

protected:
    void OnCreate() override;
    void OnActivate() override {}

    bool _changingStatus = false;
    bool curAgitValue = false;

    ENGINE_COMPONENT(ZantoMinionAnimator, ZantoShooterBaseAnimator)
};
