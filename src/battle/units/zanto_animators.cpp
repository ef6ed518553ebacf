/*
 * Turns requests from the game into writes to an engine animator. OnCreate looks up the parameter
 * ids once; later methods write the numbers and flags first and fire the trigger last, so a
 * transition starts with its values in place. In the other direction, marks in the clips call
 * handlers that pass the moment on to a callback or event. Each subclass runs its parent's
 * OnCreate before adding ids of its own, and ids looked up there are 0 until then. The animator is
 * optional and is tested before it is used.
 */
#include "battle/units/zanto_animators.h"

#include "data/battle/gun_info.h"
#include "data/master/defs/defs_gun.h"
#include "engine/anim/animator.h"
#include "engine/assets/asset.h"
#include "engine/audio/audio_source.h"

// The names after the class are the handlers for moments that clips mark, the same seven that the
// header groups together.
ENGINE_REGISTER(ZantoBaseAnimator, ChangeGunFromAnimation, EndChangeGunFromAnimation, EndReloadFromAnimation,
                EndCustomAnimation, StartAction, PlaySoundFromAnimation, PlaySound)
ENGINE_REGISTER(ZantoShooterBaseAnimator)
ENGINE_REGISTER(ZantoCharacterAnimator)
ENGINE_REGISTER(ZantoMinionAnimator)
ENGINE_REGISTER(ZantoDriverAnimator)

namespace {
constexpr std::string_view kLog = "[Animation]";
// Speed ratio used when the reload time is zero and the division has no result.
constexpr float kWrongReloadSpeed = 999;
/// Below this share of its hit points a body shows its hurt face fully.
constexpr float kHurtFaceFull = 0.3f;

/// Whole reloads a second: a body's reload states are a second long at rate 1, so they last the reload's own time.
float RateOf(float reloadingTime)
{
    // A reload of 2.5 seconds gives 0.4. Zero or a negative time gives 1, which leaves the states
    // at their own length.
    return reloadingTime > 0 ? 1 / reloadingTime : 1;
}

int Id(std::string_view name)
{
    return engine::AnimatorName{name}.id;
}
} // namespace

// ---- The base

void ZantoBaseAnimator::OnCreate()
{
    soundAudio = GetComponent<engine::AudioSource>();
    trigIdle = Id("TrigIdle");
    trigShot_R = Id("TrigShot_R");
    trigShot_L = Id("TrigShot_L");
    trigDamage = Id("TrigDamage");
    trigKnockBack = Id("TrigKnockBack");
    trigChangeGun = Id("TrigGunChange");
    trigStartCustomAnimation = Id("TrigStartCustomAnimation");
    intCustomAnimationNum = Id("IntCustomAnimationNum");
    damageRatio = Id("DamageRatio");
    damageState = Id("Damage Blend Tree");
    changeGunSpeedRatio = Id("SwapSpeedRatio");
    trigZoom = Id("TrigZoom");
    trigZoomOff = Id("TrigZoomOff");
    trigReadyOpp = Id("TrigReadyOpp");
    trigReload = Id("TrigReload");
    reloadSpeedRatio = Id("ReloadSpeedRatio");
    reloadLoopSpeedRatio = Id("ReloadLoopSpeedRatio");
    trigReloadLoopEnd = Id("TrigReloadLoopEnd");
    reloadRate = Id("ReloadRate");
    clipReload = Id("ClipReload");
    // A body without this layer gets a negative index. It becomes 0, so that the flinch checks can
    // still ask for a current state.
    if (animator)
        damageLayer = std::max(animator->LayerIndex("DamageLayer"), 0);
}

// The animator and the sound source end with this component, so nothing else on the object may
// rely on them afterwards.
void ZantoBaseAnimator::OnDestroy()
{
    if (animator)
        animator->DestroyComponent();
    if (soundAudio) {
        soundAudio->clip = {};
        soundAudio->DestroyComponent();
    }
}

// Shared path for triggers that need no value. A trigger waits in the graph until a transition
// takes it, which is why some callers first reset the one that would work against it.
void ZantoBaseAnimator::Fire(int trigger)
{
    if (animator)
        animator->SetTrigger(trigger);
}

void ZantoBaseAnimator::StartKnockBack()
{
    Fire(trigKnockBack);
}

void ZantoBaseAnimator::Shoot(bool right)
{
    Fire(right ? trigShot_R : trigShot_L);
    Debug::Log(kLog, " shoot!!");
}

void ZantoBaseAnimator::Idle()
{
    Debug::Log(kLog, "idle");
    Fire(trigIdle);
}

