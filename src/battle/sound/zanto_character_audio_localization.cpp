/*
 * Picks a voice line at random from one of three lists and loads its clip only when it is wanted.
 * Playing goes through _Play, which does nothing on an empty list, a clip that did not load or a
 * missing audioSource; GetSelectedSoundClip hands the clip back instead of playing it.
 */
#include "battle/sound/zanto_character_audio_localization.h"

#include "data/assets/resource_manager.h"
#include "engine/base/random.h"

ENGINE_REGISTER(ZantoCharacterAudioLocalization)

namespace {

int RandomIndex(const std::vector<ZantoCharacterAudioData>& lines)
{
    return engine::Random::Range(0, static_cast<int>(lines.size()));
}

} // namespace

Shared<engine::SoundClip>
ZantoCharacterAudioLocalization::_GetSoundClip(const std::vector<ZantoCharacterAudioData>& lines, int index)
{
    // The bounds are tested before the cast to size_t, where a negative index would turn into a
    // huge one.
    if (index < 0 || index >= static_cast<int>(lines.size()))
        return {};
    const ZantoCharacterAudioData& line = lines[static_cast<size_t>(index)];
    return ResourceManager::Instance()->LoadAssetFromLocalizationAssetBundle<engine::SoundClip>(
        line.localBundleName, line.audioClipName, LoadedAssetType::CommonAsset);
}

Shared<engine::SoundClip> ZantoCharacterAudioLocalization::GetSelectedSoundClip()
{
    return selectedVoice.empty() ? nullptr : _GetSoundClip(selectedVoice, RandomIndex(selectedVoice));
}

void ZantoCharacterAudioLocalization::_Play(const std::vector<ZantoCharacterAudioData>& lines)
{
    if (lines.empty())
        return;
    const Shared<engine::SoundClip> clip = _GetSoundClip(lines, RandomIndex(lines));
    if (clip && audioSource)
        audioSource->PlayOneShot(clip);
}

void ZantoCharacterAudioLocalization::OnDestroy()
{
    hitVoice.clear();
    selectedVoice.clear();
    actionVoice.clear();
}
