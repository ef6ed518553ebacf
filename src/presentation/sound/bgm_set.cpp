/*
 * Plays an intro and a loop as one piece of music under a shared volume. Fades and the event curve
 * are routines that each drive their own volume factor frame by frame, and _ApplyVolume multiplies
 * the factors into both sources. Each routine has its own handle, so a new fade replaces the
 * running one and leaves the event curve alone.
 */
#include "presentation/sound/bgm_set.h"

using engine::AudioSource;

ENGINE_REGISTER(BGMSet)

void BGMSet::Play(const Ref<engine::MixerGroup>& mixerGroup)
{
    StopAllRoutines();
    for (const Ref<AudioSource>& source : _Sources())
        source->group = mixerGroup;
    if (startSource)
        startSource->Play();
    // The loop waits for the length of the intro clip: a 12-second intro delays it by 12 seconds,
    // and no intro means no delay.
    if (loopSource)
        loopSource->PlayDelayed(startSource && startSource->clip ? startSource->clip->Length() : 0);
    FadeIn();
}

bool BGMSet::IsPlaying() const
{
    return (startSource && startSource->IsPlaying()) || (loopSource && loopSource->IsPlaying());
}

void BGMSet::SetVolume(float vol)
{
    _volume = engine::Clamp01(vol);
    _ApplyVolume();
}

void BGMSet::SetEffectVolume(float vol)
{
    _effectVolume = engine::Clamp01(vol);
    _ApplyVolume();
}

void BGMSet::Mute()
{
    _isMute = true;
    _ApplyVolume();
}

void BGMSet::UnMute()
{
    _isMute = false;
    _ApplyVolume();
}

void BGMSet::FadeIn()
{
    _StartFade(true);
}

void BGMSet::FadeOut(const Callback<>& fadeOutEnd)
{
    _fadeOutEndCallback = fadeOutEnd;
    _StartFade(false);
}

// The object is destroyed at the end of the fade, so a FadeIn or a deactivation before then stops
// the fade and the object stays.
void BGMSet::FadeOutToDestroy()
{
    FadeOut({this, [this] { GetObject().Destroy(); }});
}

void BGMSet::PlayEvent()
{
    _event.Stop();
    _event = StartRoutine(_FollowEventCurve());
}

void BGMSet::OnDeactivate()
{
    for (const Ref<AudioSource>& source : _Sources())
        source->Stop();
    StopAllRoutines();
}

std::vector<Ref<AudioSource>> BGMSet::_Sources() const
{
    std::vector<Ref<AudioSource>> sources{startSource, loopSource};
    std::erase_if(sources, [](const Ref<AudioSource>& source) { return !source; });
    return sources;
}

void BGMSet::_ApplyVolume() const
{
    // Muting leaves the factors as they are, so unmuting restores the level: 0.8, 0.5 and 1 give
    // 0.4 again.
    for (const Ref<AudioSource>& source : _Sources())
        source->volume = _isMute ? 0 : volume * _volume * _effectVolume;
}

void BGMSet::_StartFade(bool fadeIn)
{
    _isFadeIn = fadeIn;
    _fade.Stop();
    _fade = StartRoutine(_Fade());
}

engine::Routine BGMSet::_Fade()
{
    const float from = _isFadeIn ? 0 : _volume;
    const float to = _isFadeIn ? 1 : 0;
    // The time follows the distance left: fading out from 0.25 with a fadeInOutTime of 2 takes
    // half a second, while a fade in starts from 0 and takes the full 2.
    const float duration = std::abs(to - from) * fadeInOutTime;
    for (float elapsed = 0; elapsed <= duration;) {
        elapsed += engine::Time::RealDelta();
        SetVolume(engine::Lerp(from, to, engine::Fraction(elapsed, duration, 1)));
        co_await engine::NextFrame();
    }
    SetVolume(to);
    if (!_isFadeIn)
        _fadeOutEndCallback();
}

engine::Routine BGMSet::_FollowEventCurve()
{
    for (float elapsed = 0; elapsed <= eventVolDuration;) {
        elapsed += engine::Time::RealDelta();
        SetEffectVolume(eventVolCurve.Evaluate(engine::Fraction(elapsed, eventVolDuration, 1)));
        co_await engine::NextFrame();
    }
    // The factor returns to 1 whatever value the curve ends on.
    SetEffectVolume(1);
}
