#pragma once

#include "core/prelude.h"

namespace engine {
class Animator;
}
class ShooterBase;
namespace ZANTO {
class Player;
}

/// The camera flights of intros and cut-scenes, each started by the trigger of its name.
ENGINE_ENUM(CameraAinmationType, PVP_Intro = 0, Robbery_Intro = 1, Event_Truck_Intro = 2, Event_Boss1_Intro = 3,
            Event_Boss2_Intro = 4, Event_Boss3_Intro = 5);

/// Flies the cinematic camera: its animator moves this object, relative to the root that the camera manager puts
/// on the pivot, and the flight's last mark ends the intro.
class CinematicCameraController : public Component {
public:
    /// Finds the local player and the first opposing one, and their main shooters.
    void Init();
    /// Any other value plays the PvP intro.
    void PlayCamearaAnimation(CameraAinmationType type);
    /// The animator stops and this object is back on the root.
    void ResetCameraAnimation();
    /// Called by the flight's last mark.
    void IntroEnd();

    OptionalRef<engine::Animator> animator;
    OptionalRef<ZANTO::Player> myPlayer;
    OptionalRef<ShooterBase> myShooter;
    OptionalRef<ZANTO::Player> enemyPlayer;
    OptionalRef<ShooterBase> enemyShooter;

private:
    void OnCreate() override;

    ENGINE_COMPONENT(CinematicCameraController, Component, animator)
};
