/*
 * Turns the outcome of a finished battle into a background, an instantiated presentation prefab
 * and the buttons that lead on to the next zone. Opening the popup stores a copy of the data and
 * prepares the buttons as cell data, while the grid itself stays empty. The presentation then runs
 * until its callback reaches EndResult, which fills the grid. A missing result row or presentation
 * goes straight to EndResult, and a missing battle result starts a timed return to the lobby
 * instead. The battle type kept in _mode decides the buttons, the result row and the destination.
 */
#include "battle/hud/results/game_result_popup.h"

#include "battle/flow/battle_scene_manager_base.h"
#include "battle/flow/game_manager.h"
#include "battle/hud/results/result_ui.h"
#include "core/ceo.h"
#include "core/time_manager.h"
#include "core/zq_scene_manager.h"
#include "data/assets/resource_manager.h"
#include "data/master/master_table.h"
#include "data/master/rows/results.h"
#include "engine/ui/container.h"
#include "engine/ui/localization.h"
#include "engine/ui/sprite.h"
#include "engine/ui/tween.h"
#include "lobby/shop/cash_shop_manager.h"
#include "net/battle/network_rsv_data_holder.h"
#include "net/web/local_user_data.h"
#include "net/web/records/battle_result.h"
#include "net/web/records/story_records.h"
#include "tutorials/tutorial_manager.h"
#include "ui/extend_method.h"
#include "ui/grid_base.h"
#include "ui/popup_manager.h"

ENGINE_REGISTER(GameResultPopup, EndResult, OnOK, OnPlayAgain)

namespace {

/// The result row of every battle type that has none of its own.
constexpr uint32_t kDefaultResultRow = 1;

bool IsStoryOrSponsor(BattleType type)
{
    return type == BattleType::PVE_Story || type == BattleType::PVE_Sponsor;
}

// The types accepted here use their own enum value as the id of their result row, so adding a type
// also needs a row with that id in the master table.
bool HasOwnResultRow(BattleType type)
{
    return IsStoryOrSponsor(type) || type == BattleType::PVP_FriendlyBattle;
}

/// Tutorials that lead from the result into the next PvP battle.
bool LeadsToNextBattle(TutorialID tutorial)
{
    return tutorial == TutorialID::BATTLE_03 || tutorial == TutorialID::BATTLE_04;
}

/// The confirming button of every battle but a story, sponsor or friendly one, the league's tutorial battles included,
/// though those lead back to the search.
constexpr std::string_view kLobbyKey = "LABEL_LOBBY";

/// The confirming button's picture shows where it leads, as its text does.
std::string ConfirmIcon(std::string_view key)
{
    if (key == "LABEL_LOBBY")
        return "icon_home";
    if (key == "LABEL_FAMILY")
        return "icon_family";
    return "icon_check";
}

bool SponsorEnterable()
{
    // Having no current sponsor counts as not enterable, which sends OkZone to the battle list.
    const auto sponsor = LocalUserData::Instance()->CurrentSponsor();
    return sponsor && sponsor->IsEnterable();
}

} // namespace

GameResultPopupData::GameResultPopupData(Shared<MasterData::BattleResult> battleResult,
                                         ZantoPacket::LastDamageInfo lastDamageInfo,
                                         std::vector<ZantoPacket::BattleHistory> battleHistories)
    : battleResult{std::move(battleResult)}, lastDamageInfo{lastDamageInfo}, battleHistories{std::move(battleHistories)}
{
}

void GameResultPopup::OpenFor(const Shared<ZantoPacket::BattleEndInfo>& end)
{
    // The result comes from the network holder and not from `end`. With a null `end` the screen
    // can still show a victory or defeat, with a default final blow and no histories.
    GameResultPopupData data{NetworkRsvDataHolder::Instance()->battleResult,
                             end ? end->l_d_info : ZantoPacket::LastDamageInfo{},
                             end ? end->BattleHistory_infos : std::vector<ZantoPacket::BattleHistory>{}};
    // The battle's options have nothing left to set once it is over, and would stay behind the result.
    PopupManager::Close("IngameOptionPopup");
    PopupManager::Open<GameResultPopup>(std::move(data));
}

void GameResultPopup::OnOpenEnter(const Any& data, const Callback<>& open)
{
    const auto* record = data.TryGet<GameResultPopupData>();
    // Must be filled before _InitResult runs, because _ShowResultUI dereferences _curData without
    // checking it.
    _curData = record ? std::optional{*record} : std::nullopt;
    _InitResult(record);
    PopupBase::OnOpenEnter(data, open);
}

void GameResultPopup::OnOpenEnd()
{
    TimeManager::Instance()->ResetTimeScale();
}

