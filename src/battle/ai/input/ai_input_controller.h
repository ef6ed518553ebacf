#pragma once

#include "battle/hud/input/input_controller_base.h"

class Shooter;

/// What the controllers of the computer's shooters share: they turn the requests into the bound shooter's commands,
/// queued and never forced, and leave the battle's extra events alone.
class QueuedCommandInputController : public InputControllerBase {
public:
    void OnStart_Battle() override { inputControll = false; }
    void ReloadStart() override;
    void ChangeGunStart() override;
    void FireTrigger() override;
    void FireDetrigger() override;
    void CrouchPressed() override;
    void UncrouchPressed() override;
    void CheckAdditionalBattleEvent(bool /*checkMinTerm*/) override {}

    ENGINE_COMPONENT_BASE(InputControllerBase)
};

/// The controller of a computer-controlled shooter of another player. The tree actions and the skill manager drive it;
/// it turns their requests into queued commands and never moves a camera, touches the HUD or reports the aim.
class AIInputController : public QueuedCommandInputController {
public:
    void SetControlledShooter(const Ref<ShooterBase>& shooter, bool updateUI) override;
    void OnEnd_Battle() override;
    /// Reports the start to the battle server, then queues the skill.
    void StartSkill(const Ref<zqSkillBase>& skill) override;

    /// The bound shooter when it is a gunner.
    OptionalRef<Shooter> OwnerShooter;

    ENGINE_COMPONENT(AIInputController, QueuedCommandInputController)
};

/// The controller of a crew shooter of the player this client controls: the same commands, but it starts no skills.
class FriendlyAIInputController : public QueuedCommandInputController {
public:
    void SetControlledShooter(const Ref<ShooterBase>& shooter, bool updateUI) override;
    void OnEnd_Battle() override;
    /// Only draws the aim, for the developer.
    void UpdateAim() override;

    OptionalRef<ShooterBase> OwnerShooter;

    ENGINE_COMPONENT(FriendlyAIInputController, QueuedCommandInputController)
};
