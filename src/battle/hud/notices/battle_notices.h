#pragma once

#include "ui/simple_info_popup.h"

namespace engine {
class Label;
}
namespace ZANTO {
class Player;
}

/// Tells that a player has left and the battle waits for them.
class BattleDisconnectInfoPopup : public PopupBase {
public:
    /// Takes a player's object; without one it speaks of the player of the opening before.
    void OnOpenEnter(const Any& data, const Callback<>& open) override;
    void OnUpdateData(const Any& data) override { _Describe(data); }

    OptionalRef<ZANTO::Player> player;
    Ref<engine::Label> Label;

private:
    void _Describe(const Any& data);

    ENGINE_COMPONENT(BattleDisconnectInfoPopup, PopupBase, Label)
};

/// A warning toast that a player has left the battle for good.
class OppRetreatPopup : public SimpleInfoPopup {
public:
    void OnOpenEnter(const Any& obj, const Callback<>& open) override;

    ENGINE_COMPONENT(OppRetreatPopup, SimpleInfoPopup)
};

/// The opponent's loading progress, while this client waits for it.
class WaitForOpponent : public Component {
public:
    void OnLoadEnd_Battle() { UpdateUI(0); }
    void Show(bool enable) { SetActive(enable); }
    void UpdateUI(int32_t loadingPercent);

    Ref<engine::Label> opponentLoadingPercent;

    ENGINE_COMPONENT(WaitForOpponent, Component, opponentLoadingPercent)
};

/// The key that tells of a player: the local one's own, or the other's.
std::string LeaveKey(const ZANTO::Player& player, std::string_view me, std::string_view enemy);