void GameResultPopup::_InitResult(const GameResultPopupData* result)
{
    // Clearing both the cell data and the grid keeps buttons of an earlier opening from showing
    // while the new presentation runs.
    _buttonCellDatas.clear();
    buttonGrid->ClearChilds();
    // A failed end request leaves no result to read: the player is taken back all the same.
    if (!result || !result->battleResult) {
        // No button has been added on this path, so the routine is what takes the player out of
        // the screen.
        StartRoutine(_ReturnWithoutResult());
        return;
    }
    // Read once here; the presentation and both button actions later work from this copy.
    _mode = GameManager::Instance()->battleType();
    const bool win = result->battleResult->IsWin();

    // The order of the calls is the order of the buttons. A story or sponsor battle gets a single
    // button: OK after a win, play again after a loss. A friendly battle gets the family button
    // alone, and the remaining types get lobby followed by play again.
    if (IsStoryOrSponsor(_mode)) {
        if (win)
            _AddButton("LABEL_OK", confirmButtonTemplate, &GameResultPopup::OnOK);
        else
            _AddButton("Label_PlayAgain", retryButtonTemplate, &GameResultPopup::OnPlayAgain);
    } else if (_mode == BattleType::PVP_FriendlyBattle) {
        _AddButton("LABEL_FAMILY", confirmButtonTemplate, &GameResultPopup::OnOK);
    } else {
        _AddButton(std::string{kLobbyKey}, confirmButtonTemplate, &GameResultPopup::OnOK);
        _AddButton("Label_PlayAgain", retryButtonTemplate, &GameResultPopup::OnPlayAgain);
    }

    // For example, a PVP_User battle has no row of its own and reads row 1, while a story battle
    // reads the row numbered by PVE_Story.
    const uint32_t rowId = HasOwnResultRow(_mode) ? static_cast<uint32_t>(_mode) : kDefaultResultRow;
    // Applies to lost battles that use the default row. It runs before the row lookup, so a
    // missing row does not suppress it.
    if (!HasOwnResultRow(_mode) && !win)
        CashShopManager::Instance()->CheckCashShopPopup(DefsShop::PackagePopupCondition::LoseStreak,
                                                        LocalUserData::Instance()->user_lose_streak);
    const auto row = MasterTable::Instance()->GetMasterGameResult(rowId);
    if (!row) {
        ZantoDebug::Debug::LogError(Format("No result row {0}", rowId));
        EndResult();
        return;
    }
    background->SetTexture(ResourceManager::Instance()->LoadAssetFromAssetBundle<engine::Texture>(
        row->TextureAssetBundleName, win ? row->VictoryTexture : row->DefeatTexture, LoadedAssetType::InGameAsset));
    _ShowResultUI(*row, win);
}

void GameResultPopup::_ShowResultUI(const MasterData::MasterGameResult& row, bool win)
{
    const std::string& name = win ? row.VictoryUI : row.DefeatUI;
    const auto original = ResourceManager::Instance()->LoadAssetFromAssetBundle<SceneObject>(
        row.PrefabAssetBundleName, name, LoadedAssetType::InGameAsset);
    // A prefab that fails to load gives a null `ui`, which passes through to the fallback below
    // instead of being instantiated.
    const Ref<SceneObject> ui =
        original ? engine::Instantiate(Ref<SceneObject>{original}, Ref<SceneObject>{GetObject()}) : nullptr;
    if (ui) {
        ui->ResetLocalTransform();
        if (const auto uiPanel = ui->GetComponentInChildren<engine::Panel>(true))
            ExtendMethod::SetLayerOver(*uiPanel, *panel);
    }
    _resultUI = ui ? ui->GetComponent<GameResultBaseUI>() : nullptr;
    // Without a presentation to wait for, the buttons come at once: the player must always have a way out.
    if (!_resultUI) {
        ZantoDebug::Debug::LogError(Format("The result screen {0} has nothing to present", name));
        EndResult();
        return;
    }
    // Has to be set before UpdateUI. A controller without elements calls EndResult from inside
    // UpdateUI, and with no callback in place that call would be dropped and the buttons would not
    // appear.
    _resultUI->endResult = {this, &GameResultPopup::EndResult};
    _resultUI->UpdateUI(*_curData, _mode);
}

void GameResultPopup::_AddButton(const std::string& key, const Ref<ButtonBase>& look, void (GameResultPopup::*action)())
{
    // The label is localized now, but the action runs at the tap through _OnTap. A picture is
    // chosen just for the confirming look; the retry look gets an empty icon name.
    _buttonCellDatas.push_back({.buttonTemplate = look,
                                .buttonName = engine::Localize(key),
                                .clickCallback = _OnTap([this, action] { (this->*action)(); }),
                                .buttonIcon = look == confirmButtonTemplate ? ConfirmIcon(key) : std::string{}});
}

