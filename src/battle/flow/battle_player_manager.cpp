/*
 * Keeps the battle's players and passes the battle's steps on to them. Players come from
 * BattlePlayerLoader, are filed in BattlePlayers under their player id, and are then reached by
 * the steps and searches. InGamePlayers is a second list, for those in play. The record's id and
 * team number must be set before registration, which reads both. The local player and the first
 * enemy are remembered once found, so they have to be dropped together with the lists.
 */
#include "battle/flow/battle_player_manager.h"

#include "battle/flow/battle_player_info_holder.h"
#include "battle/flow/battle_player_loader.h"
#include "battle/flow/game_manager.h"
#include "battle/flow/player.h"
#include "battle/flow/player_state.h"

ENGINE_REGISTER(BattlePlayerManager)

using ZANTO::Player;

namespace {

// Follows both pointers without a test, so a player needs its info and player data before it
// reaches the searches below.
const cPlayerData& Data(const Player& player)
{
    return *player.playerInfo->playerData;
}

} // namespace

int32_t BattlePlayerManager::_LocalPlayerId()
{
    return BattlePlayerInfoHolder::Instance()->LocalPlayerId();
}

int32_t BattlePlayerManager::_LocalTeam()
{
    return BattlePlayerInfoHolder::Instance()->LocalTeamId();
}

// The battle's steps.

void BattlePlayerManager::RunFunction(const PlayerAction& function, bool runActivatedObj)
{
    const auto players = BattlePlayers; // a step may register more
    // A player that an earlier call removes from the list still gets its turn, because the copy
    // holds its entry.
    for (const auto& [id, player] : players)
        if (player && (!runActivatedObj || player->IsActive()))
            function(*player);
}

void BattlePlayerManager::RunFunctionTeam(BATTLE_TEAM team, const PlayerAction& function)
{
    // Unlike the battle's steps, this does not ask whether a player is active.
    for (const PlayerRef& player : GetPlayers(team, false))
        function(*player);
}

void BattlePlayerManager::RunFunctionInGamePlayers(const PlayerAction& function)
{
    // The copy lets the function add or remove players in play without disturbing the loop.
    const auto players = InGamePlayers;
    for (const auto& [id, player] : players)
        if (player)
            function(*player);
}

void BattlePlayerManager::OnReady()
{
    RunFunction([](Player& player) { player.OnReady(); }, true);
}

void BattlePlayerManager::OnStart()
{
    RunFunction([](Player& player) { player.OnStart(); }, true);
}

void BattlePlayerManager::OnStartBattle()
{
    RunFunction([](Player& player) { player.OnStartBattle(); }, true);
}

void BattlePlayerManager::OnEndBattle()
{
    // TODO(unbuilt): Disable every unit of battleUnits first.
    RunFunction([](Player& player) { player.OnEndBattle(); }, true);
}

void BattlePlayerManager::OnQuitBattle()
{
    // Players are switched off first, because clearing the container forgets the list through
    // which they are reached.
    for (const auto& [id, player] : BattlePlayers)
        if (player)
            player->SetActive(false);
    ClearBattleContainer();
    // TODO(unbuilt): the camera manager's ClearData.
}

void BattlePlayerManager::ClearBattleContainer()
{
    // GetMyPlayer and GetFirstEnemyPlayer return these without looking at the lists, so keeping
    // them would hand a player of the finished battle to the next one.
    myUser = nullptr;
    tempEnemy = nullptr;
    BattlePlayers.clear();
    battleUnits.clear();
    InGamePlayers.clear();
    InGameUnits.clear();
    BattlePlayerLoader::Instance()->Reset();
}

void BattlePlayerManager::PreparePlayersFromLoader()
{
    for (const PlayerRef& player : BattlePlayerLoader::Instance()->GetImmediatlyPlayer()) {
        // A player whose state has moved on from DISABLE is passed over, so it is not initialised
        // again. One that has no state yet counts as waiting.
        if (!player || (player->state && player->state->GetState() != STATE_PAYER::DISABLE))
            continue;
        player->SetActive(true);
        player->OnInitBattle();
    }
}

void BattlePlayerManager::PrepareActivatedPlayers()
{
    RunFunction([](Player& player) { player.OnInitBattle(); }, true);
}

void BattlePlayerManager::PreparePlayers()
{
    // Includes inactive players, which PrepareActivatedPlayers leaves out.
    RunFunction([](Player& player) { player.OnInitBattle(); }, false);
}

// Registration.

bool BattlePlayerManager::_Register(const PlayerRef& player)
{
    // The first player to claim an id keeps it, and a refused one leaves the team list untouched.
    // Each team is noted once: players of teams 1, 2 and 1 leave 1 and 2 there.
    const int32_t id = Data(*player).player_id;
    if (BattlePlayers.Add(id, player)) {
        const int32_t team = Data(*player).teamNum;
        if (std::ranges::find(teamNum, team) == teamNum.end())
            teamNum.push_back(team);
        return true;
    }
    Debug::LogError(Format("Player {0} is registered already; the first keeps the id.", id));
    return false;
}