// The speed is the ratio of the original time to the wanted one: 3 seconds played in 2 gives 1.5,
// and the rate becomes 0.5. With a time of zero the error is logged and the reload still plays, at
// the fallback speed and a rate of 1.
void ZantoBaseAnimator::Reload(float orgReloadTime, float reloadingTime)
{
    Debug::Log(kLog, "reload");
    float speed = kWrongReloadSpeed;
    if (reloadingTime == 0)
        Debug::LogError("wrong reloadTime! : ZantoBaseAnimator.Reload");
    else
        speed = orgReloadTime / reloadingTime;
    if (!animator)
        return;
    animator->SetFloat(reloadSpeedRatio, speed);
    animator->SetFloat(reloadRate, RateOf(reloadingTime));
    // Chooses the plain reload; the flag keeps its last value, so both reload methods must write
    // it.
    animator->SetBool(clipReload, false);
    animator->ResetTrigger(trigReloadLoopEnd);
    animator->SetTrigger(trigReload);
}

// Sums one getting-ready share and loopCount bullet shares, for the original and for the wanted
// time. Both sums have the factor ready + loopCount * adding, so apart from rounding the ratio
// equals that of Reload: 3 seconds in 2 gives 1.5 for 1 round or for 6.
void ZantoBaseAnimator::ReloadClipBased(float orgReloadTime, float reloadingTime, int loopCount)
{
    const float ready = DefsGun::clipBasedReloadReadyRate;
    const float adding = DefsGun::clipBasedReloadAddingBulletRate;
    const float playing = ready * reloadingTime + static_cast<float>(loopCount) * (adding * reloadingTime);
    float speed = kWrongReloadSpeed;
    // A reload of no time would divide by zero: it is reported, and played as fast as the plain reload plays it.
    if (reloadingTime == 0 || playing == 0)
        Debug::LogError("wrong reloadTime! : ZantoBaseAnimator.Reload");
    else
        speed = (ready * orgReloadTime + static_cast<float>(loopCount) * (adding * orgReloadTime)) / playing;
    if (!animator)
        return;
    animator->SetFloat(reloadSpeedRatio, speed);
    animator->SetFloat(reloadLoopSpeedRatio, speed);
    animator->SetFloat(reloadRate, RateOf(reloadingTime));
    animator->SetBool(clipReload, true);
    // A loop end still pending from an earlier reload would otherwise be there to end the new loop
    // early.
    animator->ResetTrigger(trigReloadLoopEnd);
    animator->SetTrigger(trigReload);
}

// Nothing in this class counts the rounds as they go in, so the caller has to say when the loop is
// over.
void ZantoBaseAnimator::ReloadLoopEnd()
{
    Fire(trigReloadLoopEnd);
}

// The first parameter hides the member of the same name, and the callers pass that member. The
// value picks the strength in the blend: 0.5 for Damage, 1.0 for BigDamage.
void ZantoBaseAnimator::_Damage(int damageRatio, float value)
{
    if (!animator)
        return;
    // A knock-back in progress is never cut short by a flinch.
    if (animator->CurrentState(damageLayer).name == "KnockBack")
        return;
    animator->SetFloat(damageRatio, value);
    animator->SetTrigger(trigDamage);
}

// Looks at the state the layer is in, not at the trigger, so it can still be false just after
// Damage() until the graph has moved.
bool ZantoBaseAnimator::IsDamageAnim()
{
    return animator && animator->CurrentState(damageLayer).name == "Damage Blend Tree";
}

void ZantoBaseAnimator::StartChangeGun(float speedRatio)
{
    Debug::Log(kLog, " : StartChangeGun");
    if (!animator)
        return;
    animator->SetFloat(changeGunSpeedRatio, speedRatio);
    animator->SetTrigger(trigChangeGun);
}

void ZantoBaseAnimator::Zoom(bool zoom)
{
    Debug::Log(kLog, " Zoom!!");
    if (!animator)
        return;
    if (zoom) {
        // A zoom-off that the graph has not yet taken would otherwise undo this zoom.
        animator->ResetTrigger(trigZoomOff);
        animator->SetTrigger(trigZoom);
    } else {
        animator->SetTrigger(trigZoomOff);
    }
}

void ZantoBaseAnimator::SetCustomAnimationNum(int aniNum)
{
    // The id is 0 until OnCreate has run. Returning here holds back the trigger too, so no custom
    // animation starts without its number.
    if (intCustomAnimationNum <= 0)
        return;
    if (animator)
        animator->SetInteger(intCustomAnimationNum, aniNum);
    SetStartCustomAnimation();
}

