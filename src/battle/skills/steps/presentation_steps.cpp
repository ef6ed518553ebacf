/*
 * These steps produce what the player sees and hears during a skill: animations, camera shakes,
 * effects, HUD changes and voice lines. They change no battle state and send nothing. Since the
 * same skill can run on several clients, the camera, HUD and voice steps compare the owner or the
 * targets with the player controlled here before they act. Camera and HUD steps end within their
 * start call, while the animation, effect and waiting steps hold the skill until a callback or a
 * time limit.
 */
#include "battle/skills/steps/presentation_steps.h"

#include "battle/effects/battle_object_effects.h"
#include "battle/flow/game_manager.h"
#include "battle/guns/battle_gun_manager.h"
#include "battle/guns/gun_base.h"
#include "battle/hud/crosshair/battle_crosshair_ui_controller.h"
#include "battle/hud/gauges/zanto_bullet_gauge_manager.h"
#include "battle/hud/in_game_ui.h"
#include "battle/hud/panels/battle_fire_ui_controller.h"
#include "battle/roster/player.h"
#include "battle/skills/zq_skill_holder.h"
#include "battle/units/shooters/shooter_base.h"
#include "core/object_pool.h"
#include "core/plugin_util.h"
#include "data/assets/resource_manager.h"
#include "data/battle/gun_info.h"
#include "data/battle/player_info.h"
#include "data/battle/unit_info.h"
#include "engine/audio/audio_source.h"
#include "presentation/effects/screen_effect_manager.h"

ENGINE_REGISTER(SkillAction_CutPlay)
ENGINE_REGISTER(SkillAction_CameraAnimation)
ENGINE_REGISTER(SkillAction_TargetCameraAnimation)
ENGINE_REGISTER(SkillAction_Effect)
ENGINE_REGISTER(SkillAction_ScreenEffect)
ENGINE_REGISTER(SkillAction_BulletUIEffect)
ENGINE_REGISTER(SkillAction_ChangeCrosshair)
ENGINE_REGISTER(SkillAction_ResetCrosshair)
ENGINE_REGISTER(SkillAction_PlayShooterVoiceSoundLocalization)
ENGINE_REGISTER(SkillAction_WaitTime)

namespace {

// Lifetime of the objects spawned by SkillAction_CutPlay, counted from the spawn and not tied to
// the end of the step.
constexpr float kCutObjectSeconds = 5;
constexpr char kHudLayer[] = "UI";

/// The first target unit of this client's player.
Ref<Unit> LocalTarget(const SkillBehaviourPacketPlayer& packet)
{
    for (const SkillTargetInfo& entry : packet.targets) {
        const Ref<Unit> unit = entry.battleObject().As<Unit>();
        if (unit && ZANTO::IsControlled(unit->player()))
            return unit;
    }
    return nullptr;
}

void Shake(CameraAnimation type)
{
    // Without a camera manager the shake is simply left out.
    if (const Ref<InGameCameraManager> camera = GameManager::Instance()->cameraManager)
        camera->PlayCameraAnimation(type);
}

} // namespace

bool HasLocalTarget(const SkillBehaviourPacketPlayer& packet)
{
    return LocalTarget(packet) != nullptr;
}

// SkillAction_CutPlay

bool SkillAction_CutPlay::_Animates() const
{
    // Decides both whether an animation is started and whether its end may be waited for; the two
    // must agree, or the step would wait for a callback that never comes.
    return OwnerBehaviour && OwnerBehaviour->zantoAnimator && animationType != ZantoAnimationType::NONE;
}

