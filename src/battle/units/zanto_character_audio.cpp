/*
 * Picks a random clip from a voice set and plays it once on the source that the base class
 * fetched.
 */
#include "battle/units/zanto_character_audio.h"

#include "engine/base/random.h"

ENGINE_REGISTER(ZantoCharacterAudioBase)
ENGINE_REGISTER(ZantoCharacterAudio)

Shared<engine::SoundClip> ZantoCharacterAudio::_Pick(const VoiceSet& voices)
{
    // The index must stay below size(); an empty set gives null.
    return voices.empty() ? nullptr : voices[engine::Random::Range(0, static_cast<int>(voices.size()))].Get();
}

void ZantoCharacterAudio::_Play(const VoiceSet& voices)
{
    // The source is fetched on the first frame, so earlier calls stay silent.
    if (audioSource)
        audioSource->PlayOneShot(_Pick(voices));
}
