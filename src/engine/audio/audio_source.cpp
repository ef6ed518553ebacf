/*
 * Tracks what each source is playing and reports what can be heard. Play calls add entries to
 * `_playing`, OnFrame advances and removes them, and Audible gathers the started ones from active
 * sources with gain and pan worked out. An entry's id comes from a counter shared by all sources,
 * so a new id marks a new start. Interface sounds go through one ordinary source made on demand.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio_mixer.h"
#include "engine/audio/sound_output.h"
#include "engine/scene/active_list.h"

namespace engine {
namespace {

Global<uint64_t> soundsStarted;
/// How far short of its end a clip can be moved to.
constexpr float kSeekMargin = 0.001f;
Global<Ref<AudioSource>> interfaceSource;

AudioSource& InterfaceSource()
{
    // Made at first use, and again if the reference has become empty. It is kept across scenes so
    // that a scene change does not cut a sound off.
    if (!*interfaceSource) {
        const Ref<SceneObject> object = SceneObject::Create("InterfaceSound");
        object->KeepAcrossScenes();
        interfaceSource = object->AddComponent<AudioSource>();
    }
    return **interfaceSource;
}

} // namespace

ENGINE_REGISTER(AudioListener)
ENGINE_REGISTER(AudioSource, Play, Stop)

void AudioListener::OnActivate()
{
    ActiveList<AudioListener>::Add(this);
}

void AudioListener::OnDeactivate()
{
    ActiveList<AudioListener>::Remove(this);
}

std::vector<AudibleSound> AudioSource::Audible()
{
    std::vector<AudibleSound> sounds;
    for (const AudioSource* source : ActiveList<AudioSource>::All()) {
        if (source->IsPlaying())
            source->_AddAudible(sounds);
    }
    return sounds;
}

void AudioSource::PlayDelayed(float seconds)
{
    // Removes the previous main sound but leaves one-shots running, so there is at most one main
    // entry, which _Main relies on.
    std::erase_if(_playing, [](const Playing& playing) { return !playing.isOneShot; });
    // The position set while nothing played is used up here, even if a delay overrides it or the
    // source cannot play.
    const float start = std::exchange(_startTime, 0.0f);
    // A delay is stored as negative time: half a second starts at -0.5 and becomes audible on
    // reaching 0.
    if (IsActiveAndEnabled() && clip)
        _playing.push_back({++*soundsStarted, clip.Get(), seconds > 0 ? -seconds : start, 1, false});
}

AudioSource::Playing* AudioSource::_Main()
{
    const auto found = std::ranges::find_if(_playing, [](const Playing& playing) { return !playing.isOneShot; });
    return found == _playing.end() ? nullptr : &*found;
}

const AudioSource::Playing* AudioSource::_Main() const
{
    return const_cast<AudioSource*>(this)->_Main();
}

float AudioSource::GetTime() const
{
    const Playing* main = _Main();
    return main ? main->time : _startTime;
}

void AudioSource::SetTime(float seconds)
{
    Playing* main = _Main();
    const Shared<SoundClip> playingClip = main ? main->clip : clip ? clip.Get() : Shared<SoundClip>{};
    // Without a clip the length is 0, so the position becomes 0. In a clip of 2 seconds, a request
    // for 5 lands at 1.999.
    const float length = playingClip ? playingClip->Length() : 0;
    // A time at the very end would end the clip before it is heard.
    const float within = std::clamp(seconds, 0.0f, std::max(length - kSeekMargin, 0.0f));
    // Nothing to move yet, so the position waits for the next start.
    if (!main) {
        _startTime = within;
        return;
    }
    main->time = within;
    // A new playing, so that the speakers start it again from there.
    main->id = ++*soundsStarted;
}

void AudioSource::PlayOneShot(const Shared<SoundClip>& oneShot, float volumeScale)
{
    if (IsActiveAndEnabled() && oneShot)
        _playing.push_back({++*soundsStarted, oneShot, 0, volumeScale, true});
}

void AudioSource::OnActivate()
{
    // Shots and hits overlap on one source; its room is made as it comes into play rather than at the busiest moment.
    constexpr size_t kOverlapping = 8;
    _playing.reserve(kOverlapping);
    ActiveList<AudioSource>::Add(this);
    if (playOnActivate)
        Play();
}

void AudioSource::OnDeactivate()
{
    ActiveList<AudioSource>::Remove(this);
    Stop();
}

void AudioSource::OnFrame()
{
    for (Playing& playing : _playing) {
        // A delay runs in real seconds whatever the pitch. After it, pitch scales the speed, and a
        // negative pitch holds the position instead of running backwards.
        playing.time += Time::RealDelta() * (playing.time < 0 ? 1 : std::max(pitch, 0.0f));
        // Wrapping comes before the removal below, so a looping main sound is not taken for a
        // finished one. The test for positive time leaves a delay unwrapped.
        if (loop && !playing.isOneShot && playing.time > 0)
            playing.time = Repeat(playing.time, playing.clip->Length());
    }
    std::erase_if(_playing, [](const Playing& playing) { return playing.time >= playing.clip->Length(); });
}

void AudioSource::_AddAudible(std::vector<AudibleSound>& sounds) const
{
    // A muted source is still reported with gain 0, so its sounds keep their ids and positions and
    // go on in place when unmuted.
    float gain =
        (mute ? 0 : volume) * (group ? group->Gain() : 1) * (ignoreListenerVolume ? 1 : *AudioListener::volume);
    float pan = 0;
    if (const std::vector<AudioListener*>& listeners = ActiveList<AudioListener>::All();
        spatial && !listeners.empty()) {
        // With several active listeners, the last in the list is the one that hears.
        const SceneObject& ears = listeners.back()->GetObject();
        const Vec3 offset = GetObject().Position() - ears.Position();
        gain *= Fraction(fullVolumeDistance, glm::length(offset), 1);
        // The sideways part of the direction to the source: 0 straight ahead, positive to the
        // right and negative to the left.
        pan = glm::dot(Normalized(offset), ears.Right());
    }
    for (const Playing& playing : _playing) {
        if (playing.time >= 0)
            sounds.push_back({playing.id, playing.clip, playing.time, gain * playing.volume, pitch, pan,
                              loop && !playing.isOneShot});
    }
}

void InterfaceSound::Play(const Shared<SoundClip>& clip, float volume)
{
    InterfaceSource().PlayOneShot(clip, volume);
}

void InterfaceSound::SetGroup(const Ref<MixerGroup>& group)
{
    InterfaceSource().group = group;
}

} // namespace engine