void SkillAction_CutPlay::OnStartState()
{
    _SetPaketData();
    // The time runs from the start of the step and is independent of the animation's length.
    if (endType == SKILL_END_TYPE::TIME)
        StartRoutine(CheckTime(), "CheckTime");
    if (_Animates()) {
        OwnerBehaviour->zantoAnimator->SetCustomAnimationNum(animationType);
        if (endType == SKILL_END_TYPE::ANIMATION_END_CALLBACK)
            OwnerBehaviour->zantoAnimator->endCustomAnimationCallback.Add(this, &SkillAction_CutPlay::_OnEndState);
    }
    // The spawned objects hang on the owner, or on the animator's object when there is no owner.
    Ref<SceneObject> parent;
    if (OwnerBehaviour && OwnerBehaviour->OwnerObj)
        parent = Ref<SceneObject>{OwnerBehaviour->OwnerObj->GetObject()};
    else if (OwnerBehaviour && OwnerBehaviour->zantoAnimator)
        parent = Ref<SceneObject>{OwnerBehaviour->zantoAnimator->GetObject()};
    for (const Ref<SceneObject>& original : runObject) {
        if (const Ref<zqObjectPoolElement> copy = zqObjectPoolManager::Instance()->Spawn(original)) {
            // Despawning is scheduled at once, because the step keeps no list of its copies and
            // may end before they are gone.
            copy->Despawn(kCutObjectSeconds);
            copy->GetObject().SetParent(parent, SceneObject::Keep::LocalPlacement);
            // A pooled copy may still carry the placement of its last use. The reset follows
            // SetParent because local values are relative to the parent.
            PluginUtil::InitLocalTransform(Ref<SceneObject>{copy->GetObject()});
        }
    }
    // Without an animation to wait for, the step ends as one of no end type.
    if (endType == SKILL_END_TYPE::NONE || (endType == SKILL_END_TYPE::ANIMATION_END_CALLBACK && !_Animates()))
        EndState();
}

Routine SkillAction_CutPlay::CheckTime()
{
    co_await engine::Seconds(time);
    EndState();
}

void SkillAction_CutPlay::OnEndState()
{
    // Takes back the listener added at the start. If it stayed, the end of a later custom
    // animation would end this step again.
    if (endType == SKILL_END_TYPE::ANIMATION_END_CALLBACK && OwnerBehaviour && OwnerBehaviour->zantoAnimator)
        OwnerBehaviour->zantoAnimator->endCustomAnimationCallback.Remove(this, &SkillAction_CutPlay::_OnEndState);
}

// Camera shakes

void SkillAction_CameraAnimation::OnStartState()
{
    _SetPaketData();
    myShooter = BattleObject::GetOwnerShooter(OwnerBehaviour ? OwnerBehaviour->OwnerObj : nullptr);
    // The step runs for every owner, but only the client that controls the owner's player shakes.
    if (myShooter && ZANTO::IsControlled(myShooter->player()))
        Shake(camaraAnimation);
    EndState();
}

void SkillAction_TargetCameraAnimation::OnStartState()
{
    _SetPaketData();
    // Each target of the use is widened by targetType, and a target that yields nothing counts as
    // an empty list. A unit reached through two targets is met twice and calls for two shakes.
    for (const Ref<Unit>& unit : _TargetUnits()) {
        for (const Ref<Unit>& target : _GetTarget(unit, targetType).value_or(std::vector<Ref<Unit>>{})) {
            if (target && ZANTO::IsControlled(target->player()))
                Shake(camaraAnimation);
        }
    }
    EndState();
}

// SkillAction_Effect

void SkillAction_Effect::OnStartState()
{
    _SetPaketData();
    if (effectTemplate) {
        // The effects show on the skill's owner, wherever their object sits under the behaviour.
        effects = effectTemplate->GetComponentsInChildren<BattleObjectEffect>(true);
        // The actor is set before the object is switched on, so that an effect that starts on
        // activation already knows whom it belongs to.
        for (const Ref<BattleObjectEffect>& effect : effects)
            effect->actor = OwnerBehaviour ? Ref<BattleObject>{OwnerBehaviour->OwnerObj} : nullptr;
        effectTemplate->SetActive(true);
    }
    // Without useExitTime the configured time is overwritten with 0, but the step still ends
    // through the timer and not directly.
    if (!useExitTime)
        exitTime = 0;
    // The old callback is cleared and the new one set before the timer starts, as the same timer
    // serves each use. OnFixedStep moves it forward.
    timer.ResetCallback();
    timer.Init(exitTime);
    timer.SetCallBack({this, &SkillAction_Effect::_OnEndState});
    timer.StartTimer();
}

void SkillAction_Effect::_OnEndState()
{
    // Stopped first, so that the timer can't call back again once the step has ended.
    timer.StopTimer();
    EndState();
    if (effectTemplate)
        effectTemplate->SetActive(false);
}

// HUD and screen

void SkillAction_ScreenEffect::OnStartState()
{
    _SetPaketData();
    const Ref<InGameUI> hud = InGameUI::Existing();
    // With selectedTarget on, the effect shows only where a target belongs to the player
    // controlled here; with it off, on every client that runs the step and has a HUD.
    if ((!selectedTarget || HasLocalTarget(*packetData)) && effectTemplate && hud && hud->screenEffectManager)
        hud->screenEffectManager->Show(Ref<SceneObject>{effectTemplate});
    EndState();
}

