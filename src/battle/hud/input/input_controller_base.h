#pragma once

#include "core/prelude.h"

class ShooterBase;
class zqSkillBase;

/// Turns requests for one shooter (fire, reload, swap, crouch, stand, zoom, charge, skills) into commands on its
/// guns, stance and skills, and keeps its aim up to date every frame. The local player's controller and the AI's
/// controllers derive from it; HUD buttons, graph actions and the shooter's own step call it.
class InputControllerBase : public Component {
public:
    static constexpr float MIN_AIM_DIRECTION_SYNC_TERM = 0.2f;
    static constexpr float MAX_AIM_DIRECTION_SYNC_TERM = 0.5f;

    /// Binds the shooter, which learns its controller from this.
    virtual void SetControlledShooter(const Ref<ShooterBase>& shooter, bool updateUI);
    virtual void OnLoaded_Battle() {}
    virtual void OnStart_Battle() {}
    virtual void OnEnd_Battle();
    virtual void ReloadStart() {}
    virtual void ReloadEnd(int32_t /*count*/) {}
    virtual void ChangeGunStart() {}
    virtual void EndChangeGun() {}
    virtual void Boom() {}
    virtual void FireTrigger() {}
    virtual void FireDetrigger() {}
    /// After each shot of the controlled shooter's gun.
    virtual void OnFire() {}
    virtual void CrouchPressed() {}
    virtual void UncrouchPressed() {}
    virtual void LookAtTarget() {}
    virtual void UpdateAim() {}
    virtual void Zoom(bool /*enable*/) {}
    virtual void StartCharging(float /*duration*/) {}
    virtual void EndCharging() {}
    /// The aim-point report of a shooter that an AI drives, sent to the room's host at most once per term.
    virtual void CheckAdditionalBattleEvent(bool checkMinTerm);
    virtual void StartSkill(const Ref<zqSkillBase>& /*skill*/) {}

    bool inputControll = false;
    OptionalRef<ShooterBase> Owner;

protected:
    void OnFrame() override;
    /// The per-frame step: look and aim, unless the shooter is gone or dead.
    virtual void FrameStep();

private:
    float lastAimDirectionSyncTime = 0;

    ENGINE_COMPONENT(InputControllerBase, Component)
};
