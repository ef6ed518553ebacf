#pragma once

#include "battle/camera/in_game_camera_manager.h"
#include "battle/skills/driver_fire_skill.h"
#include "battle/skills/skill_behaviour.h"

class BattleObjectEffect;
class GunBase;
class ShooterBase;
namespace engine {
class SoundClip;
}

/// Plays a custom animation of the owner and spawns objects on it.
class SkillAction_CutPlay : public SkillActionBase {
public:
    void OnStartState() override;
    void OnEndState() override;

    SKILL_END_TYPE endType = SKILL_END_TYPE::ANIMATION_END_CALLBACK;
    ZantoAnimationType animationType = ZantoAnimationType::NONE;
    float time = 0;
    std::vector<Ref<SceneObject>> runObject;

private:
    Routine CheckTime();
    void _OnEndState() { EndState(); }
    bool _Animates() const;

    ENGINE_COMPONENT(SkillAction_CutPlay, SkillActionBase, endType, animationType, time, runObject)
};

/// Shakes the camera when the owner is this client's shooter.
class SkillAction_CameraAnimation : public SkillActionBase {
public:
    void OnStartState() override;

    CameraAnimation camaraAnimation = CameraAnimation::None;
    Ref<ShooterBase> myShooter;

    ENGINE_COMPONENT(SkillAction_CameraAnimation, SkillActionBase, camaraAnimation)
};

/// Shakes the camera once for every target unit of this client's player.
class SkillAction_TargetCameraAnimation : public SkillActionBase {
public:
    void OnStartState() override;

    SKILL_TARGET_TYPE targetType = SKILL_TARGET_TYPE::SELECTED_TARGET;
    CameraAnimation camaraAnimation = CameraAnimation::None;

    ENGINE_COMPONENT(SkillAction_TargetCameraAnimation, SkillActionBase, targetType, camaraAnimation)
};

/// Shows an effect object on the owner for a while.
class SkillAction_Effect : public SkillActionBase {
public:
    void OnStartState() override;

    bool useExitTime = false;
    float exitTime = 0;
    ZANTO::zqTimer timer;
    OptionalRef<SceneObject> effectTemplate;
    /// The effects under the template's object, found at each start.
    std::vector<Ref<BattleObjectEffect>> effects;

private:
    void OnFixedStep() override { timer.Update(Time::FixedDelta()); }
    void _OnEndState();

    ENGINE_COMPONENT(SkillAction_Effect, SkillActionBase, useExitTime, exitTime, effectTemplate)
};

/// Whether the use's targets include a unit of the player this client controls.
bool HasLocalTarget(const SkillBehaviourPacketPlayer& packet);

/// Shows a full-screen effect, for this client's player only unless told otherwise.
class SkillAction_ScreenEffect : public SkillActionBase {
public:
    void OnStartState() override;

    bool selectedTarget = true;
    OptionalRef<SceneObject> effectTemplate;

    ENGINE_COMPONENT(SkillAction_ScreenEffect, SkillActionBase, selectedTarget, effectTemplate)
};

/// Puts an effect on the magazine gauge of the HUD.
class SkillAction_BulletUIEffect : public SkillActionBase {
public:
    void OnStartState() override;

    OptionalRef<SceneObject> effectTemplate;
    bool selectedTarget = true;

    ENGINE_COMPONENT(SkillAction_BulletUIEffect, SkillActionBase, effectTemplate, selectedTarget)
};

/// Swaps the crosshair for the skill's.
class SkillAction_ChangeCrosshair : public SkillActionBase {
public:
    void OnStartState() override;

    OptionalRef<SceneObject> crosshairTemplate;
    bool selectedTarget = true;

    ENGINE_COMPONENT(SkillAction_ChangeCrosshair, SkillActionBase, crosshairTemplate, selectedTarget)
};

/// Puts back the crosshair of this client's gun.
class SkillAction_ResetCrosshair : public SkillActionBase {
public:
    void OnStartState() override;

    Ref<GunBase> _gun;
    bool selectedTarget = true;

    ENGINE_COMPONENT(SkillAction_ResetCrosshair, SkillActionBase, selectedTarget)
};

/// The owner character's voice line, in the current language, for this client's player.
class SkillAction_PlayShooterVoiceSoundLocalization : public SkillActionBase {
public:
    void OnStartState() override;

    std::vector<ShooterTypeViceData> soundSet;

private:
    void _GetClip();

    Ref<ShooterBase> _myShooter;
    Shared<engine::SoundClip> _voiceClip;

    ENGINE_COMPONENT(SkillAction_PlayShooterVoiceSoundLocalization, SkillActionBase, soundSet)
};

/// Waits; as the last step it never ends.
class SkillAction_WaitTime : public SkillActionBase {
public:
    void OnStartState() override { CallAfter(waitTime, &SkillAction_WaitTime::_End); }

    float waitTime = 0;

private:
    void _End()
    {
        if (nextState_success)
            EndState();
    }

    ENGINE_COMPONENT(SkillAction_WaitTime, SkillActionBase, waitTime)
};
