#pragma once

#include "ui/popup_base.h"

namespace engine {
class Label;
class Picture;
} // namespace engine

/// The local character's victory dance over a battle that stands still; closing it leaves for the lobby.
class VictoryPopup : public PopupBase {
public:
    void OnOpenEnter(const Any& data, const Callback<>& open) override;
    void OnCloseEnd() override { Quit(); }
    void Quit();

private:
    /// The victory template of a character.
    static std::string TemplateName(const std::string& shooterName);

    ENGINE_COMPONENT(VictoryPopup, PopupBase)
};

/// After a lost PvP battle: the opponent's name and one of its character's taunts, spoken.
class PVPDefeatEndPopup : public PopupBase {
public:
    void OnOpenEnter(const Any& data, const Callback<>& open) override;
    void UpdateUI();

    OptionalRef<engine::Picture> dialogueBackground;
    Ref<engine::Label> dialogue;
    Ref<engine::Label> oppenentName;

    ENGINE_COMPONENT(PVPDefeatEndPopup, PopupBase, dialogueBackground, dialogue, oppenentName)
};

/// Shows a victory or a defeat effect for a while of real time.
class BattleResultEffect : public Component {
public:
    Routine ShowEffect(bool victory);

    Ref<SceneObject> victoryEffect;
    Ref<SceneObject> defeatEffect;
    float victoryDuration = 2;
    float defeatDuration = 2;

    ENGINE_COMPONENT(BattleResultEffect, Component, victoryEffect, defeatEffect, victoryDuration, defeatDuration)
};
