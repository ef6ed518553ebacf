/*
 * Ties the controls of the settings tab to the values behind them in Option, PushMessageManager
 * and ZantoPlayerPrefs. OnActivate fills the controls from those stores, and from then on a
 * handler reads its own control and writes the new value back at once. The KEX notification switch
 * differs: its handler only updates kexTempValue, and OnDeactivate compares the switch with the
 * manager to decide whether the server hears of it. Language and resolution are only shown here
 * and are chosen in popups of their own.
 */
#include "lobby/shell/options/setting_panel.h"

#include "core/ceo.h"
#include "core/option.h"
#include "data/assets/language/language_select_popup.h"
#include "data/assets/locale_info.h"
#include "data/assets/zanto_player_prefs.h"
#include "engine/base/numbers.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"
#include "lobby/shell/options/screen_resolution_select_popup.h"
#include "platform/push_message_manager.h"
#include "presentation/sound/bgm_manager.h"
#include "presentation/sound/sound_manager.h"
#include "tools/samples/developer_sample_popup.h"
#include "ui/popup_manager.h"
#include "ui/simple_info_popup.h"

using engine::Localize;

ENGINE_REGISTER(SettingPanel, OnChangeSensitivity, OnChangeBGMVolume, OnChangeSFXVolume, UpdateVibration,
                UpdateEmoticon, UpdateFPS, UpdateGeneralPush, UpdateNightPush, UpdateKEXPush, ChangeLocalization,
                ChangeResolution, ResetLocalData, ReloadCsv, OpenTestBench)

namespace {

// A share of the slider, not a stored value: times kSensitivityScale it gives 10.
constexpr float kLeastSensitivity = 0.1f;

Ref<Option> Options()
{
    return Option::Instance();
}

} // namespace

std::string SettingPercent(float share)
{
    // Rounds to a whole number and adds no percent sign, so a share of 0.256 reads "26".
    return std::to_string(engine::RoundToInt(share * 100));
}

float SettingSensitivity(float share)
{
    // The clamp works on the share, before scaling: 0.03 is raised to 0.1 and gives 10, 0.5 gives
    // 50, and 1.2 is cut to 1 and gives 100.
    return std::clamp(share, kLeastSensitivity, 1.0f) * kSensitivityScale;
}

void ApplyMusicVolume(float volume)
{
    const Ref<SoundManager> sound = SoundManager::Instance();
    sound->SetVolume(ZANTO::SOUND_CATEGORY::bgm_vol, volume);
    sound->BGM->SetVolume(volume);
}

void SettingPanel::OnChangeSensitivity()
{
    const float share = sensitivity->Value();
    Options()->Sensitivity = SettingSensitivity(share);
    sensitivityAmountLabel->SetText(SettingPercent(share));
}

void SettingPanel::OnChangeBGMVolume()
{
    const float volume = bgmVol->Value();
    Options()->bgmVolume = volume;
    bgmAmountLabel->SetText(SettingPercent(volume));
    ApplyMusicVolume(volume);
}

void SettingPanel::OnChangeSFXVolume()
{
    const float volume = sfxVol->Value();
    Options()->sfxVolume = volume;
    sfxAmountLabel->SetText(SettingPercent(volume));
    SoundManager::Instance()->SetVolume(ZANTO::SOUND_CATEGORY::sfx_vol, volume);
}

void SettingPanel::UpdateVibration()
{
    Options()->enableVibration = enableVibration->Value();
}

void SettingPanel::UpdateEmoticon()
{
    Options()->enableEmoticon = enableEmoticon->Value();
}

void SettingPanel::UpdateFPS()
{
    Options()->UpdateFPS(fpsToggle->Value());
}

void SettingPanel::UpdateGeneralPush()
{
    const Ref<PushMessageManager> push = PushMessageManager::Instance();
    // Must come before the setter, because the old state is still read from the manager here.
    // Afterwards both sides would agree and no message would appear.
    ShowSimpleInfoPopup(generalPush->Value(), "Label_Optionpopup_General", push->GeneralEnabled());
    push->SetGeneralEnabled(generalPush->Value());
}

void SettingPanel::UpdateNightPush()
{
    const Ref<PushMessageManager> push = PushMessageManager::Instance();
    ShowSimpleInfoPopup(nightPush->Value(), "Label_Optionpopup_Night", push->NightEnabled());
    push->SetNightEnabled(nightPush->Value());
}

void SettingPanel::UpdateKEXPush()
{
    // The manager does not learn of this switch until OnDeactivate, so kexTempValue stands in as
    // the previous state. Switching off and on again gives a message both times, yet leaves
    // nothing to send at the end.
    ShowSimpleInfoPopup(kexPush->Value(), "Label_Optionpopup_Kex", kexTempValue);
    kexTempValue = kexPush->Value();
}

