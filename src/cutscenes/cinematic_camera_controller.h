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
/// on the pivot, and the flight's last mark ends the intro. The flights' marks call the callbacks below: which actor
/// is filmed, a boss's background, the time scale, the actor's animator, props on the actor's bones, the cars.
class CinematicCameraController : public Component {
public:
    /// Finds the local player and the first opposing one, and their main shooters; the local one is filmed.
    void Init();
    /// Any value that names no flight plays the PvP intro.
    void PlayCamearaAnimation(CameraAinmationType type);
    /// Fires the trigger of that name, without switching the animator on.
    void PlayCamearaAnimation(const std::string& trigName);
    /// The animator stops and this object is back on the root.
    void ResetCameraAnimation();
    /// Called by an intro flight's last mark.
    void IntroEnd();

    // Called by the flights' marks.
    /// 0 films the opponent's main shooter; any other value changes nothing.
    void SetPlayerCallbackFromAnimation(int value);
    /// A flight has only a number to give, where the boss popup needs its record: it is logged, and nothing opens.
    void OpenBackgroundCallbackFromAnimation(int index);
    void CloseBackgroundCallbackFromAnimation();
    void SetTimeScaleCallbackFromAnimation(float scale);
    void ResetTimeScaleCallbackFromAnimation();
    /// Each sets the parameter named in `_parameterName` on the actor's body, and empties the name.
    void SetParameterBoolCallbackFromAnimation(int value);
    void SetParameterIntCallbackFromAnimation(int value);
    void SetParameterFloatCallbackFromAnimation(float value);
    /// The actor's node of that name becomes the parent of the next prop.
    void FindNodeNameCallbackFromAnimation(const std::string& name);
    /// A prop of the camera's bundle on the node found last.
    void AttachObjectCallbackFromAnimation(const std::string& path);
    /// Both cars leave their track and stand.
    void StopCarFromAnimaition();

    OptionalRef<engine::Animator> cameraAnimator;
    /// The triggers of the flights, as the animator knows them.
    int PVP_ID = 0, Robbery_Intro = 0, Event_Truck_Intro = 0, Event_Boss1_Intro = 0, Event_Boss2_Intro = 0,
        Event_Boss3_Intro = 0, Claus_Cut01_Cam = 0, Claus_Cut02_Cam = 0, Claus_Cut03_Cam = 0, Claus_Cut04_Cam = 0,
        GoldFinger_Cut01_Cam = 0, GoldFinger_Cut02_Cam = 0, GoldFinger_Cut03_Cam = 0, Cut01_Cam = 0, Cut02_Cam = 0,
        Cut03_Cam = 0, Cut04_Cam = 0, Cut05_Cam = 0, Cut06_Cam = 0, Cut07_Cam = 0, Defeat_OppAction_Cam = 0,
        Event_Jack_Intro = 0, Event_ACDC_Boss_1_Intro = 0, Event_NW_Boss_1_Intro = 0, Event_CRA_Boss_1_Intro = 0,
        Event_SV_Boss_1_Intro = 0, Event_MiddleBoss_1_Intro = 0, Event_MiddleBoss_2_Intro = 0,
        Event_MiddleBoss_3_Intro = 0, Event_MiddleBoss_4_Intro = 0, Event_MiddleBoss_5_Intro = 0,
        Event_MiddleBoss_6_Intro = 0, Event_GoldTruck_Intro = 0, Event_Win = 0, Event_Lose = 0, PVE_Intro = 0;

    /// Unset until a flight names one; a parameter callback uses it and leaves it empty.
    std::optional<std::string> _parameterName;
    OptionalRef<ShooterBase> _shooterActor;

private:
    void OnCreate() override;

    int _TriggerOf(CameraAinmationType type) const;
    /// The actor's body animator, when there is an actor and a parameter name to set.
    Ref<engine::Animator> _ParameterTarget() const;

    OptionalRef<SceneObject> _targetTransform;
    OptionalRef<ZANTO::Player> _localPlayer;
    OptionalRef<ZANTO::Player> _opponentPlayer;
    OptionalRef<ShooterBase> _localShooter;
    OptionalRef<ShooterBase> _opponenetShooter;

    ENGINE_COMPONENT(CinematicCameraController, Component, cameraAnimator, _parameterName)
};
