#pragma once

#include "core/prelude.h"

namespace engine {
class Label;
class Slider;
class Toggle;
} // namespace engine

/// The sensitivity slider holds the stored sensitivity divided by this.
inline constexpr float kSensitivityScale = 100;

/// How a volume or the aim sensitivity reads on a settings screen: a slider's share as a whole percentage.
std::string SettingPercent(float share);
/// The sensitivity that a slider's share stands for. It never goes below a tenth of the scale.
float SettingSensitivity(float share);
/// Sets the music's volume, from 0 to 1, on the mixer and on the music that plays now.
void ApplyMusicVolume(float volume);

/// The settings tab of the lobby's options: sound, aim, display, vibration, emoticons, notifications, language and
/// resolution. Changes take effect at once; the options popup stores them when it closes.
class SettingPanel : public Component {
public:
    void OnChangeSensitivity();
    void OnChangeBGMVolume();
    void OnChangeSFXVolume();
    void UpdateVibration();
    void UpdateEmoticon();
    void UpdateFPS();
    void UpdateGeneralPush();
    void UpdateNightPush();
    /// The server is told only when the panel goes away, so that switching back and forth costs nothing.
    void UpdateKEXPush();
    void ChangeLocalization();
    void ChangeResolution();
    void ResetLocalData();
    void ReloadCsv() {}
    /// The developers' test bench of the game's services; its button shows only with `debugMode` on.
    void OpenTestBench();

    Ref<engine::Slider> sfxVol;
    Ref<engine::Slider> bgmVol;
    Ref<engine::Slider> sensitivity;
    Ref<engine::Label> sfxAmountLabel;
    Ref<engine::Label> bgmAmountLabel;
    Ref<engine::Label> sensitivityAmountLabel;
    Ref<engine::Toggle> fpsToggle;
    Ref<engine::Toggle> enableVibration;
    Ref<engine::Toggle> enableEmoticon;
    Ref<engine::Toggle> generalPush;
    Ref<engine::Toggle> kexPush;
    Ref<engine::Toggle> nightPush;
    Ref<engine::Label> languageLabel;
    Ref<engine::Label> resolutionLabel;
    Ref<SceneObject> developerPanel;
    Ref<SceneObject> vibrationOption;

private:
    void OnActivate() override;
    void OnDeactivate() override;

    void _ShowLanguage();
    /// Tells the player, with today's date, that a notification switch has changed.
    static void ShowSimpleInfoPopup(bool value, std::string_view nameKey, bool previous);

    bool kexTempValue = false;

    ENGINE_COMPONENT(SettingPanel, Component, sfxVol, bgmVol, sensitivity, sfxAmountLabel, bgmAmountLabel,
                     sensitivityAmountLabel, fpsToggle, enableVibration, enableEmoticon, generalPush, kexPush,
                     nightPush, languageLabel, resolutionLabel, developerPanel, vibrationOption)
};
