/*
 * Routes the game's sound through an optional mixer and plays the clips that belong to no object.
 * SoundManager turns a category into a mixer parameter or a group name, and hands reserved clips
 * on to ReservedSFXSoundManager, which has its two sources routed when it is created. On the first
 * frame SoundManager takes over the listener, the saved volumes and the click sound of buttons.
 * CircularAudioSourceList stands apart: it needs an Init before it can play, and then takes its
 * sources in turn.
 */
#include "presentation/sound/sound_manager.h"

#include "core/option.h"
#include "data/assets/zanto_player_prefs.h"
#include "engine/audio/audio_mixer.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"

using engine::AudioListener;
using engine::AudioSource;
using engine::SoundClip;
using ZANTO::SOUND_CATEGORY;

ENGINE_REGISTER(ReservedSFXSoundManager)
ENGINE_REGISTER(SoundManager)

namespace {

std::string_view GroupNameOf(SOUND_CATEGORY category)
{
    // Categories without a case, master_vol and NONE among them, end up in the BGM group.
    switch (category) {
    case SOUND_CATEGORY::sfx_vol: return "SFX";
    case SOUND_CATEGORY::gun_vol: return "Gun";
    case SOUND_CATEGORY::voice_vol: return "Voice";
    case SOUND_CATEGORY::effect_vol: return "Effect";
    default: return "BGM";
    }
}

} // namespace

void EffectSoundSet::PlayFirst(const std::vector<EffectSoundSet>& sets, JukeBoxType type)
{
    if (const auto set = std::ranges::find(sets, type, &EffectSoundSet::type); set != sets.end())
        engine::InterfaceSound::Play(set->clip.Get());
}

void ReservedSFXSoundManager::OnCreate()
{
    SoundManager::Instance()->SetGroup(SOUND_CATEGORY::effect_vol, effAudio);
    SoundManager::Instance()->SetGroup(SOUND_CATEGORY::voice_vol, voiceAudio);
}

void SoundManager::OnCreate()
{
    if (!BGM)
        BGM = GetObject().AddComponent<BGMManager>();
}

void SoundManager::OnFirstFrame()
{
    managerListener = GetComponent<AudioListener>();
    ResetAudioListener();
    // Saved volumes win over the defaults in Option; both are linear, and SetVolume turns them
    // into decibels.
    SetVolume(SOUND_CATEGORY::sfx_vol, ZantoPlayerPrefs::GetFloat("SFXVolume", Option::Instance()->sfxVolume));
    SetVolume(SOUND_CATEGORY::bgm_vol, ZantoPlayerPrefs::GetFloat("BGMVolume", Option::Instance()->bgmVolume));
    engine::InterfaceSound::SetGroup(GetSfxGroup("UI_Sound"));
    engine::Button::anyClicked.Add(this, [this] { PlayResevedClip(JukeBoxType::Click); });
}

void SoundManager::SetVolume(SOUND_CATEGORY soundCategory, float vol)
{
    if (mixer)
        mixer->SetParameter(EnumName(soundCategory), engine::ToDecibels(vol));
}

float SoundManager::GetVolume(SOUND_CATEGORY soundCategory) const
{
    // A parameter that the mixer lacks counts as 0 dB, which is a linear 1, while no mixer at all
    // gives 0.
    return mixer ? engine::FromDecibels(mixer->GetParameter(EnumName(soundCategory)).value_or(0)) : 0;
}

void SoundManager::MuteSound(SOUND_CATEGORY category, float time)
{
    StartRoutine(FadeInOut(category, false, time));
}

engine::Routine SoundManager::FadeInOut(SOUND_CATEGORY category, bool fadeIn, float time)
{
    const float start = engine::Time::RealNow();
    while (true) {
        const float progress = engine::Fraction(engine::Time::RealNow() - start, time, 1);
        // The volume is set before the exit test, so the last step lands on exactly 0 or 1. A fade
        // out of 2 seconds stands at 0.75 after half a second. Fraction has to reach exactly 1,
        // the only way out of the loop.
        SetVolume(category, fadeIn ? progress : 1 - progress);
        if (progress == 1)
            co_return;
        co_await engine::NextFrame();
    }
}

void SoundManager::SetGroup(SOUND_CATEGORY soundCategory, const Ref<AudioSource>& source) const
{
    if (mixer)
        source->group = GetSfxGroup(GroupNameOf(soundCategory));
}

Ref<engine::MixerGroup> SoundManager::GetSfxGroup(std::string_view soundGroupName) const
{
    return mixer ? mixer->FindGroup(soundGroupName) : nullptr;
}

void SoundManager::SetAudioListener(const Ref<AudioListener>& listener)
{
    if (!listener)
        return;
    // Switching them all off first leaves one listener on, whichever was on before; a null
    // listener changes nothing.
    for (const Ref<AudioListener>& other : engine::World::FindComponents<AudioListener>())
        other->SetEnabled(false);
    nowListener = listener;
    nowListener->SetEnabled(true);
}

void SoundManager::UpdateManagerListener(bool enable)
{
    if (managerListener)
        managerListener->SetEnabled(enable);
}

void SoundManager::PlayEffSoundClip(const Shared<SoundClip>& clip)
{
    if (reservedSound)
        reservedSound->PlayEffect(clip);
}

void SoundManager::PlayVoiceSoundClip(const Shared<SoundClip>& clip)
{
    if (reservedSound)
        reservedSound->PlayVoice(clip);
}

void SoundManager::PlayResevedClip(JukeBoxType type)
{
    if (reservedSound)
        reservedSound->PlayResevedClip(type);
}

namespace CustomSound {

void CircularAudioSourceList::Init(const Ref<SceneObject>& go, int count)
{
    parent = go;
    chainCount = count;
    Init();
}

void CircularAudioSourceList::Init()
{
    if (!parent || chainCount <= 0)
        return;
    audioSourceList.clear();
    for (int i = 0; i < chainCount; ++i)
        audioSourceList.push_back(parent->AddComponent<AudioSource>());
    listIndex = 0;
}

void CircularAudioSourceList::PlayClip(const Shared<SoundClip>& clip)
{
    if (const Ref<AudioSource> source = CurrentAudioSoure()) {
        // The index moves on at once and may run past the end; NormalizeIndex wraps it on the next
        // call. With three sources the clips go to 0, 1, 2 and then 0 again, where Stop cuts off
        // the oldest.
        ++listIndex;
        source->Stop();
        source->PlayOneShot(clip);
    }
}

Ref<AudioSource> CircularAudioSourceList::CurrentAudioSoure()
{
    NormalizeIndex();
    return audioSourceList.empty() ? nullptr : audioSourceList[listIndex];
}

void CircularAudioSourceList::NormalizeIndex()
{
    if (listIndex < 0 || listIndex >= std::ssize(audioSourceList))
        listIndex = 0;
}

} // namespace CustomSound
