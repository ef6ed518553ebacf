#pragma once

#include "core/singleton.h"

class DrawerChecker;

namespace ZANTO {
/// The groups that matchmaking keeps apart.
ENGINE_ENUM(MATCH_GROUP, GROUP_1);
} // namespace ZANTO

/// The player's own settings for the whole run. They are read from the preferences when it is made, take effect
/// as soon as a settings screen changes them, and are stored by Save when that screen closes.
class Option : public Singleton<Option> {
public:
    ENGINE_NESTED_ENUM(AimType, DPad, Tilt);

    /// What a volume of nothing is in decibels.
    static constexpr float kSilence = -144;

    void Save() const;
    void UpdateFPS(bool value);

    float bgmVolumeDecibel() const { return ToDecibel(bgmVolume); }
    float sfxVolumeDecibel() const { return ToDecibel(sfxVolume); }
    static float ToDecibel(float volume);

    AimType aimType = AimType::DPad;
    /// Between 10 and 100 on the settings screens.
    float Sensitivity = 70;
    /// Linear, from 0 to 1.
    float bgmVolume = 1;
    float sfxVolume = 1;
    /// Anything but 0 mirrors the battle controls for the left hand.
    int32_t HandleType = 0;
    std::string matchGroup = EnumName(ZANTO::MATCH_GROUP::GROUP_1);
    bool showFPS = false;
    /// Shown exactly while showFPS is set.
    OptionalRef<SceneObject> objectFPS;
    bool enableVibration = true;
    bool enableEmoticon = true;

private:
    void OnCreate() override;
    void _Load();

    ENGINE_COMPONENT(Option, Component, objectFPS)
};

/// The mark on the options entry that points new players at it until they first open the options.
class OptionChecker : public Component {
public:
    /// Whether the mark is still due; it goes out for good once the options have been opened.
    static constexpr char kGuideKey[] = "AvailableOptionGuide";

    void UpdateOption();
    void SetEnableChecker(bool value);

    Ref<SceneObject> optionIndicatorIcon;
    /// The drawer that holds the entry, whose own mark follows this one.
    OptionalRef<DrawerChecker> drawerChecker;

private:
    void OnActivate() override;
    void OnDeactivate() override;

    ENGINE_COMPONENT(OptionChecker, Component, optionIndicatorIcon, drawerChecker)
};
