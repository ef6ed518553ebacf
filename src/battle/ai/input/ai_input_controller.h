#pragma once

#include "battle/hud/input/input_controller_base.h"

class Shooter;

/// The controller of a computer-controlled shooter of another player. The tree actions and the skill manager drive it;
/// it turns their requests into queued commands and never moves a camera, touches the HUD or reports the aim.
class AIInputController : public InputControllerBase {
public:
    void SetControlledShooter(const Ref<ShooterBase>& shooter, bool updateUI) override;
    void OnStart_Battle() override { inputControll = false; }
    void OnEnd_Battle() override;
    void ReloadStart() override;
    void ChangeGunStart() override;
    void FireTrigger() override;
    void FireDetrigger() override;
    void CrouchPressed() override;
    void UncrouchPressed() override;
    void CheckAdditionalBattleEvent(bool /*checkMinTerm*/) override {}
    /// Reports the start to the battle server, then queues the skill.
    void StartSkill(const Ref<zqSkillBase>& skill) override;

    /// The bound shooter when it is a gunner.
    OptionalRef<Shooter> OwnerShooter;

    ENGINE_COMPONENT(AIInputController, InputControllerBase)
};

/// The controller of a crew shooter of the player this client controls: the same commands, but it starts no skills.
class FriendlyAIInputController : public InputControllerBase {
public:
    void SetControlledShooter(const Ref<ShooterBase>& shooter, bool updateUI) override;
    void OnStart_Battle() override { inputControll = false; }
    void OnEnd_Battle() override;
    void ReloadStart() override;
    void ChangeGunStart() override;
    void FireTrigger() override;
    void FireDetrigger() override;
    void CrouchPressed() override;
    void UncrouchPressed() override;
    /// Only draws the aim, for the developer.
    void UpdateAim() override;
    void CheckAdditionalBattleEvent(bool /*checkMinTerm*/) override {}

    OptionalRef<ShooterBase> OwnerShooter;

    ENGINE_COMPONENT(FriendlyAIInputController, InputControllerBase)
};
