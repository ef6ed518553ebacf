#pragma once

#include "core/prelude.h"
#include "engine/anim/curve.h"
#include "engine/audio/audio_source.h"

/// One piece of music: an intro and a loop, either of which may be missing. Its fades run on real time.
class BGMSet : public Component {
public:
    /// Starts the intro, queues the loop behind it and fades in.
    void Play(const Ref<engine::MixerGroup>& mixerGroup);
    bool IsPlaying() const;

    void SetVolume(float vol);
    void Mute();
    void UnMute();

    void FadeIn();
    /// From a lower volume it takes less time.
    void FadeOut(const Callback<>& fadeOutEnd);
    void FadeOutToDestroy();
    /// Runs the event-volume curve once.
    void PlayEvent();

private:
    void SetEffectVolume(float vol);
    void OnDeactivate() override;

    std::vector<Ref<engine::AudioSource>> _Sources() const;
    void _ApplyVolume() const;
    void _StartFade(bool fadeIn);
    engine::Routine _Fade();
    engine::Routine _FollowEventCurve();

    std::string ID;
    OptionalRef<engine::AudioSource> startSource;
    OptionalRef<engine::AudioSource> loopSource;
    float volume = 1;
    engine::Curve eventVolCurve;
    float eventVolDuration = 0;
    float fadeInOutTime = 1;

    bool _isFadeIn = true;
    float _volume = 1;
    float _effectVolume = 1;
    Callback<> _fadeOutEndCallback;
    bool _isMute = false;
    engine::RoutineHandle _fade;
    engine::RoutineHandle _event;

    ENGINE_COMPONENT(BGMSet, Component, ID, startSource, loopSource, volume, eventVolCurve, eventVolDuration,
                     fadeInOutTime)
};
