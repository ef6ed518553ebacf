#pragma once

#include "core/singleton.h"
#include "engine/audio/audio_source.h"
#include "presentation/sound/bgm_manager.h"

namespace engine {
class AudioMixer;
}

namespace ZANTO {
/// Each name is also that of the mixer's parameter.
ENGINE_ENUM(SOUND_CATEGORY, NONE, master_vol, bgm_vol, sfx_vol, gun_vol, voice_vol, effect_vol, MAX_COUNT);
} // namespace ZANTO

ENGINE_ENUM(JukeBoxType, Click, CanNotClick, Close);

struct EffectSoundSet {
    JukeBoxType type = JukeBoxType::Click;
    engine::Asset<engine::SoundClip> clip;

    /// Plays the first clip of that type as a sound of the interface.
    static void PlayFirst(const std::vector<EffectSoundSet>& sets, JukeBoxType type);

    ENGINE_RECORD(EffectSoundSet, type, clip)
};

/// The sources for effects and voices that belong to no object, and the clips of the interface.
class ReservedSFXSoundManager : public Component {
public:
    void PlayEffect(const Shared<engine::SoundClip>& clip) { effAudio->PlayOneShot(clip); }
    void PlayVoice(const Shared<engine::SoundClip>& clip) { voiceAudio->PlayOneShot(clip); }
    void PlayResevedClip(JukeBoxType type) { EffectSoundSet::PlayFirst(reservedClip, type); }

private:
    void OnCreate() override;

    std::vector<EffectSoundSet> reservedClip;
    Ref<engine::AudioSource> effAudio;
    Ref<engine::AudioSource> voiceAudio;

    ENGINE_COMPONENT(ReservedSFXSoundManager, Component, reservedClip, effAudio, voiceAudio)
};

/// The one front of the game's audio: volumes, routing, reserved clips, and which listener hears.
class SoundManager : public Singleton<SoundManager> {
public:
    /// Volumes are linear, from 0 to 1.
    void SetVolume(ZANTO::SOUND_CATEGORY soundCategory, float vol);
    float GetVolume(ZANTO::SOUND_CATEGORY soundCategory) const;
    void MuteSound(ZANTO::SOUND_CATEGORY category, float time);

    void SetGroup(ZANTO::SOUND_CATEGORY soundCategory, const Ref<engine::AudioSource>& source) const;
    Ref<engine::MixerGroup> GetSfxGroup(std::string_view soundGroupName) const;

    /// Makes it the only listener that is on.
    void SetAudioListener(const Ref<engine::AudioListener>& listener);
    void ResetAudioListener() { SetAudioListener(managerListener); }
    /// Leaves the other listeners as they are.
    void UpdateManagerListener(bool enable);

    void PlayEffSoundClip(const Shared<engine::SoundClip>& clip);
    void PlayVoiceSoundClip(const Shared<engine::SoundClip>& clip);
    void PlayResevedClip(JukeBoxType type);

    OptionalRef<engine::AudioMixer> mixer;
    Ref<BGMManager> BGM;

private:
    /// Runs on real time.
    engine::Routine FadeInOut(ZANTO::SOUND_CATEGORY category, bool fadeIn, float time);
    void OnCreate() override;
    void OnFirstFrame() override;

    OptionalRef<ReservedSFXSoundManager> reservedSound;
    Ref<engine::AudioListener> managerListener;
    Ref<engine::AudioListener> nowListener;

    ENGINE_COMPONENT(SoundManager, Component, mixer, BGM, reservedSound)
};

namespace CustomSound {
/// Sources that are used in turn, so that a new clip cuts off only the oldest.
class CircularAudioSourceList {
public:
    void Init(const Ref<SceneObject>& go, int count);
    void Init();

    void PlayClip(const Shared<engine::SoundClip>& clip);
    Ref<engine::AudioSource> CurrentAudioSoure();
    void NormalizeIndex();

private:
    Ref<SceneObject> parent;
    int chainCount = 0;
    std::vector<Ref<engine::AudioSource>> audioSourceList;
    int listIndex = 0;
};

} // namespace CustomSound
