#pragma once

#include "core/prelude.h"

namespace ZANTO {
class Player;
}

/// The count-down of one character, as the HUD template lists them.
struct CountDownElement {
    std::string characterName;
    Ref<SceneObject> skeletalObject;

    ENGINE_RECORD(CountDownElement, characterName, skeletalObject)
};

/// The count-down before a battle starts, picked by the character of the local player's first shooter.
class BattleCountDown : public Component {
public:
    /// Prepares the count-down of the local player's first character; nothing without a local player.
    void OnLoaded_Battle();
    /// Shows the prepared count-down for timePerStep seconds; ends at once when none was prepared.
    Routine StartCountDown(Ref<ZANTO::Player> player);

    float timePerStep = 3;
    std::vector<CountDownElement> skeletalList;

    /// The instance prepared for this battle.
    Ref<SceneObject> loadedCountDown() const { return _loadedCountDown; }

private:
    void OnCreate() override;

    OptionalRef<SceneObject> _loadedCountDown;

    ENGINE_COMPONENT(BattleCountDown, Component, timePerStep, skeletalList)
};