BattlePlayerManager::PlayerRef BattlePlayerManager::AwakePlayer(const SpawnInfoId& infoId,
                                                                const ZantoPacket::UnitIDInfo& unitId)
{
    const PlayerRef player = BattlePlayerLoader::Instance()->_EraseAtPool(infoId);
    // Null means that the loader had no such player. One that is already past DISABLE is returned
    // as it stands, with neither new ids nor a new registration.
    if (!player || (player->state && player->state->GetState() != STATE_PAYER::DISABLE))
        return player;
    // TODO(unbuilt): BattleDataConvertor::MappingPlayer(player, unitId).
    player->playerInfo->playerData->player_id = unitId.player_id;
    player->playerInfo->playerData->teamNum = unitId.team_id;
    // The ids have to be written before this, since registration reads them. A refused player is
    // returned too, but neither activated nor initialised, so a result that is not null does not
    // prove success.
    if (!_Register(player))
        return player;
    player->SetActive(true);
    player->InitForBattle();
    return player;
}

void BattlePlayerManager::AddInGamePlayer(const PlayerRef& player)
{
    // A player that is already in play is left alone, so its units are not entered again.
    if (!InGamePlayers.Add(Data(*player).player_id, player))
        return;
    for (const Ref<Unit>& unit : player->unitList)
        AddInGameUnit(unit);
}

void BattlePlayerManager::RemoveInGamePlayer(const PlayerRef& player)
{
    if (!InGamePlayers.Remove(Data(*player).player_id))
        return;
    for (const Ref<Unit>& unit : player->unitList)
        RemoveInGameUnit(unit);
}

void BattlePlayerManager::AddInGameUnit(const Ref<Unit>& /*unit*/)
{
    // TODO(unbuilt): units with an AI enter play and become each other's targets across teams.
}

void BattlePlayerManager::RemoveInGameUnit(const Ref<Unit>& /*unit*/)
{
    // TODO(unbuilt): the mirror of AddInGameUnit.
}

// Players.

BattlePlayerManager::PlayerRef BattlePlayerManager::GetPlayer(int32_t playerId)
{
    // A missing id is logged as an error, so this suits ids that are expected to exist.
    if (const PlayerRef* player = BattlePlayers.Find(playerId))
        return *player;
    Debug::LogError("Cant find Player!");
    return nullptr;
}

BattlePlayerManager::PlayerRef BattlePlayerManager::GetMyPlayer()
{
    // The search runs on each call until the local player is registered; after that the remembered
    // player is returned.
    if (myUser)
        return myUser;
    const int32_t mine = _LocalPlayerId();
    for (const auto& [id, player] : BattlePlayers)
        if (player && id == mine)
            return myUser = player;
    return nullptr;
}

BattlePlayerManager::PlayerRef BattlePlayerManager::GetUserPlayer() const
{
    // Goes by the record's localUser flag, where GetMyPlayer compares ids, and remembers nothing.
    for (const auto& [id, player] : BattlePlayers)
        if (player && Data(*player).localUser)
            return player;
    return nullptr;
}

BattlePlayerManager::PlayerRef BattlePlayerManager::GetAnyEnemyPlayer(bool inPlayPlayer) const
{
    for (const auto& [id, player] : _Players(inPlayPlayer))
        if (player && Data(*player).team == BATTLE_TEAM::ENEMY)
            return player;
    return nullptr;
}

BattlePlayerManager::PlayerRef BattlePlayerManager::GetFirstEnemyPlayer()
{
    // The answer stays the same until ClearBattleContainer, even when more enemies are registered.
    if (!tempEnemy)
        tempEnemy = GetAnyEnemyPlayer(false);
    return tempEnemy;
}

BattlePlayerManager::PlayerRef BattlePlayerManager::GetAnyPlayer(int32_t teamNum, bool inPlayPlayer,
                                                                 int32_t exceptPlayerId) const
{
    // Passing a player's own team and id finds a teammate.
    for (const auto& [id, player] : _Players(inPlayPlayer))
        if (player && Data(*player).teamNum == teamNum && id != exceptPlayerId)
            return player;
    return nullptr;
}

BattlePlayerManager::PlayerRef BattlePlayerManager::GetAnyPlayer(BATTLE_TEAM team, bool inPlayPlayer,
                                                                 int32_t exceptPlayerId) const
{
    // The same search by side, which is relative to the local team, and not by team number.
    for (const auto& [id, player] : _Players(inPlayPlayer))
        if (player && Data(*player).team == team && id != exceptPlayerId)
            return player;
    return nullptr;
}

