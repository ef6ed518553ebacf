/*
 * Moves each enabled Tween's factor between 0 and 1 in the late frame and hands the eased share to
 * Apply, where the subclass sets its property. Play enables the component, and OnLateFrame
 * disables it when a single run ends. Spinner stands apart and turns its object by real time.
 */
#include "engine/ui/tween.h"

#include "engine/ui/widget.h"

namespace engine {

ENGINE_REGISTER(Tween, PlayForward, PlayReverse, Toggle, Restart);
ENGINE_REGISTER(TweenPosition);
ENGINE_REGISTER(TweenScale);
ENGINE_REGISTER(TweenRotation);
ENGINE_REGISTER(TweenAlpha);
ENGINE_REGISTER(TweenColor);
ENGINE_REGISTER(TweenSize);
ENGINE_REGISTER(Spinner);

void Tween::Play(bool forward)
{
    _forward = forward;
    SetEnabled(true);
}

void Tween::Restart()
{
    // The direction comes first, as ResetToBeginning reads it: after a reverse play it would
    // otherwise jump to 1.
    PlayForward();
    ResetToBeginning();
}

void Tween::ResetToBeginning()
{
    _waited = 0;
    SetFactor(_forward ? 0 : 1);
}

void Tween::SetFactor(float factor)
{
    _factor = Clamp01(factor);
    // The ends skip the easing, so they land exactly on `from` and `to`.
    Apply(_factor == 0 || _factor == 1 ? _factor : Eased(ease, _factor));
}

void Tween::OnLateFrame()
{
    const float seconds = ignoreTimeScale ? Time::RealDelta() : Time::Delta();
    if (_waited < delay) {
        _waited += seconds;
        SetFactor(_factor);
        return;
    }

    // At 0.05 seconds a frame, a duration of 0.25 gives steps of 0.2; a duration of 0 ends in one
    // step.
    const float step = duration > 0 ? seconds / duration : 1;
    const float factor = _factor + (_forward ? step : -step);
    const bool isAtEnd = _forward ? factor >= 1 : factor <= 0;
    SetFactor(loop == TweenLoop::Loop ? Repeat(factor, 1) : factor);
    if (isAtEnd && loop == TweenLoop::PingPong)
        _forward = !_forward;
    if (isAtEnd && loop == TweenLoop::Once) {
        // All is settled before the callbacks, so one that plays the tween again is not undone.
        _waited = 0;
        SetEnabled(false);
        finish();
        finished.Raise();
    }
}

void TweenPosition::Apply(float share)
{
    GetObject().SetLocalPosition(glm::mix(from, to, share));
}

void TweenScale::Apply(float share)
{
    GetObject().SetLocalScale(glm::mix(from, to, share));
}

void TweenRotation::Apply(float share)
{
    GetObject().SetLocalRotation(FromEuler(glm::mix(from, to, share)));
}

void TweenAlpha::Apply(float share)
{
    GetComponent<Widget>()->SetAlpha(Lerp(from, to, share));
}

void TweenColor::Apply(float share)
{
    GetComponent<Widget>()->SetColor(Lerp(from, to, share));
}

void TweenSize::Apply(float share)
{
    const Vec2 size = glm::mix(from, to, share);
    // `to` alone decides which sides are set. An easing that overshoots could go below 0, hence
    // the max.
    if (to.x >= 0)
        GetComponent<Widget>()->SetWidth(std::max(size.x, 0.0f));
    if (to.y >= 0)
        GetComponent<Widget>()->SetHeight(std::max(size.y, 0.0f));
}

void Spinner::OnFrame()
{
    constexpr float kFullTurn = 360;
    const Quat step = FromEuler(rotationsPerSecond * kFullTurn * Time::RealDelta());
    // Normalizing keeps rounding errors from building up over many frames.
    GetObject().SetLocalRotation(glm::normalize(GetObject().LocalRotation() * step));
}

} // namespace engine
