/*
 * Drives the pitch and volume of a looping car sound from the car's speed. Init chooses the sound
 * and starts it, OnFrame updates it while `selectedData` is set, and Stop clears that pointer to
 * end the updates.
 */
#include "battle/sound/engine_sound_controller.h"

#include "battle/ai/track/car_path_runner.h"
#include "battle/ai/track/tracker.h"
#include "battle/units/cars/zanto_car.h"
#include "engine/audio/audio_source.h"

ENGINE_REGISTER(EngineSoundController3)

bool EngineSoundController3::FindData(uint32_t id, const EngineSoundData*& target) const
{
    target = nullptr;
    if (Data.empty())
        return false;
    const auto found = std::ranges::find(Data, id, &EngineSoundData::engineSoundID);
    // The result points into `Data`, so that list must not be changed while a sound is selected.
    target = found != Data.end() ? &*found : &Data.front();
    return true;
}

void EngineSoundController3::Init(const Ref<ZantoCar>& carscript, uint32_t id)
{
    if (!FindData(id, selectedData)) {
        SetActive(false);
        return;
    }
    car = carscript;
    audio = GetComponent<engine::AudioSource>();
    if (!audio) {
        selectedData = nullptr;
        return;
    }
    audio->clip = selectedData->engineSound;
    audio->loop = true;
    // Pitch and volume are set before playing so that the loop does not start with old values.
    CalcAudioSet();
    audio->Play();
}

float EngineSoundController3::carSpeed() const
{
    if (!car || !car->tracker || !car->tracker->runner)
        return 0;
    const Vec3 velocity = car->tracker->runner->velocity;
    // Squared speed, capped at 300 by default: a speed of 10 gives 100, and 20 gives 300 instead
    // of 400.
    return std::min(glm::dot(velocity, velocity), QuickChangeCheckValue);
}

void EngineSoundController3::Stop()
{
    selectedData = nullptr;
    if (audio)
        audio->Stop();
}

void EngineSoundController3::OnFrame()
{
    if (selectedData)
        CalcAudioSet();
}

void EngineSoundController3::CalcAudioSet()
{
    const float speed = carSpeed();
    prevSpeed = glm::mix(prevSpeed, speed, controlValue);
    // The speed is blended twice. From rest with a speed value of 300 and the default 0.3,
    // `prevSpeed` becomes 90, `smoothed` 153 and `torque` 0.0459.
    const float smoothed = glm::mix(prevSpeed, speed, controlValue);
    torque = smoothed * detailControlValue;
    if (!audio || !selectedData)
        return;
    audio->pitch = selectedData->torqueCurve.Evaluate(torque);
    audio->volume = selectedData->volCurve.Evaluate(torque);
}
