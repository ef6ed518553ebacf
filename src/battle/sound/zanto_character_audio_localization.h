#pragma once

#include "battle/units/zanto_character_audio.h"

/// A voice line by the bundle it lives in, without the language's folder, and its clip's name.
struct ZantoCharacterAudioData {
    std::string localBundleName;
    std::string audioClipName;

    ENGINE_RECORD(ZantoCharacterAudioData, localBundleName, audioClipName)
};

/// A voice whose lines live in the current language's bundles and are loaded when they are spoken, so that a
/// change of language takes hold at the next line.
class ZantoCharacterAudioLocalization : public ZantoCharacterAudioBase {
public:
    Shared<engine::SoundClip> GetSelectedSoundClip() override;
    void PlayDamageSound() override { _Play(hitVoice); }
    void SelectedSound() override { _Play(selectedVoice); }
    void ActionSound() override { _Play(actionVoice); }

    std::vector<ZantoCharacterAudioData> hitVoice;
    std::vector<ZantoCharacterAudioData> selectedVoice;
    std::vector<ZantoCharacterAudioData> actionVoice;

private:
    void OnDestroy() override;

    /// None past the last line or when the clip cannot be loaded.
    static Shared<engine::SoundClip> _GetSoundClip(const std::vector<ZantoCharacterAudioData>& lines, int index);
    void _Play(const std::vector<ZantoCharacterAudioData>& lines);

    ENGINE_COMPONENT(ZantoCharacterAudioLocalization, ZantoCharacterAudioBase, hitVoice, selectedVoice, actionVoice)
};
