#pragma once

#include "engine/assets/asset.h"
#include "engine/audio/sound_clip.h"
#include "engine/base/global.h"
#include "engine/scene/component.h"

namespace engine {

class MixerGroup;
struct AudibleSound;

/// The ears that spatial sources are heard from: the listener enabled last.
class AudioListener : public Component {
public:
    /// Scales every source that does not ignore it.
    static inline Global<float, 1> volume;

private:
    void OnActivate() override;
    void OnDeactivate() override;

    ENGINE_COMPONENT(AudioListener, Component)
};

/// Plays clips on real time, whether or not anything can be heard. It falls silent when deactivated.
class AudioSource : public Component {
public:
    /// All that should be sounding now, for a SoundOutput.
    static std::vector<AudibleSound> Audible();

    /// Plays `clip` from its start.
    void Play() { PlayDelayed(0); }
    void PlayDelayed(float seconds);
    /// Plays a clip once, over whatever is playing.
    void PlayOneShot(const Shared<SoundClip>& oneShot, float volumeScale = 1);
    void Stop() { _playing.clear(); }
    /// Also true during a delay.
    bool IsPlaying() const { return !_playing.empty(); }
    /// Seconds into `clip` as it plays, one-shots aside: negative during a delay, and the point the next play
    /// starts from when it is not playing.
    float GetTime() const;
    /// Moves `clip` as it plays to `seconds` into it, ending any delay; when it is not playing, the next play starts
    /// there. Kept within the clip.
    void SetTime(float seconds);

    Asset<SoundClip> clip;
    OptionalRef<MixerGroup> group;
    /// The name of the group it plays through, for a source made apart from the mixer (in a bundle, say), whose
    /// `group` cannot point there: the game finds the mixer's group of that name for it.
    std::string outputGroup;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool mute = false;
    bool playOnActivate = false;
    bool ignoreListenerVolume = false;
    /// A spatial source is panned, and grows fainter beyond `fullVolumeDistance`.
    bool spatial = false;
    float fullVolumeDistance = 5;

private:
    struct Playing {
        uint64_t id;
        Shared<SoundClip> clip;
        /// Negative until a delay is over.
        float time;
        float volume;
        bool isOneShot;
    };

    void OnActivate() override;
    void OnDeactivate() override;
    void OnFrame() override;

    void _AddAudible(std::vector<AudibleSound>& sounds) const;

    Playing* _Main();
    const Playing* _Main() const;

    std::vector<Playing> _playing;
    float _startTime = 0;

    ENGINE_COMPONENT(AudioSource, Component, clip, group, outputGroup, volume, pitch, loop, mute, playOnActivate,
                     ignoreListenerVolume, spatial, fullVolumeDistance)
};

/// The one source that all the sounds of the interface share.
struct InterfaceSound {
    static void Play(const Shared<SoundClip>& clip, float volume = 1);
    static void SetGroup(const Ref<MixerGroup>& group);
};

} // namespace engine
