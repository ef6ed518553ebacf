/*
 * Starts, stops and rewinds lists of engine tweens for toggles, closing moves and objects that go
 * away after an animation. Most of the work goes through ForEach, which skips null entries.
 * Whether a tween is enabled is what counts as playing, and DestroyAfterTween reckons its wait
 * from the durations rather than from a signal.
 */
#include "ui/motion/tween_players.h"

#include "ui/behaviours/lifetimes.h"

ENGINE_REGISTER(TweenToggle, ToggleON, ToggleOFF, Toggle, ToggleReset);
ENGINE_REGISTER(ToggleActivator, Toggle);
ENGINE_REGISTER(ZantoTweenPlayer, ResetToBeginningTween, PlayTween, PlayReverseTween, ToggleTween);
ENGINE_REGISTER(DestroyAfterTween, Destroy);
ENGINE_REGISTER(DeactivateWithTweenAnimation, ReserveDeactivate);
ENGINE_REGISTER(Reseter);

using engine::Tween;

namespace {

template <class Action>
void ForEach(const TweenList& tweens, Action action)
{
    for (const Ref<Tween>& tween : tweens) {
        if (tween)
            std::invoke(action, *tween);
    }
}

void Halt(Tween& tween)
{
    tween.SetEnabled(false);
}

void Replay(Tween& tween)
{
    tween.SetEnabled(true);
    tween.ResetToBeginning();
}

} // namespace

void TweenToggle::OnCreate()
{
    // Besides keeping the screen still, this lets the first request through: _Play drops a request
    // while a tween is enabled.
    ForEach(tween0N, Halt);
    ForEach(tweenOFF, Halt);
}

void TweenToggle::OnDeactivate()
{
    if (_toggleOnOff)
        ToggleReset();
}

void TweenToggle::ToggleReset()
{
    ForEach(tween0N, Halt);
    ForEach(tween0N, &Tween::ResetToBeginning);
    _toggleOnOff = false;
}

bool TweenToggle::_IsMoving() const
{
    const auto isPlaying = [](const Ref<Tween>& tween) { return tween->IsEnabled(); };
    return std::ranges::any_of(tween0N, isPlaying) || std::ranges::any_of(tweenOFF, isPlaying);
}

void TweenToggle::_Play(bool on)
{
    // A dropped request leaves _toggleOnOff as it was, so the next Toggle asks for the same side
    // again.
    if (_IsMoving())
        return;
    ForEach(on ? tween0N : tweenOFF, &Tween::Restart);
    _toggleOnOff = on;
}

void ToggleActivator::_Set(bool on)
{
    _toggle = on;
    if (toActivated)
        toActivated->SetActive(on);
}

void ZantoTweenPlayer::ResetToBeginningTween()
{
    ForEach(tweenList, [](Tween& tween) { tween.SetFactor(0); });
    ForEach(tweenList, Halt);
}

void ZantoTweenPlayer::PlayTween()
{
    ForEach(tweenList, &Tween::PlayForward);
}

void ZantoTweenPlayer::PlayReverseTween()
{
    ForEach(tweenList, &Tween::PlayReverse);
}

void ZantoTweenPlayer::ToggleTween()
{
    ForEach(tweenList, &Tween::Toggle);
}

Routine DestroyAfterTween::Destroy()
{
    float longest = 0;
    ForEach(tweens, &Tween::PlayReverse);
    // The tweens run together, so durations of 0.2 and 0.5 give a wait of 0.5 seconds. An empty
    // list destroys the object at once.
    ForEach(tweens, [&longest](const Tween& tween) { longest = std::max(longest, tween.duration); });
    const Ref<SceneObject> object = GetObject();
    if (longest > 0)
        co_await engine::Seconds(longest);
    if (object)
        object->Destroy();
}

void DeactivateWithTweenAnimation::OnActivate()
{
    // The object must carry an AutoDeactivate; ReserveDeactivate switches it on again once the
    // closing move has started.
    GetComponent<AutoDeactivate>()->SetEnabled(false);
    ForEach(deactivateAnim, Halt);
    ForEach(deactivateAnim, &Tween::ResetToBeginning);
}

void DeactivateWithTweenAnimation::ReserveDeactivate()
{
    ForEach(deactivateAnim, Replay);
    GetComponent<AutoDeactivate>()->SetEnabled(true);
}

void Reseter::OnActivate()
{
    // Children are gathered anew at each activation, so later ones are included; the object's own
    // tweens are gathered only while the list is empty.
    if (includeAllChildren)
        tweens = GetObject().GetComponentsInChildren<Tween>(true);
    else if (tweens.empty())
        tweens = GetObject().GetComponents<Tween>();
    ForEach(tweens, [this](Tween& tween) {
        if (tween.group == tweenGroup)
            Replay(tween);
    });
}
