// Components that play the tweens of a screen.
#pragma once

#include "core/prelude.h"
#include "engine/ui/tween.h"

using TweenList = std::vector<Ref<engine::Tween>>;

/// Two moves played by turns. A request during either is dropped.
class TweenToggle : public Component {
public:
    void ToggleON() { _Play(true); }
    void ToggleOFF() { _Play(false); }
    void Toggle() { _Play(!_toggleOnOff); }
    /// Back to off, without playing anything.
    void ToggleReset();

private:
    bool _IsMoving() const;
    void OnCreate() override;
    void OnDeactivate() override;
    void _Play(bool on);

    TweenList tween0N;
    TweenList tweenOFF;
    bool _toggleOnOff = false;

    ENGINE_COMPONENT(TweenToggle, Component, tween0N, tweenOFF)
};

/// Shows and hides an object by turns, starting afresh each time it is activated.
class ToggleActivator : public Component {
public:
    void Toggle() { _Set(!_toggle); }

private:
    void OnActivate() override { _Set(initialValue); }
    void OnDeactivate() override { _Set(false); }
    void _Set(bool on);

    Ref<SceneObject> toActivated;
    bool initialValue = false;
    bool _toggle = false;

    ENGINE_COMPONENT(ToggleActivator, Component, toActivated, initialValue)
};

class ZantoTweenPlayer : public Component {
public:
    void ResetToBeginningTween();
    void PlayTween();
    void PlayReverseTween();
    void ToggleTween();

private:
    TweenList tweenList;

    ENGINE_COMPONENT(ZantoTweenPlayer, Component, tweenList)
};

class DestroyAfterTween : public Component {
public:
    /// Plays the tweens backwards and then destroys its object.
    Routine Destroy();

private:
    TweenList tweens;

    ENGINE_COMPONENT(DestroyAfterTween, Component, tweens)
};

/// Holds back the AutoDeactivate of its object until it is told to play its closing move.
class DeactivateWithTweenAnimation : public Component {
public:
    void ReserveDeactivate();

private:
    void OnActivate() override;

    TweenList deactivateAnim;

    ENGINE_COMPONENT(DeactivateWithTweenAnimation, Component, deactivateAnim)
};

/// Plays the tweens of one group from their beginning each time it is activated.
class Reseter : public Component {
    void OnActivate() override;

    /// Otherwise it takes `tweens`, or without any those of its own object.
    bool includeAllChildren = true;
    TweenList tweens;
    int tweenGroup = 0;

    ENGINE_COMPONENT(Reseter, Component, includeAllChildren, tweens, tweenGroup)
};
