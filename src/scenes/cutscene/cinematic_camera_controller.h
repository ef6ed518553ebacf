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
ENGINE_ENUM(CameraAinmationType, None = -1, PVP_Intro = 0, Robbery_Intro = 1, Event_Truck_Intro = 2,
            Event_Boss1_Intro = 3, Event_Boss2_Intro = 4, Event_Boss3_Intro = 5, Claus_Cut01_Cam = 6,
            Claus_Cut02_Cam = 7, Claus_Cut03_Cam = 8, GoldFinger_Cut01_Cam = 9, GoldFinger_Cut02_Cam = 10,
            GoldFinger_Cut03_Cam = 11, Cut01_Cam = 12, Cut02_Cam = 13, Claus_Cut04_Cam = 14, Cut03_Cam = 15,
            Cut04_Cam = 16, Cut05_Cam = 17, Cut06_Cam = 18, Cut07_Cam = 19, Defeat_OppAction_Cam = 20,
            Event_Jack_Intro = 21, Event_ACDC_Boss_1_Intro = 22, Event_NW_Boss_1_Intro = 23,
            Event_CRA_Boss_1_Intro = 24, Event_SV_Boss_1_Intro = 25, Event_MiddleBoss_1_Intro = 26,
            Event_MiddleBoss_2_Intro = 27, Event_MiddleBoss_3_Intro = 28, Event_MiddleBoss_4_Intro = 29,
            Event_MiddleBoss_5_Intro = 30, Event_MiddleBoss_6_Intro = 31, Event_GoldTruck_Intro = 32, Event_Win = 33,
            Event_Lose = 34, PVE_Intro = 35);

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
