/*
 * Switches objects on and off, or moves them to another layer, as a component is activated,
 * deactivated or called. Closer's delayed and immediate requests share one scheduled call.
 */
#include "ui/behaviours/activators.h"

ENGINE_REGISTER(ActivateOtherObject);
ENGINE_REGISTER(ZantoObjectActivator, Activate);
ENGINE_REGISTER(Closer, Open, Close, Toggle, DelayOpen, DelayClose);
ENGINE_REGISTER(RunOnlyOnce);
ENGINE_REGISTER(ChangeLayer, SetLayer);

void ActivateOtherObject::_Mirror(bool active)
{
    // With `invert` set, true becomes false and false becomes true.
    if (objectTarget)
        objectTarget->SetActive(active != invert);
}

void Closer::_Show(bool show)
{
    CancelCall(&Closer::Delay);
    SetActive(show);
}

void Closer::_Reserve(bool show)
{
    constexpr float kDelay = 0.2f;
    // Only one reservation may be pending, or an older one would fire later with the new
    // `reservedShow`.
    CancelCall(&Closer::Delay);
    reservedShow = show;
    CallAfter(kDelay, &Closer::Delay);
}

void RunOnlyOnce::OnActivate()
{
    // The flag is shared, so even the first object is hidden if it is activated again.
    if (std::exchange(*run, true))
        SetActive(false);
}

void ChangeLayer::OnActivate()
{
    // Taken now, not in SetLayer, so that a rollback before `time` has passed still has the right
    // layer.
    lastLayer = target->layer;
    CallAfter(time, &ChangeLayer::SetLayer);
}

void ChangeLayer::OnDeactivate()
{
    // A call still pending would otherwise change the layer again after the rollback.
    CancelCall(&ChangeLayer::SetLayer);
    if (rollbackWhenDisable && target)
        target->SetLayerOfAll(lastLayer);
}

void RestartEffect(const OptionalRef<SceneObject>& effect, bool enable)
{
    if (!effect)
        return;
    // An effect that is already on must go off first, as switching it on again would not restart
    // it.
    if (!enable || effect->IsActiveSelf())
        effect->SetActive(false);
    if (enable)
        effect->SetActive(true);
}