void SkillAction_BulletUIEffect::OnStartState()
{
    _SetPaketData();
    const Ref<InGameUI> hud = InGameUI::Existing();
    if ((!selectedTarget || HasLocalTarget(*packetData)) && effectTemplate && hud && hud->fireUI &&
        hud->fireUI->bulletManager) {
        const Ref<SceneObject> copy = engine::Instantiate(Ref<SceneObject>{effectTemplate});
        // The layer is set on the copy and all its children, since a child left in another layer
        // would not be treated as part of the HUD.
        PluginUtil::SetLayerRecursive(copy, engine::Layer{kHudLayer});
        copy->SetParent(hud->fireUI->bulletManager->GetGaugeTransform(), SceneObject::Keep::LocalPlacement);
    }
    EndState();
}

void SkillAction_ChangeCrosshair::OnStartState()
{
    _SetPaketData();
    const Ref<InGameUI> hud = InGameUI::Existing();
    // The end of this step doesn't bring the old crosshair back; SkillAction_ResetCrosshair does
    // that.
    if ((!selectedTarget || HasLocalTarget(*packetData)) && crosshairTemplate && hud && hud->crosshairUI)
        hud->crosshairUI->ChangeCrosshair(Ref<SceneObject>{crosshairTemplate});
    EndState();
}

void SkillAction_ResetCrosshair::OnStartState()
{
    _SetPaketData();
    bool restore = true;
    // With selectedTarget on, a client without a target of its own leaves its crosshair alone. The
    // gun comes from the main shooter of the target's player, which need not be the unit that was
    // hit. With it off, _gun is used as it stands.
    if (selectedTarget) {
        const Ref<Unit> target = LocalTarget(*packetData);
        const Ref<ShooterBase> shooter = target && target->player() ? target->player()->GetMainShooter() : nullptr;
        restore = target != nullptr;
        if (shooter && shooter->gunManager)
            _gun = shooter->gunManager->selectedGun();
    }
    const Ref<InGameUI> hud = InGameUI::Existing();
    // The crosshair's asset names come from the gun's stat data, so each link up to there is
    // checked first.
    if (restore && _gun && _gun->gunInfo && _gun->gunInfo->stat && hud && hud->crosshairUI)
        hud->crosshairUI->ChangeCrosshair(_gun->gunInfo->stat->crosshair_AssetBundleName,
                                          _gun->gunInfo->stat->crosshairTemplate);
    EndState();
}

// The voice line

void SkillAction_PlayShooterVoiceSoundLocalization::OnStartState()
{
    _SetPaketData();
    const Ref<zqSkillHolder> holder = OwnerBehaviour ? Ref<zqSkillHolder>{OwnerBehaviour->OwnerHolder} : nullptr;
    const Ref<ZANTO::Player> player = holder ? Ref<ZANTO::Player>{holder->OwnerPlayer} : nullptr;
    if (ZANTO::IsControlled(player)) {
        // The clip is loaded at the first use and kept for later ones. If none was found, the next
        // use searches again.
        if (!_voiceClip)
            _GetClip();
        if (_voiceClip && _myShooter && _myShooter->zantoAnimator && _myShooter->zantoAnimator->soundAudio)
            _myShooter->zantoAnimator->soundAudio->PlayOneShot(_voiceClip);
    }
    if (nextState_success)
        EndState();
}

void SkillAction_PlayShooterVoiceSoundLocalization::_GetClip()
{
    if (soundSet.empty())
        return;
    const Ref<zqSkillHolder> holder = OwnerBehaviour ? Ref<zqSkillHolder>{OwnerBehaviour->OwnerHolder} : nullptr;
    // The holder's main shooter is looked up once and then kept, and it also plays the clip.
    if (!_myShooter && holder && holder->OwnerPlayer)
        _myShooter = holder->OwnerPlayer->GetMainShooter();
    if (!_myShooter || !_myShooter->ShooterInfo())
        return;
    for (const ShooterTypeViceData& line : soundSet) {
        // The first line with the shooter's characterID wins, so a second entry for the same
        // character is never reached. Without a match the clip stays empty and the step passes in
        // silence.
        if (line.characterID != _myShooter->ShooterInfo()->characterID)
            continue;
        _voiceClip = ResourceManager::Instance()->LoadAssetFromLocalizationAssetBundle<engine::SoundClip>(
            line.bundleName, line.assetName, LoadedAssetType::CommonAsset);
        return;
    }
}
