/*
 * Fills a gauge in equal steps and shakes the widget harder and faster as it fills. StartCharging
 * activates the widget and schedules _Step, which cancels itself once the gauge is full;
 * activation starts the shake, which reads the gauge each frame. Hiding the widget stops the steps
 * and puts it back at its resting place.
 */
#include "battle/hud/panels/charging_ui.h"

#include "engine/ui/slider.h"

ENGINE_REGISTER(ChargingUI)

void ChargingUI::StartCharging(float duration)
{
    _charging = true;
    SetActive(true);
    chargingGauage->SetValue(0);
    _repeatingTime = duration / static_cast<float>(std::max(1, chargingStep));
    // Steps left from an earlier charge would otherwise fill the gauge alongside the new ones.
    CancelCall(&ChargingUI::_Step);
    CallEvery(0, _repeatingTime, &ChargingUI::_Step);
}

void ChargingUI::_Step()
{
    chargingGauage->SetValue(std::min(1.f, chargingGauage->Value() + 1.f / static_cast<float>(chargingStep)));
    // Steps of a tenth add up to a hair below one; a last step within rounding counts as full.
    if (chargingGauage->Value() >= 1 - 1e-4f) {
        chargingGauage->SetValue(1);
        CancelCall(&ChargingUI::_Step);
        if (maxEffect)
            maxEffect->SetActive(true);
    }
}

void ChargingUI::EndCharging()
{
    _charging = false;
    SetActive(false);
    CancelCall(&ChargingUI::_Step);
}

void ChargingUI::ShowUI(bool show)
{
    SetActive(show && _charging);
}

void ChargingUI::OnActivate()
{
    if (maxEffect)
        maxEffect->SetActive(false);
    StartRoutine(_Shake(), "Shake");
}

void ChargingUI::OnDeactivate()
{
    // Until a shake has run, no resting place is recorded to return to.
    if (_shakeStarted)
        GetObject().SetLocalPosition(initLocalPosition);
    CancelCall(&ChargingUI::_Step);
}

Routine ChargingUI::_Shake()
{
    if (!_shakeStarted) {
        // Read once, before the first shake moves the widget, and kept for later activations.
        initLocalPosition = GetObject().LocalPosition();
        _shakeStarted = true;
    }
    float angleX = 0;
    float angleY = 0;
    while (true) {
        const float value = chargingGauage->Value();
        if (value >= startRatio) {
            // This factor scales both speed and reach: at value 0.5 and ratio 1 the angles grow by
            // 180 degrees a second and the swing is half of movementX and movementY.
            const float c = value * ratio;
            const float dt = engine::Time::Delta();
            angleX += 360 * dt * c;
            angleY += 360 * dt * c;
            const Vec3 shake{movementX * std::sin(glm::radians(angleX)) * c,
                             movementY * std::sin(glm::radians(3 * angleY)) * c, 0};
            GetObject().SetLocalPosition(initLocalPosition + shake);
        }
        co_await engine::NextFrame{};
    }
}
