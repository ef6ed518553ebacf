/*
 * Plays a car's engine clip on the audio source of the same object and retunes it every frame from
 * the car's squared speed, until SoundOff hands the volume over to a fade routine.
 */
#include "battle/units/cars/zanto_car_audio.h"

#include "battle/units/cars/zanto_car.h"
#include "engine/audio/audio_source.h"
#include "presentation/sound/sound_manager.h"

ENGINE_REGISTER(ZantoCarAudio)

void ZantoCarAudio::OnFirstFrame()
{
    car = GetComponent<ZantoCar>();
    engineAudio = GetComponent<engine::AudioSource>();
    if (!engineAudio)
        return;
    SoundManager::Instance()->SetGroup(ZANTO::SOUND_CATEGORY::effect_vol, engineAudio);
    engineAudio->clip = engine;
    engineAudio->Play();
}

void ZantoCarAudio::OnFrame()
{
    if (!engineOn || !engineAudio || !car)
        return;
    const Vec3 velocity = car->_RunnerVelocity();
    const float speedSquared = glm::dot(velocity, velocity);
    // With the default ratio and base, a speed of 30 gives 900 * 0.0003 + 0.5 = 0.77 for both
    // volume and pitch.
    engineAudio->volume = speedSquared * enginePitchRatio + 0.5f;
    engineAudio->pitch = speedSquared * enginePitchRatio + enginePitchBaseVaule;
}

void ZantoCarAudio::SoundOff(float targetTime)
{
    // Cleared before the fade starts, or OnFrame would keep overwriting the faded volume.
    engineOn = false;
    StopRoutine("_Fade");
    StartRoutine(_Fade(targetTime), "_Fade");
}

Routine ZantoCarAudio::_Fade(float targetTime)
{
    if (!engineAudio)
        co_return;
    if (targetTime <= 0) {
        engineAudio->volume = 0;
        co_return;
    }
    const float start = engine::Time::RealNow();
    while (true) {
        // Capped at targetTime so that the last step lands on exactly 0; with a targetTime of 2,
        // half a second gives 0.75.
        const float elapsed = std::min(engine::Time::RealNow() - start, targetTime);
        if (engineAudio)
            engineAudio->volume = 1 - elapsed / targetTime;
        if (elapsed >= targetTime)
            co_return;
        co_await engine::NextFrame();
    }
}
