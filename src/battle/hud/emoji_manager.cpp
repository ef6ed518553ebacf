/*
 * Sets up the emotes when a battle has loaded and shows or hides them with the HUD. One sorted
 * list of rows feeds both the local bubble and the button, so an index picked on the button names
 * the same emote in the bubble. The enemy gets a bubble but no button.
 */
#include "battle/hud/emoji_manager.h"

#include "battle/flow/game_manager.h"
#include "battle/hud/emotes/emoji.h"
#include "battle/hud/in_game_ui.h"
#include "battle/roster/battle_player_manager.h"
#include "battle/roster/player.h"
#include "core/option.h"
#include "data/master/rows/characters.h"
#include "data/master/tables/csv_manager.h"
#include "data/master/tables/service_tables.h"

ENGINE_REGISTER(EmojiManager)

Ref<EmojiManager> EmojiManager::Current()
{
    const auto hud = GameManager::Instance()->inGameUI();
    return hud ? Ref<EmojiManager>{hud->emojiManager} : nullptr;
}

std::vector<Shared<MasterData::MasterEmoji>> EmojiManager::GetEmojiList(uint32_t characterID)
{
    std::vector<Shared<MasterData::MasterEmoji>> rows;
    for (const auto& row : CSVManager::Instance()->emojiTable->GetEmojiList(characterID))
        rows.push_back(row);
    // Sorting by ID makes the index independent of the table's order: IDs 30, 10, 20 become
    // indexes 2, 0, 1.
    std::ranges::sort(rows, {}, [](const auto& row) { return row->ID; });
    return rows;
}

std::vector<Shared<MasterData::MasterEmoji>> EmojiManager::GetEmojiList(const Ref<ZANTO::Player>& player)
{
    // A player whose data or first shooter is missing gets an empty list, which leaves the bubble
    // without emotes.
    if (!player || !player->playerInfo || player->playerInfo->shooters.empty())
        return {};
    const auto& shooter = player->playerInfo->shooters.front();
    return shooter && shooter->shooterBaseInfo ? GetEmojiList(shooter->shooterBaseInfo->characterID)
                                               : std::vector<Shared<MasterData::MasterEmoji>>{};
}

void EmojiManager::OnLoaded_Battle()
{
    emojiButton->ShowUI(false);
    // isPVEMode has to be set before this call; in PvE neither bubbles nor button are filled.
    if (isPVEMode)
        return;
    if (const auto player = BattlePlayerManager::Instance()->GetUserPlayer()) {
        const auto rows = GetEmojiList(player);
        userEmoji->Init(player, rows);
        emojiButton->SetUserPlayer(player, rows);
    }
    if (const auto enemy = BattlePlayerManager::Instance()->GetFirstEnemyPlayer())
        enemyEmoji->Init(enemy, GetEmojiList(enemy));
}

void EmojiManager::ShowUI(bool show)
{
    // The option is read on each call, so a change to it reaches the button at the next ShowUI.
    emojiButton->ShowUI(show && !isPVEMode && Option::Instance()->enableEmoticon);
    for (const Ref<Emoji>& bubble : {userEmoji, enemyEmoji}) {
        if (bubble)
            bubble->Show(show);
    }
}
