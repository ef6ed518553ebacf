#pragma once

#include "ui/popup_base.h"

namespace engine {
class Label;
class Slider;
class Toggle;
} // namespace engine

/// The options during a battle: aim sensitivity, volumes, vibration, emoticons, and leaving a story or sponsor
/// battle. What changed is stored when it goes away.
class IngameOptionPopup : public PopupBase {
public:
    void SetSensitivity();
    void SetBGMVloume();
    void SetSFXVolume();
    void UpdateVibration();
    void UpdateEmoticon();
    void EndBattle();

    Ref<engine::Slider> sensitivitySlider;
    Ref<engine::Slider> backgroundSlider;
    Ref<engine::Slider> fxSlider;
    Ref<engine::Label> sensitivityLabel;
    Ref<engine::Label> bgmVolumeLabel;
    Ref<engine::Label> fxVolumeLabel;
    Ref<engine::Toggle> emoticonToggle;
    Ref<engine::Toggle> vibrationToggle;
    Ref<SceneObject> vibrationToggleObject;
    Ref<SceneObject> exitGameButton;

private:
    void OnOpenEnter(const Any& data, const Callback<>& open) override;
    void OnDeactivate() override;

    ENGINE_COMPONENT(IngameOptionPopup, PopupBase, sensitivitySlider, backgroundSlider, fxSlider, sensitivityLabel,
                     bgmVolumeLabel, fxVolumeLabel, emoticonToggle, vibrationToggle, vibrationToggleObject,
                     exitGameButton)
};
