/*
 * Gives the track code one narrow access to players, their records and the open track manager.
 * Most queries pass straight through to the battle's own classes and keep no state; the manager
 * slot is the one thing stored here. A player whose record hasn't arrived yet is answered with 0
 * or an empty value.
 */
#include "battle/ai/track/track_battle.h"

#include "battle/ai/track/car_path_manager.h"
#include "battle/ai/track/tracker.h"
#include "battle/developer/battle_test_option_manager.h"
#include "battle/roster/battle_player_manager.h"
#include "battle/roster/player.h"
#include "battle/roster/player_state.h"
#include "battle/units/cars/zanto_car.h"

namespace track {

namespace {

// Empty until SetOpenManager fills it, so users of OpenManager must check the result.
Global<Ref<CarPathManager>> openManager;

} // namespace

Ref<CarPathManager> OpenManager()
{
    return *openManager;
}

void SetOpenManager(const Ref<CarPathManager>& manager)
{
    *openManager = manager;
}

float TrackSpeed()
{
    return BattleTestOptionManager::Instance()->trackSpeed();
}

int32_t PlayerId(const ZANTO::Player& player)
{
    const cPlayerData* data = ZANTO::RecordOf(player);
    return data ? data->player_id : 0;
}

bool IsControlled(const ZANTO::Player& player)
{
    return ZANTO::IsControlled(player);
}

bool IsLocalUser(const ZANTO::Player& player)
{
    return ZANTO::IsLocalUser(player);
}

std::optional<int32_t> TeamNum(const ZANTO::Player& player)
{
    const cPlayerData* data = ZANTO::RecordOf(player);
    return data ? std::optional{data->teamNum} : std::nullopt;
}

bool IsBackPos(const ZANTO::Player& player)
{
    return player.isBackPos;
}

void SetBackRunner(ZANTO::Player& player, bool back)
{
    player.SetBackRunner(back);
}

Ref<ZANTO::Player> MyPlayer()
{
    return BattlePlayerManager::Instance()->GetUserPlayer();
}

Ref<ZANTO::Player> FirstOtherTeamPlayer(const ZANTO::Player& player)
{
    const std::optional<int32_t> team = TeamNum(player);
    // Teams are compared as optionals: a player without a record differs from one with a team and
    // can be returned, while two without records count as the same team.
    for (const auto& [id, other] : BattlePlayerManager::Instance()->GetPlayerAll())
        if (other && TeamNum(*other) != team)
            return other;
    return nullptr;
}

bool IsWaving(const ZANTO::Player& player)
{
    return player.state && player.state->GetState() == STATE_PAYER::WAVE;
}

Ref<Tracker> TrackerOf(const ZANTO::Player& player)
{
    return player.GetObject().GetComponent<Tracker>();
}

Ref<ZantoCar> CarOf(const ZANTO::Player& player)
{
    const Ref<Unit> car = player.GetCar();
    // A unit of another kind than ZantoCar fails the cast and reads as no car.
    return car ? dynamic_cast<ZantoCar*>(car.Get()) : nullptr;
}

} // namespace track
