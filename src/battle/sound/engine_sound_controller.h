#pragma once

#include "core/prelude.h"
#include "engine/anim/curve.h"
#include "engine/assets/asset.h"
#include "engine/audio/sound_clip.h"

namespace engine {
class AudioSource;
}
class ZantoCar;

/// One car sound: the loop, and its pitch and volume over the torque value.
struct EngineSoundData {
    uint32_t engineSoundID = 0;
    engine::Curve torqueCurve;
    engine::Curve volCurve;
    engine::Asset<engine::SoundClip> engineSound;

    ENGINE_RECORD(EngineSoundData, engineSoundID, torqueCurve, volCurve, engineSound)
};

/// A car's engine: the loop of its sound id, rising in pitch and volume with the car's speed on the track.
class EngineSoundController3 : public Component {
public:
    /// An unknown id plays the first sound; with no sounds at all the object goes quiet and inactive.
    void Init(const Ref<ZantoCar>& carscript, uint32_t id);
    /// The first entry with that id, else the first entry; false without entries.
    bool FindData(uint32_t id, const EngineSoundData*& target) const;
    void Stop();
    /// The squared speed of the car's runner, at most `QuickChangeCheckValue`.
    float carSpeed() const;

    float torque = 0;
    std::vector<EngineSoundData> Data;
    OptionalRef<engine::AudioSource> audio;
    OptionalRef<ZantoCar> car;
    float controlValue = 0.3f;
    float detailControlValue = 0.0003f;
    float QuickChangeCheckValue = 300;
    const EngineSoundData* selectedData = nullptr;

private:
    void OnFrame() override;
    void CalcAudioSet();

    float prevSpeed = 0;

    ENGINE_COMPONENT(EngineSoundController3, Component, Data, controlValue, detailControlValue, QuickChangeCheckValue)
};