void SettingPanel::ChangeLocalization()
{
    PopupManager::Open<LanguageSelectPopup>();
}

void SettingPanel::ChangeResolution()
{
    PopupManager::Open<ScreenResolutionSelectPopup>();
}

void SettingPanel::ResetLocalData()
{
    const Ref<CEO> ceo = CEO::Instance();
    // The local data has to go before the game is told to quit.
    ceo->DeleteLocalUserInfo();
    ceo->QuitGame();
}

void SettingPanel::OnActivate()
{
    const Ref<Option> options = Options();
    // Undoes the scaling of SettingSensitivity: a stored 50 puts the slider at 0.5. The volumes
    // are stored as shares already and need no division.
    sensitivity->SetValue(options->Sensitivity / kSensitivityScale);
    bgmVol->SetValue(options->bgmVolume);
    sfxVol->SetValue(options->sfxVolume);
    sensitivityAmountLabel->SetText(SettingPercent(sensitivity->Value()));
    bgmAmountLabel->SetText(SettingPercent(options->bgmVolume));
    sfxAmountLabel->SetText(SettingPercent(options->sfxVolume));
    // The toggles are set silently, so that filling them in does not pass for a tap by the player.
    fpsToggle->SetValueSilently(options->showFPS);
    enableVibration->SetValueSilently(options->enableVibration);
    enableEmoticon->SetValueSilently(options->enableEmoticon);

    const Ref<PushMessageManager> push = PushMessageManager::Instance();
    const bool allowed = push->NotificationAllowed;
    // Without the system's permission the three switches are hidden and their values are left
    // unread. OnDeactivate tests the same flag, so a hidden switch is not sent to the server.
    for (const Ref<engine::Toggle>& toggle : {generalPush, kexPush, nightPush})
        toggle->GetObject().SetActive(allowed);
    if (allowed) {
        generalPush->SetValueSilently(push->GeneralEnabled());
        kexPush->SetValueSilently(push->KexEnabled());
        nightPush->SetValueSilently(push->NightEnabled());
        // The starting point for the comparison in UpdateKEXPush; a stale value would hide the
        // first message or show a needless one.
        kexTempValue = push->KexEnabled();
    }

    _ShowLanguage();
    // ScreenType_Quality is the default handed to the lookup. The enum's name then serves as the
    // label's text key, so renaming an enumerator also changes the key.
    const auto resolution = static_cast<ZANTO::SCREEN_RESOLUTION_TYPE>(ZantoPlayerPrefs::GetInt(
        ZantoPlayerPrefs::ScreenResolution, static_cast<int32_t>(ZANTO::SCREEN_RESOLUTION_TYPE::ScreenType_Quality)));
    resolutionLabel->SetKey(EnumName(resolution));
    developerPanel->SetActive(CEO::Instance()->debugMode);
    vibrationOption->SetActive(true);
}

void SettingPanel::OpenTestBench()
{
    // Tests debugMode itself instead of relying on the panel being hidden.
    if (CEO::Instance()->debugMode)
        PopupManager::Open<DeveloperSamplePopup>();
}

void SettingPanel::OnDeactivate()
{
    const Ref<PushMessageManager> push = PushMessageManager::Instance();
    // Compares only where the switch started and ended, however often it was tapped in between.
    if (push->NotificationAllowed && kexPush->Value() != push->KexEnabled())
        push->UpdateServerPushState(kexPush->Value());
}

void SettingPanel::_ShowLanguage()
{
    const int32_t language = ZantoPlayerPrefs::GetInt(ZantoPlayerPrefs::LocalLanguage, 0);
    const auto& names = ZANTO::LOCAL_LANGUAGE_TEXT::TEXT;
    // The sign is tested before the cast, since a negative number would turn into a huge index. An
    // index outside the table gives an empty label.
    languageLabel->SetText(language >= 0 && static_cast<size_t>(language) < names.size() ? names[language] : "");
}

void SettingPanel::ShowSimpleInfoPopup(bool value, std::string_view nameKey, bool previous)
{
    if (value == previous)
        return;
    const engine::DateTime today = engine::DateTime::Now();
    const std::string date = Format("{0}. {1}. {2}", today.Year(), today.Month(), today.Day());
    const std::string state = Localize(value ? "Label_system_push_agree" : "Label_system_push_disagree");
    // The name of the switch is a text key too, and is translated first so that it can be put into
    // the sentence.
    SimpleInfoPopup::ShowSimpleInfo(Localize("Label_system_push_base", date, Localize(nameKey), state));
}
