/*
 * Picks and shows the count-down that matches the local player's first shooter. OnCreate hides the
 * listed templates, OnLoaded_Battle makes a hidden copy of the matching one, and StartCountDown
 * shows that copy, so loading has to come first.
 */
#include "battle/hud/count_down/battle_count_down.h"

#include "battle/roster/battle_player_manager.h"
#include "battle/roster/player.h"

ENGINE_REGISTER(BattleCountDown)

void BattleCountDown::OnCreate()
{
    for (const auto& element : skeletalList)
        if (element.skeletalObject)
            element.skeletalObject->SetActive(false);
}

void BattleCountDown::OnLoaded_Battle()
{
    const auto player = BattlePlayerManager::Instance()->GetUserPlayer();
    if (!player || !player->playerInfo || player->playerInfo->shooters.empty())
        return;
    const auto& shooter = player->playerInfo->shooters.front();
    const std::string name = shooter && shooter->shooterBaseInfo ? shooter->shooterBaseInfo->name : std::string{};
    for (const auto& element : skeletalList) {
        if (element.characterName != name || !element.skeletalObject)
            continue;
        // A copy under this object is shown, which leaves the template itself hidden and
        // unchanged.
        const auto copy = engine::Instantiate(element.skeletalObject, Ref<SceneObject>{GetObject()});
        copy->SetActive(false);
        _loadedCountDown = copy;
    }
}

Routine BattleCountDown::StartCountDown(Ref<ZANTO::Player> /*player*/)
{
    if (!_loadedCountDown)
        co_return;
    _loadedCountDown->SetActive(true);
    // The wait only holds up whoever awaits the routine; the copy is still active when it ends.
    co_await engine::Seconds(timePerStep);
}
