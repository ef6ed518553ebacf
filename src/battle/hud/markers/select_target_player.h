#pragma once

#include "core/prelude.h"

namespace ZANTO {
class Player;
}
class ShooterBase;
class Unit;

/// Keeps a player's chosen target in step with what its firing shooter's gun aims at: the camera turns to a new
/// target, the HUD shows its HP, and the focus marker moves to it.
class SelectTargetPlayer : public Component {
public:
    void SetEnable(bool enable) { _enable = enable; }
    void SetInitData(const Ref<Unit>& unit);
    Ref<ZANTO::Player> selectedTarget() const { return _selectedTarget; }
    void selectedTarget(const Ref<ZANTO::Player>& value) { _selectedTarget = value; }

    OptionalRef<ZANTO::Player> myPlayer;
    OptionalRef<ShooterBase> fireShooter;

private:
    void OnFrame() override;
    void _SetCameraTarget();
    void _StopFollowingTheFallen();
    /// The firing shooter's AI starts its target list anew from the selected player, aiming at what the gun aims at.
    void _SetAITarget();

    OptionalRef<ZANTO::Player> _selectedTarget;
    bool _enable = true;
    OptionalRef<ZANTO::Player> selectedTargetOld;

    ENGINE_COMPONENT(SelectTargetPlayer, Component, myPlayer, fireShooter)
};
