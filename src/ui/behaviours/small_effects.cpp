/*
 * Small scene effects driven by activation, by frames or by a call from outside. The animator ramp
 * and the light flash each keep their own clock and restart it when triggered, while the gold
 * label just shows the amount it is given.
 */
#include "ui/behaviours/small_effects.h"

#include "core/battle_link.h"
#include "engine/anim/animator.h"
#include "engine/render/environment.h"
#include "engine/ui/label.h"

ENGINE_REGISTER(SendMessage);
ENGINE_REGISTER(ShapeChangerBase, UpdateValue, ResetCondition);
ENGINE_REGISTER(ShapeChangerHingeJoint);
ENGINE_REGISTER(TempAnimator);
ENGINE_REGISTER(LightReseter, LightOff);
ENGINE_REGISTER(GoldHarvestEff, SetGold);

using engine::Time;

void SendMessage::OnFirstFrame()
{
    SceneObject& receiver = toGameManager ? BattleLink::Get().RootObject() : *target;
    receiver.Send(message, Ref{&GetObject()});
}

void ShapeChangerBase::UpdateValue(float value)
{
    nowValue = value;
    dirty = dirty || value > actConditionValue;
    ChangeShape();
}

void TempAnimator::OnFrame()
{
    // Compares with the last frame, so the clock restarts only when the flag changes, not on each
    // frame it is set.
    if (std::exchange(lastHide, hideStart) != hideStart)
        hideStartTime = Time::Now();
    if (!hideStart)
        return;
    const float ramp = (Time::Now() - hideStartTime) * transitionScale;
    // The flag clears itself at the end of the ramp: with a scale of 2, after half a second. The
    // animator still receives that last value, which may lie a little above 1.
    hideStart = ramp < 1;
    GetComponent<engine::Animator>()->SetFloat("HideToIdleTransition", ramp);
}

void LightReseter::LightOff()
{
    pointLight->SetEnabled(false);
}

void LightReseter::OnActivate()
{
    // Each activation plays the curve from its beginning.
    _curveTime = 0;
    pointLight->SetEnabled(true);
    if (duration > 0)
        CallAfter(duration, &LightReseter::LightOff);
}

void LightReseter::OnFrame()
{
    if (!pointLight || !usingCurve)
        return;
    // With a duration the curve is read from 0 to 1 over that time: a frame of 0.1 s in a duration
    // of 2 s adds 0.05. Without one, the time is in seconds and wraps at the curve's length.
    _curveTime = duration > 0 ? _curveTime + Time::Delta() / duration
                              : engine::Repeat(_curveTime + Time::Delta(), intensityCurve.Length());
    // The object's x scale multiplies the brightness, so a larger effect shines more strongly.
    pointLight->intensity = intensityCurve.Evaluate(_curveTime) * GetObject().Scale().x;
}

void GoldHarvestEff::SetGold(int64_t gold)
{
    goldLabel->SetText(Format("+ {0}", gold));
}
