#pragma once

#include "battle/flow/ready_for_battle_popup_data.h"
#include "ui/popup_base.h"

/// The battle search screen, opened by the lobby's battle button and by a friendly battle's challenge.
// TODO(unbuilt): the ready scene's stands, the league panel, the gun strip, the search and its step markers.
class ReadyForBattlePopup : public PopupBase {
public:
    /// A developer's battle against the computer, straight from the search screen.
    void OnClickAIBattle();
    void OnClickBack();

    Ref<SceneObject> developerButtons;

private:
    void OnOpenEnter(const Any& data, const Callback<>& open) override;

    ReadyForBattlePopupData _data;

    ENGINE_COMPONENT(ReadyForBattlePopup, PopupBase, developerButtons)
};
