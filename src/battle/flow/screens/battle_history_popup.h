#pragma once

#include "net/protocol/battle_records.h"
#include "ui/popup_base.h"

/// What the battle-detail dialog compares: who won, and each player's figures.
struct BattleHistoryPopupData {
    bool isMyWin = false;
    std::vector<ZantoPacket::BattleHistory> histories;
};

/// The two players of a PvP battle side by side: total damage and where it came from.
// TODO(unbuilt): the gauge of the two totals, both players' rows and the comparison grid.
class BattleHistoryPopup : public PopupBase {
public:
    ENGINE_COMPONENT(BattleHistoryPopup, PopupBase)
};
