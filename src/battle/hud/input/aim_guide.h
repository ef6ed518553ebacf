#pragma once

#include "core/prelude.h"

namespace engine {
class TouchEvents;
class Widget;
} // namespace engine

/// Marks the aim area.
class AimTouchArea : public Component {
    ENGINE_COMPONENT(AimTouchArea, Component)
};

/// A hint for a player's first battles: it fades a highlight in over the aim area while the player fires without
/// aiming, or leaves the aim area alone at the start, and fades it out as soon as the aim area is pressed.
class AimGuide : public Component {
public:
    ENGINE_NESTED_ENUM(AimBtnState, NONE = 0, PRESS = 1, RELEASE = 2);

    void OnPress();
    void OnRelease();
    void OnFire();

    OptionalRef<engine::TouchEvents> fireBtnEventTrigger;
    OptionalRef<engine::TouchEvents> touchBtnEventTrigger;
    Ref<engine::Widget> touchArea;
    int32_t touchAreaEnableBattleCount = 3;
    int32_t fireBtnCheckCount = 3;
    float fadeTime = 0.2f;
    float aimBtnEventCheckTime = 10;
    float aimBtnPressEventCheckTime = 1;

private:
    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override { StopAllRoutines(); }

    void _CheckUserInput();
    void _FadeIn();
    void _FadeOut();
    Routine _Window();
    Routine _IdleCheck();
    Routine _Show();
    Routine _Hide();
    void _SetAreaActive(bool active);

    AimBtnState _aimBtnState = AimBtnState::NONE;
    bool _enableTouchAreaGuide = true;
    bool _enableUserInputBattleTimeEvent = true;
    float _nowfadeTime = 0;
    float _nowFireBtnCheckTime = 0;
    RoutineHandle showRoutine;
    RoutineHandle hideRoutine;
    RoutineHandle userInputEventCheckRoutine;

    ENGINE_COMPONENT(AimGuide, Component, fireBtnEventTrigger, touchBtnEventTrigger, touchArea,
                     touchAreaEnableBattleCount, fireBtnCheckCount, fadeTime, aimBtnEventCheckTime,
                     aimBtnPressEventCheckTime)
};
