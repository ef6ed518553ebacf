#pragma once

#include "core/prelude.h"
#include "engine/assets/asset.h"
#include "engine/audio/sound_clip.h"

namespace engine {
class AudioSource;
}
class ZantoCar;

/// A car's plain engine loop, whose volume and pitch follow the car's speed.
class ZantoCarAudio : public Component {
public:
    /// Stops following the speed and fades to silence over real seconds; 0 is at once.
    void SoundOff(float targetTime);

    Ref<ZantoCar> car;
    engine::Asset<engine::SoundClip> engine;
    Ref<engine::AudioSource> engineAudio;
    bool engineOn = true;
    float enginePitchRatio = 0.0003f;
    float enginePitchBaseVaule = 0.5f;

private:
    void OnFirstFrame() override;
    void OnFrame() override;
    Routine _Fade(float targetTime);

    ENGINE_COMPONENT(ZantoCarAudio, Component, engine, engineOn, enginePitchRatio, enginePitchBaseVaule)
};