std::vector<BattlePlayerManager::PlayerRef> BattlePlayerManager::GetPlayers(int32_t teamNum, bool inPlayPlayer) const
{
    return GetIngamePlayer(inPlayPlayer, [teamNum](const Player& p) { return Data(p).teamNum == teamNum; });
}

std::vector<BattlePlayerManager::PlayerRef> BattlePlayerManager::GetPlayers(BATTLE_TEAM myTeam,
                                                                            bool inPlayPlayer) const
{
    return GetIngamePlayer(inPlayPlayer, [myTeam](const Player& p) { return Data(p).team == myTeam; });
}

std::vector<BattlePlayerManager::PlayerRef> BattlePlayerManager::GetOtherPlayers(int32_t teamNum,
                                                                                 bool inPlayPlayer) const
{
    // With teams 1, 2 and 3, asking for 2 gives the players of 1 and 3.
    return GetIngamePlayer(inPlayPlayer, [teamNum](const Player& p) { return Data(p).teamNum != teamNum; });
}

std::vector<BattlePlayerManager::PlayerRef> BattlePlayerManager::GetOtherTeamPlayers(BATTLE_TEAM myTeam,
                                                                                     bool inPlayPlayer) const
{
    return GetIngamePlayer(inPlayPlayer, [myTeam](const Player& p) { return Data(p).team != myTeam; });
}

std::vector<BattlePlayerManager::PlayerRef>
BattlePlayerManager::GetIngamePlayer(const compareFn<ZANTO::Player>& compareFunction) const
{
    return GetIngamePlayer(true, compareFunction);
}

std::vector<BattlePlayerManager::PlayerRef>
BattlePlayerManager::GetIngamePlayer(bool inPlayPlayer, const compareFn<ZANTO::Player>& compareFunction) const
{
    std::vector<PlayerRef> found;
    // The list searches above all end here. Empty entries are skipped first, so the comparison can
    // take its player by reference.
    for (const auto& [id, player] : _Players(inPlayPlayer))
        if (player && compareFunction(*player))
            found.push_back(player);
    return found;
}

// Follows the container's order and does not wrap round. With A, B and C, the next after B is C
// and the previous is A; there is none after C or before A, and a player that is not registered
// gives null.
BattlePlayerManager::PlayerRef BattlePlayerManager::GetNextPlayer(const PlayerRef& player, bool getPrev) const
{
    PlayerRef previous;
    bool takeNext = false;
    for (const auto& [id, entry] : BattlePlayers) {
        if (takeNext)
            return entry;
        if (entry == player) {
            if (getPrev)
                return previous;
            takeNext = true;
        }
        previous = entry;
    }
    return nullptr;
}

int32_t BattlePlayerManager::GetHighestUserId() const
{
    // Starting at 0 gives 0 for an empty list, and also when every id is negative.
    int32_t highest = 0;
    for (const auto& [id, player] : BattlePlayers)
        highest = std::max(highest, id);
    return highest;
}

// Teams.

int32_t BattlePlayerManager::GetTeamNum(bool userPlayer) const
{
    const int32_t mine = _LocalTeam();
    if (userPlayer)
        return mine;
    // With more than two teams, the first foreign one in the list is given. The result is 0 when
    // there is none.
    for (const auto& [id, player] : BattlePlayers)
        if (player && Data(*player).teamNum != mine)
            return Data(*player).teamNum;
    return 0;
}

BATTLE_TEAM BattlePlayerManager::GetOtherTeam(BATTLE_TEAM team)
{
    // Every value other than ENEMY gives ENEMY.
    return team == BATTLE_TEAM::ENEMY ? BATTLE_TEAM::FRIENDLY : BATTLE_TEAM::ENEMY;
}

std::string BattlePlayerManager::GetTeamLayerName(int32_t teamNum) const
{
    return teamNum == _LocalTeam() ? "Friendly" : "Enemy";
}

std::string BattlePlayerManager::GetOtherTeamLayerName(int32_t teamNum)
{
    const PlayerRef me = GetMyPlayer();
    return me && teamNum == Data(*me).teamNum ? "Enemy" : "Friendly";
}

// The network.

bool BattlePlayerManager::NeedSendNet(const PlayerRef& player)
{
    if (!player)
        return false;
    const cPlayerData& data = Data(*player);
    // A user's player sends only where it is the local one, and an AI's player only where hostAI
    // is set. The flag and the type have to agree, so localUser alone is not enough for an AI.
    return (data.localUser && data.userType == BATTLE_USER_TYPE::USER) ||
           (data.hostAI && data.userType == BATTLE_USER_TYPE::AI);
}

bool BattlePlayerManager::NeedSendNet(int32_t playerId)
{
    // An unknown id is logged by GetPlayer and then answered with false.
    return NeedSendNet(GetPlayer(playerId));
}
