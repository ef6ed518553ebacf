#pragma once

#include "core/prelude.h"
#include "engine/audio/audio_source.h"

/// The voice of a body, played on the source of its own object.
class ZantoCharacterAudioBase : public Component {
public:
    virtual Shared<engine::SoundClip> GetSelectedSoundClip() { return {}; }
    virtual void PlayDamageSound() {}
    virtual void SelectedSound() {}
    virtual void ActionSound() {}

protected:
    void OnFirstFrame() override { audioSource = GetComponent<engine::AudioSource>(); }

    Ref<engine::AudioSource> audioSource;

    ENGINE_COMPONENT(ZantoCharacterAudioBase, Component)
};

/// A voice whose clips its template names. Each call picks one of a set at random.
class ZantoCharacterAudio : public ZantoCharacterAudioBase {
public:
    Shared<engine::SoundClip> GetSelectedSoundClip() override { return _Pick(selectedVoice); }
    void PlayDamageSound() override { _Play(hitVoice); }
    void SelectedSound() override { _Play(selectedVoice); }
    void ActionSound() override { _Play(actionVoice); }

private:
    using VoiceSet = std::vector<engine::Asset<engine::SoundClip>>;

    static Shared<engine::SoundClip> _Pick(const VoiceSet& voices);
    void _Play(const VoiceSet& voices);

    VoiceSet hitVoice;
    VoiceSet selectedVoice;
    VoiceSet actionVoice;

    ENGINE_COMPONENT(ZantoCharacterAudio, ZantoCharacterAudioBase, hitVoice, selectedVoice, actionVoice)
};