void GameResultPopup::KeepDuringTutorial(std::vector<ButtonGridCellData>& buttons, const Ref<ButtonBase>& retry,
                                         const ButtonGridCellData& lobby)
{
    // Buttons are matched by their template, not by their text. Lobby plus play again becomes
    // lobby alone; a lost story battle, which had play again alone, becomes empty and receives
    // `lobby`.
    std::erase_if(buttons, [&](const ButtonGridCellData& button) { return button.buttonTemplate == retry; });
    // A lost story or sponsor battle had nothing else: the player must still have a way out.
    if (buttons.empty())
        buttons.push_back(lobby);
}

void GameResultPopup::EndResult()
{
    // The filter edits _buttonCellDatas itself, so Buttons() reports the reduced list afterwards.
    // A confirming button that survives keeps OnOK as its action; the cell built here, with
    // _TutorialLobby as its destination, is used when the list ends up empty.
    if (TutorialManager::Instance()->isPlaying())
        KeepDuringTutorial(_buttonCellDatas, retryButtonTemplate,
                           {.buttonTemplate = confirmButtonTemplate,
                            .buttonName = engine::Localize(kLobbyKey),
                            .clickCallback = _OnTap([this] { _Quit(_TutorialLobby()); }),
                            .buttonIcon = ConfirmIcon(kLobbyKey)});
    // Clearing first lets a repeated EndResult replace the cells instead of doubling them.
    buttonGrid->ClearChilds();
    buttonGrid->AddCells(_buttonCellDatas);
    if (buttonsIn)
        buttonsIn->Restart();
}

Callback<> GameResultPopup::_OnTap(std::function<void()> action)
{
    return {this, [this, action = std::move(action)] {
                // The tween is checked at the moment of the tap. A tap while it is still enabled
                // is dropped, not kept for later; with no tween assigned, the action runs at once.
                if (!buttonsIn || !buttonsIn->IsEnabled())
                    action();
            }};
}

/// The lobby button's way during a tutorial: the league's tutorial battles go back to the battle search.
GAME_ZONE_TYPE GameResultPopup::_TutorialLobby()
{
    return LeadsToNextBattle(TutorialManager::Instance()->PlayingTutorialID()) ? GAME_ZONE_TYPE::PVPBattleReady
                                                                               : GAME_ZONE_TYPE::Lobby;
}

GAME_ZONE_TYPE GameResultPopup::OkZone(BattleType type, TutorialID playing, bool sponsorEnterable)
{
    // The order matters: friendly and sponsor battles are settled before the tutorial is looked
    // at. A sponsor battle during BATTLE_03 still leads to SponsorBattleReady or BattleList,
    // whereas a story battle during BATTLE_03 leads to PVPBattleReady.
    if (type == BattleType::PVP_FriendlyBattle)
        return GAME_ZONE_TYPE::Family;
    if (type == BattleType::PVE_Sponsor)
        return sponsorEnterable ? GAME_ZONE_TYPE::SponsorBattleReady : GAME_ZONE_TYPE::BattleList;
    if (LeadsToNextBattle(playing))
        return GAME_ZONE_TYPE::PVPBattleReady;
    return GAME_ZONE_TYPE::Lobby;
}

void GameResultPopup::OnOK()
{
    _Quit(OkZone(_mode, TutorialManager::Instance()->PlayingTutorialID(), SponsorEnterable()));
}

void GameResultPopup::OnPlayAgain()
{
    // The screen entered next closes the loading page itself.
    zqSceneManager::Instance()->SetAutoCloseLoadingPage(false);
    switch (_mode) {
    case BattleType::PVE_TableBattle:
        // Undoes the setting made above the switch before the lobby scenes load. This case loads
        // them through CEO and closes the popup itself, without going through _Quit and the
        // battle's scene manager.
        zqSceneManager::Instance()->SetAutoCloseLoadingPage(true);
        CEO::Instance()->LoadAgitScenes(GAME_ZONE_TYPE::Lobby);
        Close();
        return;
    // Retrying a sponsor battle shares OK's destination: the sponsor's ready screen while it is
    // enterable, otherwise the battle list.
    case BattleType::PVE_Sponsor: OnOK(); return;
    case BattleType::PVE_Story: _Quit(GAME_ZONE_TYPE::Story); return;
    default: _Quit(GAME_ZONE_TYPE::PVPBattleReady); return;
    }
}

void GameResultPopup::_Quit(GAME_ZONE_TYPE zone)
{
    Close();
    _ExitGame(zone);
}

void GameResultPopup::_ExitGame(GAME_ZONE_TYPE zone)
{
    if (const auto manager = GameManager::Instance()->battleSceneManagerHolder->GetManager())
        manager->ExitGameToLobby(zone);
}

Routine GameResultPopup::_ReturnWithoutResult()
{
    co_await engine::Seconds(kNoResultSeconds);
    _Quit(GAME_ZONE_TYPE::Lobby);
}
