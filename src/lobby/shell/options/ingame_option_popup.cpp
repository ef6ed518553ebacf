/*
 * Changes the options during a battle, with each change written to the shared Option at once. The
 * handlers also refresh their labels and pass music, effect and emoticon changes to the systems
 * that use them. OnOpenEnter fills the controls from the same Option, and saving is left to
 * OnDeactivate, so dragging a slider does not store every step.
 */
#include "lobby/shell/options/ingame_option_popup.h"

#include "battle/flow/game_manager.h"
#include "battle/hud/emoji_manager.h"
#include "core/option.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"
#include "lobby/shell/options/setting_panel.h"
#include "modes/story/scenario_manager.h"
#include "presentation/sound/bgm_manager.h"
#include "presentation/sound/sound_manager.h"
#include "tutorials/tutorial_manager.h"

ENGINE_REGISTER(IngameOptionPopup, SetSensitivity, SetBGMVloume, SetSFXVolume, UpdateVibration, UpdateEmoticon,
                EndBattle)

void IngameOptionPopup::SetSensitivity()
{
    const float share = sensitivitySlider->Value();
    // The slider holds a share, the option a scaled sensitivity. OnOpenEnter divides by
    // kSensitivityScale to get the share back, so the two conversions must stay inverse or the
    // slider would move on reopening.
    Option::Instance()->Sensitivity = SettingSensitivity(share);
    sensitivityLabel->SetText(SettingPercent(share));
}

void IngameOptionPopup::SetBGMVloume()
{
    const float volume = backgroundSlider->Value();
    Option::Instance()->bgmVolume = volume;
    bgmVolumeLabel->SetText(SettingPercent(volume));
    ApplyMusicVolume(volume);
}

void IngameOptionPopup::SetSFXVolume()
{
    const float volume = fxSlider->Value();
    Option::Instance()->sfxVolume = volume;
    fxVolumeLabel->SetText(SettingPercent(volume));
    SoundManager::Instance()->SetVolume(ZANTO::SOUND_CATEGORY::sfx_vol, volume);
}

void IngameOptionPopup::UpdateVibration()
{
    Option::Instance()->enableVibration = vibrationToggle->Value();
}

void IngameOptionPopup::UpdateEmoticon()
{
    Option::Instance()->enableEmoticon = emoticonToggle->Value();
    // The emoji manager may be absent; the choice is stored either way and only the visible
    // interface is skipped.
    if (const auto emojis = EmojiManager::Current())
        emojis->ShowUI(emoticonToggle->Value());
}

void IngameOptionPopup::EndBattle()
{
    // A battle cannot be left during a tutorial: the call does nothing and the popup stays open.
    if (TutorialManager::Instance()->isPlaying())
        return;
    GameManager::Instance()->BattleQuit();
    if (ScenarioManager::Instance()->IsPlaying())
        ScenarioManager::Instance()->PlayStoryEnd();
    Close();
}

void IngameOptionPopup::OnOpenEnter(const Any& data, const Callback<>& open)
{
    const Ref<Option> options = Option::Instance();
    sensitivitySlider->SetValue(options->Sensitivity / kSensitivityScale);
    backgroundSlider->SetValue(options->bgmVolume);
    fxSlider->SetValue(options->sfxVolume);
    // Read back from the slider, so its value must be set first; the label then shows the same
    // share that SetSensitivity would.
    sensitivityLabel->SetText(SettingPercent(sensitivitySlider->Value()));
    bgmVolumeLabel->SetText(SettingPercent(options->bgmVolume));
    fxVolumeLabel->SetText(SettingPercent(options->sfxVolume));
    // Toggles are set silently so that showing the stored state does not count as a change by the
    // player.
    emoticonToggle->SetValueSilently(options->enableEmoticon);
    vibrationToggle->SetValueSilently(options->enableVibration);
    vibrationToggleObject->SetActive(true);
    const BattleType battle = GameManager::Instance()->battleType();
    // A battle on this device alone has no end of its own: leaving is its only way out.
    exitGameButton->SetActive(battle == BattleType::PVE_Story || battle == BattleType::PVE_Sponsor ||
                              battle == BattleType::PVE_Local_Test);
    PopupBase::OnOpenEnter(data, open);
}

void IngameOptionPopup::OnDeactivate()
{
    Option::Instance()->Save();
}