void ZantoBaseAnimator::SetStartCustomAnimation()
{
    Debug::LogFormat(kLog, " SetStartCustomAnimation{0}", trigStartCustomAnimation);
    _customAni = true;
    Fire(trigStartCustomAnimation);
}

// Uses the same number and trigger as a custom animation. The difference is the flag that is
// raised, which IsPlayCutsceneAni reports.
void ZantoBaseAnimator::SetCutsceneAnimationNum(ZantoAnimationType aniType)
{
    if (intCustomAnimationNum <= 0)
        return;
    if (animator)
        animator->SetInteger(intCustomAnimationNum, static_cast<int>(aniType));
    SetStartCutsceneAnimation();
}

void ZantoBaseAnimator::SetStartCutsceneAnimation()
{
    Debug::LogFormat(kLog, " SetStartCutsceneAnimation{0}", trigStartCustomAnimation);
    _cutsceneAni = true;
    Fire(trigStartCustomAnimation);
}

// Filters by the enum: 100 is passed on, 103 is dropped. SetCustomAnimationNum(int) makes no such
// test.
void ZantoBaseAnimator::StartAnimationByID(int animationId)
{
    if (engine::IsDefined(static_cast<ZantoAnimationType>(animationId)))
        SetCustomAnimationNum(animationId);
}

// The number is cast without a check, so it must be a value of AnimatorCullingMode.
void ZantoBaseAnimator::SetAnimatorCullMode(int mode)
{
    if (animator)
        animator->cullingMode = static_cast<engine::AnimatorCullingMode>(mode);
}

// A clip may mark this moment when nobody has asked for it, so an unset callback is skipped.
void ZantoBaseAnimator::ChangeGunFromAnimation()
{
    if (changeGunCallback)
        changeGunCallback();
}

void ZantoBaseAnimator::EndChangeGunFromAnimation()
{
    if (endChangeGunCallback)
        endChangeGunCallback();
}

void ZantoBaseAnimator::EndReloadFromAnimation()
{
    if (endReloadCallback)
        endReloadCallback();
}

// This is an event with room for several listeners, so it is raised without the test that the
// single callbacks need.
void ZantoBaseAnimator::EndCustomAnimation()
{
    endCustomAnimationCallback.Raise();
}

void ZantoBaseAnimator::StartAction()
{
    actionAnimationCallback.Raise();
}

void ZantoBaseAnimator::PlaySoundFromAnimation(int type)
{
    if (playSoundCallback)
        playSoundCallback(type);
}

// Accepts a clip or the name of one. Anything else leaves the clip null, and then nothing is
// played.
void ZantoBaseAnimator::PlaySound(const Any& clipObj)
{
    if (!soundAudio)
        return;
    // A clip's mark names the sound; code may pass the sound itself.
    Shared<engine::SoundClip> clip;
    if (const auto* given = clipObj.TryGet<Shared<engine::SoundClip>>())
        clip = *given;
    else if (const auto* name = clipObj.TryGet<std::string>())
        clip = engine::Assets::Find<engine::SoundClip>(*name);
    if (clip)
        soundAudio->PlayOneShot(clip);
}

// ---- Shooter bodies

void ZantoShooterBaseAnimator::OnCreate()
{
    // The base must go first: it fills the ids and the damage layer that the shooter bodies use.
    ZantoBaseAnimator::OnCreate();
    hideToIdleTransition = Id("HideToIdleTransition");
}

// Values outside 0 to 1 are cut, so 1.3 is kept as 1. The result is remembered even without an
// animator, and hideToStandRatio() returns it.
void ZantoShooterBaseAnimator::SetStandCrouchValue(float ratio)
{
    _hideToStandRatio = std::clamp(ratio, 0.0f, 1.0f);
    if (animator)
        animator->SetFloat(hideToIdleTransition, _hideToStandRatio);
}

void ZantoCharacterAnimator::OnCreate()
{
    ZantoShooterBaseAnimator::OnCreate();
    gunType = Id("GunType");
    trigDeath = Id("TrigDeath");
    trigGrenade = Id("TrigGrenade");
    trigReady = Id("TrigReady");
    trigSearch = Id("TrigSearch");
    combatState = Id("Combat StateMachine");
    trigCostume = Id("TrigCostume");
    trigWalkAgit = Id("TrigAgitAppear");
    trigLevelUp = Id("TrigLevelUp");
    // Unlike the damage layer, a negative index is kept here: SetHurtFace reads it as a body
    // without a face layer.
    if (animator)
        faceLayerIndex = animator->LayerIndex("FaceLayer");
}

// A body that was last put at ease gets gun type 0 again whenever it is activated.
void ZantoCharacterAnimator::OnActivate()
{
    if (curAgitValue && animator)
        animator->SetInteger(gunType, 0);
}

