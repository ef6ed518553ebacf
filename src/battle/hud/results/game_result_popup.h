#pragma once

#include "core/zones.h"
#include "data/master/defs/defs_scenario.h"
#include "net/protocol/battle_enums.h"
#include "net/protocol/battle_records.h"
#include "ui/grids/button_grid_cell.h"
#include "ui/popup_base.h"

namespace MasterData {
struct BattleResult;
struct MasterGameResult;
} // namespace MasterData
namespace engine {
class Picture;
class TweenAlpha;
} // namespace engine
class GameResultBaseUI;
class GridBase;

/// What the result screen presents: the server's result, the final blow and every player's figures.
struct GameResultPopupData {
    GameResultPopupData() = default;
    GameResultPopupData(Shared<MasterData::BattleResult> battleResult, ZantoPacket::LastDamageInfo lastDamageInfo,
                        std::vector<ZantoPacket::BattleHistory> battleHistories);

    /// None when the end request failed.
    Shared<MasterData::BattleResult> battleResult;
    ZantoPacket::LastDamageInfo lastDamageInfo;
    std::vector<ZantoPacket::BattleHistory> battleHistories;
};

/// The result screen of a battle: a victory or defeat picture, the result's elements one after another, then the
/// buttons back to a lobby zone or into the next battle. Without a result it returns to the lobby after five seconds.
class GameResultPopup : public PopupBase {
public:
    /// Opens the screen over the battle that has ended, with the stored result (none when the end request failed)
    /// and the end's final blow and histories.
    static void OpenFor(const Shared<ZantoPacket::BattleEndInfo>& end);

    void OnOpenEnter(const Any& data, const Callback<>& open) override;
    void OnOpenEnd() override;

    /// The result's presentation has ended: the buttons appear.
    void EndResult();
    void OnOK();
    void OnPlayAgain();

    /// The buttons that EndResult shows, in order.
    const std::vector<ButtonGridCellData>& Buttons() const { return _buttonCellDatas; }

    /// Where OK leads after a battle of that type.
    static GAME_ZONE_TYPE OkZone(BattleType type, TutorialID playing, bool sponsorEnterable);
    /// A tutorial takes play-again away; when nothing would be left, `lobby` stays as the way out.
    static void KeepDuringTutorial(std::vector<ButtonGridCellData>& buttons, const Ref<ButtonBase>& retry,
                                   const ButtonGridCellData& lobby);

    static constexpr float kNoResultSeconds = 5;

    Ref<GridBase> buttonGrid;
    Ref<engine::Picture> background;
    Ref<ButtonBase> confirmButtonTemplate;
    Ref<ButtonBase> retryButtonTemplate;
    /// Brings the buttons in; they take no tap until they are in, so that a player still tapping the battle's fire
    /// button does not leave the result before seeing it.
    OptionalRef<engine::TweenAlpha> buttonsIn;

private:
    void _InitResult(const GameResultPopupData* result);
    void _AddButton(const std::string& key, const Ref<ButtonBase>& look, void (GameResultPopup::*action)());
    void _ShowResultUI(const MasterData::MasterGameResult& row, bool win);
    /// The button's action, once the buttons are in.
    Callback<> _OnTap(std::function<void()> action);
    void _Quit(GAME_ZONE_TYPE zone);
    static GAME_ZONE_TYPE _TutorialLobby();
    static void _ExitGame(GAME_ZONE_TYPE zone);
    Routine _ReturnWithoutResult();

    std::vector<ButtonGridCellData> _buttonCellDatas;
    BattleType _mode = BattleType::PVP_User;
    std::optional<GameResultPopupData> _curData;
    OptionalRef<GameResultBaseUI> _resultUI;

    ENGINE_COMPONENT(GameResultPopup, PopupBase, buttonGrid, background, confirmButtonTemplate, retryButtonTemplate,
                     buttonsIn)
};
