/*
 * Plays emotes in a player's bubble and runs the button list that picks them. EmojiButton builds
 * one cell per row; a pressed cell hands its index to the local player and then sends the same
 * index to the battle server. Emoji keeps its loaded copies in the same row order and shows one at
 * a time, with a timed routine hiding it again. After use, the button closes its list and disables
 * its cells for a while.
 */
#include "battle/hud/emotes/emoji.h"

#include "battle/hud/gauges/player_ui_controller.h"
#include "battle/relay/battle_player_send_packet_handler.h"
#include "battle/roster/player.h"
#include "core/option.h"
#include "data/assets/resource_manager.h"
#include "data/master/rows/characters.h"
#include "engine/graph/state_graph.h"
#include "engine/ui/button.h"
#include "engine/ui/sprite.h"
#include "net/battle/battle_server_client.h"

ENGINE_REGISTER(Emoji, PlayEmoji)
ENGINE_REGISTER(EmojiButtonCell, OnShowEmoji)
ENGINE_REGISTER(EmojiButton, ToggleEmojiButtons, DisableEmojiButtons)

namespace {

// The button is fainter while its list is open.
constexpr float kListOpenAlpha = 0.3f;
constexpr float kListClosedAlpha = 0.7f;

} // namespace

// Makes one hidden copy per row under this object. Rows are appended, so an index matches its row
// only if the list was empty before the call.
void Emoji::Init(const Ref<ZANTO::Player>& player, const std::vector<Shared<MasterData::MasterEmoji>>& rows)
{
    if (player && player->UIController)
        player->UIController->emoji = this;
    for (const auto& row : rows) {
        const auto original = ResourceManager::Instance()->LoadAssetFromAssetBundle<SceneObject>(
            row->Prefab_AssetBundleName, row->Prefab, LoadedAssetType::InGameAsset);
        const auto copy = original ? engine::Instantiate(original, Ref<SceneObject>{GetObject()}) : nullptr;
        if (!copy) {
            // The slot stays, so that an index names the same emote on every client.
            ZantoDebug::Debug::LogError(Format("EMOJI - Can't load : {0}", row->Prefab));
            _emojiList.emplace_back();
            continue;
        }
        copy->SetActive(false);
        _emojiList.emplace_back(copy);
    }
}

// The argument is a position in the list, not the ID of a table row. With 4 rows, 0 to 3 are
// accepted.
void Emoji::PlayEmoji(int32_t emojiID)
{
    if (!Option::Instance()->enableEmoticon || _putAway)
        return;
    if (emojiID < 0 || emojiID >= static_cast<int32_t>(_emojiList.size())) {
        ZantoDebug::Debug::LogErrorFormat("EMOJI - Invalid ID : {0}", emojiID);
        return;
    }
    // The running timer has to stop first: if the same emote is played twice, the earlier timer
    // would otherwise hide it too soon.
    StopAllRoutines();
    // The emote still showing goes before the next one starts.
    if (_showing)
        _showing->SetActive(false);
    _showing = nullptr;
    // An empty slot shows nothing, though the previous emote has already been taken down.
    if (const auto& emote = _emojiList[emojiID])
        StartRoutine(_Show(emote));
}

void Emoji::Show(bool show)
{
    _putAway = !show;
    if (show)
        return;
    // Stopping the routine skips its own clean-up, so the emote is hidden and _showing cleared
    // here.
    StopAllRoutines();
    if (_showing)
        _showing->SetActive(false);
    _showing = nullptr;
}

Routine Emoji::_Show(Ref<SceneObject> emote)
{
    // Recorded before the wait, so that PlayEmoji and Show can take the emote down while it is
    // still running.
    _showing = emote;
    emote->SetActive(true);
    // The emote's graph may stand on the emote or on a part of it.
    if (const auto graph = emote->GetComponentInChildren<engine::StateGraph>())
        graph->SendEvent("PlaySound");
    co_await engine::Seconds(timeDuration);
    emote->SetActive(false);
    _showing = nullptr;
}

void EmojiButtonCell::UpdateCellData(const Any& data)
{
    // The cell keeps its own copy of the data, which OnShowEmoji reads when pressed; until then a
    // press does nothing.
    emojiData = data.Get<EmojiButtonCellData>();
    if (emojiData->emoji)
        texture->SetTexture(ResourceManager::Instance()->LoadAssetFromAssetBundle<engine::Texture>(
            emojiData->emoji->Icon_AssetBundleName, emojiData->emoji->Icon_Rtexture, LoadedAssetType::InGameAsset));
}

void EmojiButtonCell::OnShowEmoji()
{
    if (!emojiData || !emojiData->userPlayer)
        return;
    const auto& player = emojiData->userPlayer;
    // The local player gets the emote without waiting for the server. The relay also needs a send
    // handler and the player's data, and is skipped without them.
    player->Emoji(emojiData->emoji_idx);
    const auto sender = BattleServerClient::Instance()->sendPacketHandler;
    if (sender && player->playerInfo && player->playerInfo->playerData)
        sender->SendEmoji(player->playerInfo->playerData->player_id, emojiData->emoji_idx);
}

void EmojiButtonCell::SetEnable(bool value)
{
    button->SetIsEnabled(value);
}

void EmojiButton::SetUserPlayer(const Ref<ZANTO::Player>& player,
                                const std::vector<Shared<MasterData::MasterEmoji>>& rows)
{
    userPlayer = player;
    buttonGrid->ClearChilds();
    // Each cell carries its row's position, the index that Emoji::PlayEmoji expects, so the rows
    // must be the ones given to the bubble, in the same order.
    std::vector<EmojiButtonCellData> cells;
    for (size_t index = 0; index < rows.size(); ++index)
        cells.emplace_back(static_cast<int32_t>(index), player, rows[index]);
    buttonGrid->AddCells(cells);
    buttonGrid->ResetPosition();
    // Rebuilt from the grid after AddCells, since the cells it held belonged to the list just
    // cleared.
    _emojiButtonCellList.clear();
    for (const auto& cell : buttonGrid->cellList)
        if (const Ref<EmojiButtonCell> emote = dynamic_cast<EmojiButtonCell*>(cell.Get()))
            _emojiButtonCellList.push_back(emote);
    buttonGrid->SetActive(false);
}

void EmojiButton::ShowUI(bool show)
{
    SetActive(show);
    spriteEmojiButton->SetActive(show);
}

void EmojiButton::ToggleEmojiButtons()
{
    // The grid is flipped first and then asked for its state, so the alpha follows the new state:
    // 0.3 when opened, 0.7 when closed.
    buttonGrid->SetActive(!buttonGrid->IsActiveSelf());
    spriteEmojiButton->SetAlpha(buttonGrid->IsActiveSelf() ? kListOpenAlpha : kListClosedAlpha);
}

void EmojiButton::DisableEmojiButtons()
{
    buttonGrid->SetActive(false);
    spriteEmojiButton->SetAlpha(kListClosedAlpha);
    StartRoutine(_CoolDown());
}

void EmojiButton::_EnableAll(bool enable)
{
    for (const auto& cell : _emojiButtonCellList)
        if (cell)
            cell->SetEnable(enable);
}

// Only the cells are disabled. ToggleEmojiButtons still opens the list during the wait, but its
// cells stay disabled until timeButtonCool seconds have passed.
Routine EmojiButton::_CoolDown()
{
    _EnableAll(false);
    co_await engine::Seconds(timeButtonCool);
    _EnableAll(true);
}
