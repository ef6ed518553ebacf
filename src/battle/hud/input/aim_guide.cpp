/*
 * Fades a highlight over the aim area in and out from three inputs: presses and releases of that
 * area, and presses of the fire button. Handlers are hooked up once, on creation, and just for
 * players with few battles behind them. Idle waiting and counted fire presses both lead to the
 * fade-in, while a press of the area leads to the fade-out. The two fades share one level and stop
 * each other before starting.
 */
#include "battle/hud/input/aim_guide.h"

#include "data/assets/zanto_player_prefs.h"
#include "engine/ui/touch.h"
#include "engine/ui/widget.h"

ENGINE_REGISTER(AimTouchArea)
ENGINE_REGISTER(AimGuide, OnPress, OnRelease, OnFire)

void AimGuide::OnCreate()
{
    // The limit itself still counts: with touchAreaEnableBattleCount at 3, stored counts 0 to 3
    // get the guide and 4 does not.
    const int32_t played = ZantoPlayerPrefs::GetInt(ZantoPlayerPrefs::PvP_Played_Count, 0);
    _enableTouchAreaGuide = played <= touchAreaEnableBattleCount;
    _SetAreaActive(false);
    if (!_enableTouchAreaGuide)
        return;
    if (touchBtnEventTrigger) {
        touchBtnEventTrigger->pressed.Add(this, &AimGuide::OnPress);
        touchBtnEventTrigger->released.Add(this, &AimGuide::OnRelease);
    }
    if (fireBtnEventTrigger)
        fireBtnEventTrigger->pressed.Add(this, &AimGuide::OnFire);
}

void AimGuide::OnActivate()
{
    // Runs before the guide check, so the highlight starts hidden for experienced players too.
    _SetAreaActive(false);
    if (!_enableTouchAreaGuide)
        return;
    StartRoutine(_Window());
    _CheckUserInput();
}

void AimGuide::OnPress()
{
    // The handlers stay subscribed while this component is inactive, so each of them has to check
    // for itself.
    if (!IsActive())
        return;
    _FadeOut();
    _nowFireBtnCheckTime = 0;
    _aimBtnState = AimBtnState::PRESS;
    // Without this, an idle check begun earlier would fade the highlight in under the resting
    // finger.
    userInputEventCheckRoutine.Stop();
}

void AimGuide::OnRelease()
{
    if (!IsActive())
        return;
    _aimBtnState = AimBtnState::RELEASE;
    _CheckUserInput();
}

void AimGuide::OnFire()
{
    if (!IsActive())
        return;
    // Only shots after the aim area was let go count. Before its first press the state is NONE,
    // and the idle check covers that time instead.
    if (_aimBtnState != AimBtnState::RELEASE) {
        _nowFireBtnCheckTime = 0;
        return;
    }
    _nowFireBtnCheckTime += 1;
    // With fireBtnCheckCount at 3, the third fire press since the last press of the area fades the
    // highlight in.
    if (_nowFireBtnCheckTime >= static_cast<float>(fireBtnCheckCount))
        _FadeIn();
}

Routine AimGuide::_Window()
{
    co_await engine::RealSeconds(aimBtnEventCheckTime);
    _enableUserInputBattleTimeEvent = false;
}

void AimGuide::_CheckUserInput()
{
    if (!_enableTouchAreaGuide || !_enableUserInputBattleTimeEvent)
        return;
    userInputEventCheckRoutine.Stop();
    // One check runs at a time, so each release restarts the full wait. A check begun just before
    // the window closes still finishes.
    userInputEventCheckRoutine = StartRoutine(_IdleCheck());
}

Routine AimGuide::_IdleCheck()
{
    co_await engine::RealSeconds(aimBtnPressEventCheckTime);
    _FadeIn();
}

void AimGuide::_FadeIn()
{
    if (!touchArea || !_enableTouchAreaGuide)
        return;
    hideRoutine.Stop();
    showRoutine.Stop();
    showRoutine = StartRoutine(_Show());
}

void AimGuide::_FadeOut()
{
    if (!touchArea || !_enableTouchAreaGuide)
        return;
    showRoutine.Stop();
    hideRoutine.Stop();
    hideRoutine = StartRoutine(_Hide());
}

// Both fades share one level, so that one reversing the other goes on from where it was.

Routine AimGuide::_Show()
{
    _SetAreaActive(true);
    while (_nowfadeTime < fadeTime) {
        _nowfadeTime += Time::Delta();
        if (_nowfadeTime >= fadeTime)
            _nowfadeTime = fadeTime;
        touchArea->SetAlpha(fadeTime > 0 ? _nowfadeTime / fadeTime : 1);
        co_await engine::NextFrame{};
    }
}

Routine AimGuide::_Hide()
{
    // Pressed before anything was shown, the level is 0: the loop is skipped and the area just
    // goes inactive.
    while (_nowfadeTime > 0) {
        _nowfadeTime -= Time::Delta();
        if (_nowfadeTime <= 0)
            _nowfadeTime = 0;
        touchArea->SetAlpha(fadeTime > 0 ? _nowfadeTime / fadeTime : 0);
        co_await engine::NextFrame{};
    }
    _SetAreaActive(false);
}

void AimGuide::_SetAreaActive(bool active)
{
    if (touchArea && touchArea->IsActiveSelf() != active)
        touchArea->SetActive(active);
}