void ZantoCharacterAnimator::OnGameStart()
{
    if (!animator)
        return;
    // Sends the remembered blend again, so that the graph agrees with hideToStandRatio() when the
    // battle starts.
    animator->SetFloat(hideToIdleTransition, _hideToStandRatio);
    // Our character set keeps the hideout's ease and the battle stance apart by this flag.
    animator->SetBool("InBattle", true);
}

void ZantoCharacterAnimator::SetGunInfo(const cGunStat& gs)
{
    if (!animator)
        return;
    animator->SetInteger(gunType, gs.AnimationID);
    animator->ApplyBuiltinRootMotion();
}

// Going at ease overwrites the gun type with 0. Leaving it does not bring the old number back;
// that takes a call to SetGunInfo.
void ZantoCharacterAnimator::PlayAgitIdle(bool value)
{
    curAgitValue = value;
    if (!animator)
        return;
    if (value) {
        animator->SetInteger(gunType, 0);
        animator->SetLayerWeight(damageLayer, 0);
    }
    animator->applyRootMotion = value;
}

void ZantoCharacterAnimator::SetHurtFace(float hpRatio)
{
    if (faceLayerIndex < 0 || !animator)
        return;
    // Stretches the range from 0.3 to 1 over 0 to 1. At 0.65 the health is 0.35 / 0.7 = 0.5, so
    // the face layer gets a weight of 0.5. The clamp holds the weight at 1 below 0.3.
    const float health = std::clamp((hpRatio - kHurtFaceFull) / (1 - kHurtFaceFull), 0.0f, 1.0f);
    animator->SetLayerWeight(faceLayerIndex, 1 - health);
}

// This id is ready from construction, so SetLRRatio does not depend on OnCreate.
ZantoDriverAnimator::ZantoDriverAnimator() : LRRatioID{Id("LRRatio")} {}

void ZantoDriverAnimator::OnCreate()
{
    ZantoShooterBaseAnimator::OnCreate();
    trigStand = Id("TrigStand");
    trigSit = Id("TrigSit");
    isBack = Id("IsBack");
    riderTurnRatio = Id("RiderTurnRatio");
}

// The wish is remembered apart from the graph, because OnFrame compares the two and restores it.
void ZantoDriverAnimator::SetBack(bool Back)
{
    tempBack = Back;
    if (animator)
        animator->SetBool(isBack, Back);
}

// Since this runs each frame, a value written straight to the animator's flag is overwritten.
// Change it through SetBack.
void ZantoDriverAnimator::OnFrame()
{
    // A reset graph forgets the flag: it is put back.
    if (animator && animator->GetBool(isBack) != tempBack)
        animator->SetBool(isBack, tempBack);
}

void ZantoDriverAnimator::Crouch()
{
    // The sit is only taken from standing: the forced crouch that starts a battle would otherwise wait there and sit
    // the driver down again as soon as it had risen.
    if (animator)
        animator->ResetTrigger(trigStand);
    Fire(trigSit);
}

// Mirrors Crouch: a sit still waiting in the graph would pull the driver down again after it has
// risen.
void ZantoDriverAnimator::Uncrouch()
{
    if (animator)
        animator->ResetTrigger(trigSit);
    Fire(trigStand);
}

// The ratio is passed on unclamped, so the caller must keep it in range.
void ZantoDriverAnimator::SetHandleTurnRatio(float ratio)
{
    if (animator)
        animator->SetFloat(riderTurnRatio, ratio);
}

void ZantoDriverAnimator::SetLRRatio(float ratio)
{
    if (animator)
        animator->SetFloat(LRRatioID, ratio);
}

void ZantoMinionAnimator::OnCreate()
{
    ZantoShooterBaseAnimator::OnCreate();
    trigReload = Id("TrigReload");
    trigGrenade = Id("TrigGrenade");
    trigDeath = Id("TrigDeath");
    gunType = Id("GunType");
    trigShopIdle = Id("TrigShopIdle");
    trigShopChoosen = Id("TrigShopChoosen");
    combatState = Id("Combat StateMachine");
}

void ZantoMinionAnimator::Agit(bool value)
{
    curAgitValue = value;
    if (animator)
        animator->applyRootMotion = value;
}

void ZantoMinionAnimator::SetGunInfo(const cGunStat& gs)
{
    if (animator)
        animator->SetInteger(gunType, gs.AnimationID);
}

// Crouch plays nothing here. It marks the body as changing, so IsBusy answers true from this
// point.
void ZantoMinionAnimator::CombatReady()
{
    Agit(false);
    Crouch();
}
