#pragma once

#include "core/prelude.h"
#include "engine/assets/asset.h"
#include "engine/audio/sound_clip.h"
#include "engine/base/geometry.h"

namespace engine {
class AudioSource;
}

/// Whistles an enemy's shot past the local player's head: a shot whose line passes within the catch radius of the
/// ear plays a fly-by at its nearest point, placed about the battle camera as that point lies about the ear.
class BattleEarSoundController : public Component {
public:
    /// The ear follows `soundDetector` from now on; builds the ring of sources.
    void Prepare(const Ref<SceneObject>& soundDetector);
    /// `lay` is a shot's origin and direction.
    void PlayEarSound(const engine::Ray& lay);
    void Clear();

    int32_t soundAudioCount = 5;
    OptionalRef<engine::AudioSource> audioSource;
    float soundCatchRadius = 1;
    engine::Asset<engine::SoundClip> soundDefaultClip;
    OptionalRef<SceneObject> soundListenerTransform;
    bool useCameraDirection = true;

    int32_t NowAudioIndex() const { return _nowAudioIndex; }
    const std::vector<Ref<engine::AudioSource>>& Ring() const { return _audios; }

private:
    void OnCreate() override;
    void OnLateFrame() override;

    OptionalRef<SceneObject> _targetListener;
    std::vector<Ref<engine::AudioSource>> _audios;
    int32_t _nowAudioIndex = 0;
    float _soundCatchRadius = 1;

    ENGINE_COMPONENT(BattleEarSoundController, Component, soundAudioCount, audioSource, soundCatchRadius,
                     soundDefaultClip, soundListenerTransform, useCameraDirection)
};
