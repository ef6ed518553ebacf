/*
 * Declares the component that holds two optional marker objects for one player, each with its own
 * height and its own on/off flag. SelectTargetPlayer works it through SelectTarget: off for the
 * player the selection leaves, then on for the one it moves to.
 */
#pragma once

#include "core/prelude.h"

namespace ZANTO {
class Player;
}
class ShooterBase;

/// The markers over a computer-run enemy crew in PvE: the local player's target, and a wave's VIP.
class PlayerFocusUI : public Component {
public:
    void Init(const Ref<ZANTO::Player>& player);
    void OnStartBattle();
    void SelectTarget(bool enable);
    void SelectSpecialTarget(bool enable);
    void EnableAll(bool enable);

    OptionalRef<ZANTO::Player> OwnerPlayer;
    OptionalRef<ShooterBase> OwnerShooter;
    OptionalRef<SceneObject> targetMarker;
    OptionalRef<SceneObject> specialTargetMarker;
    float targetMakerHeight = 0.2f;
    float specialTargetMarkerHeight = 0.3f;

private:
    void OnFrame() override;
    // The flag comes in by reference, so that one helper can serve either marker together with its
    // own state.
    void _Select(const OptionalRef<SceneObject>& marker, bool enable, bool& state);
    void _Place(const OptionalRef<SceneObject>& marker, float height) const;

    bool _activateTarget = false;
    bool _activateSpecial = false;
    bool _canRender = false;
    bool _ready = false;
    OptionalRef<SceneObject> uiParentY;
    OptionalRef<SceneObject> uiParentXZ;

    ENGINE_COMPONENT(PlayerFocusUI, Component, targetMarker, specialTargetMarker, targetMakerHeight,
                     specialTargetMarkerHeight)
};
