/*
 * Keeps a battle's players and units in maps by id, one pair of maps for what is registered and
 * another for what is in play. Players arrive from the loader's pool through AwakePlayer or are
 * built from a record by CreatePlayer, and both ways go through _Register. AddInGamePlayer then
 * brings a player into play with its units, whose AI sensors are told of each other. The battle's
 * steps, the team and unit lookups, the status effects and the choice of AI all read these shared
 * maps. ClearBattleContainer drops them together with the cached players.
 */
#include "battle/roster/battle_player_manager.h"

#include "battle/ai/track/car_path_manager.h"
#include "battle/ai/unit_ai.h"
#include "data/battle/ai_info.h"
#include "net/web/local_user_data.h"

#include "battle/camera/in_game_camera_manager.h"
#include "battle/flow/battle_data_convertor.h"
#include "battle/flow/battle_folders.h"
#include "battle/flow/game_manager.h"
#include "battle/guns/battle_gun_manager.h"
#include "battle/guns/gun_base.h"
#include "battle/relay/battle_player_send_packet_handler.h"
#include "battle/roster/battle_player_controller.h"
#include "battle/roster/battle_player_info_holder.h"
#include "battle/roster/battle_player_loader.h"
#include "battle/roster/player.h"
#include "battle/roster/player_state.h"
#include "battle/skills/zq_skill_base.h"
#include "battle/skills/zq_skill_manager.h"
#include "battle/status_effects/status_effect_holder.h"
#include "battle/units/cars/car_body_effects.h"
#include "battle/units/cars/zanto_car.h"
#include "battle/units/shooters/shooter_base.h"
#include "battle/units/unit.h"
#include "battle/units/zanto_animators.h"
#include "data/assets/resource_manager.h"
#include "data/battle/status_effect_info.h"
#include "data/battle/unit_info.h"
#include "data/master/rows/skills.h"
#include "data/master/tables/csv_manager.h"
#include "data/master/tables/skill_tables.h"
#include "engine/base/text.h"
#include "net/battle/battle_server_client.h"

ENGINE_REGISTER(BattlePlayerManager)

using ZANTO::Player;

namespace {

// Used when a unit enters play: a prop that is already there is neither told of the newcomer nor
// offered to it as a target.
bool IsProp(const Unit& unit)
{
    const BATTLE_OBJECT_TYPE type = unit.GetBattleObjectType();
    return type == BATTLE_OBJECT_TYPE::UNITPROP || type == BATTLE_OBJECT_TYPE::PROPBOX;
}

// Empty when the unit has no player or the player has no record. Two empty results compare equal,
// so two units without a team count as being on the same side, while an empty result differs from
// every real team number.
std::optional<int32_t> TeamNumOf(const Unit& unit)
{
    const Ref<Player>& player = unit.player();
    if (!player || !player->playerInfo || !player->playerInfo->playerData)
        return std::nullopt;
    return player->playerInfo->playerData->teamNum;
}

// Expects both playerInfo and playerData to be set and checks neither. Code that may meet a player
// without a record tests the pointers first, as TeamNumOf and SetAI do.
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
    // Whether a player is active is asked at its own turn, not when the copy is made, so a step
    // that deactivates a later player keeps that player from being called when runActivatedObj is
    // set.
    for (const auto& [id, player] : players)
        if (player && (!runActivatedObj || player->IsActive()))
            function(*player);
}

void BattlePlayerManager::RunFunctionTeam(BATTLE_TEAM team, const PlayerAction& function)
{
    // GetPlayers returns a new list without nulls, so the function may change the registry while
    // this loop runs, and the dereference needs no test.
    for (const PlayerRef& player : GetPlayers(team, false))
        function(*player);
}

void BattlePlayerManager::RunFunctionInGamePlayers(const PlayerAction& function)
{
    // Walks a copy, so a step may take players out of play. One that is removed during the run
    // still gets its call.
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
    // Units are disabled first, from a copy of the map, and only then do the active players hear
    // that the battle has ended. Inactive players are not told.
    const auto units = battleUnits;
    for (const auto& [id, unit] : units)
        if (unit)
            unit->Disable();
    RunFunction([](Player& player) { player.OnEndBattle(); }, true);
}

void BattlePlayerManager::OnQuitBattle()
{
    // The players have to be switched off before the container is cleared, because afterwards no
    // entry here leads to them any more.
    for (const auto& [id, player] : BattlePlayers)
        if (player)
            player->SetActive(false);
    ClearBattleContainer();
    if (const auto cameras = GameManager::Instance()->cameraManager)
        cameras->ClearData();
}

// The two cached players must go along with the maps: GetMyPlayer and GetFirstEnemyPlayer answer
// from the cache first and would otherwise return a player of the previous battle.
void BattlePlayerManager::ClearBattleContainer()
{
    myUser = nullptr;
    tempEnemy = nullptr;
    BattlePlayers.clear();
    battleUnits.clear();
    InGamePlayers.clear();
    InGameUnits.clear();
    _statusEffectInfos.clear();
    BattlePlayerLoader::Instance()->Reset();
}

void BattlePlayerManager::PreparePlayersFromLoader()
{
    for (const PlayerRef& player : BattlePlayerLoader::Instance()->GetImmediatlyPlayer()) {
        // A player without a state counts as not yet started. One whose state has left DISABLE is
        // passed over, so it is not initialised a second time. The players stay in the loader's
        // pool and are not registered here.
        if (!player || (player->state && player->state->GetState() != STATE_PAYER::DISABLE))
            continue;
        player->SetActive(true);
        player->OnInitBattle();
    }
}

// Initialises registered players that are active already; PreparePlayers does the same for
// inactive ones too.
void BattlePlayerManager::PrepareActivatedPlayers()
{
    RunFunction([](Player& player) { player.OnInitBattle(); }, true);
}

void BattlePlayerManager::PreparePlayers()
{
    RunFunction([](Player& player) { player.OnInitBattle(); }, false);
}

// Registration.

bool BattlePlayerManager::_Register(const PlayerRef& player)
{
    const int32_t id = Data(*player).player_id;
    // The record must hold its final player_id by now, since that id becomes the key. An id that
    // is taken leaves the existing entry untouched and makes the call return false.
    if (BattlePlayers.Add(id, player)) {
        const int32_t team = Data(*player).teamNum;
        // The list holds each team number once, in the order of first registration: players of
        // teams 2, 1 and 2 leave 2, 1.
        if (std::ranges::find(teamNum, team) == teamNum.end())
            teamNum.push_back(team);
        return true;
    }
    Debug::LogError(Format("Player {0} is registered already; the first keeps the id.", id));
    return false;
}

// Takes the player out of the pool, so the same one is not handed out twice. The returned player
// is not proof of success: it also comes back when its state shows that it has started already or
// when its id is taken, and in both cases it is neither activated nor initialised here. Null means
// that the pool had none for this key.
BattlePlayerManager::PlayerRef BattlePlayerManager::AwakePlayer(const SpawnInfoId& infoId,
                                                                const ZantoPacket::UnitIDInfo& unitId)
{
    const PlayerRef player = BattlePlayerLoader::Instance()->_EraseAtPool(infoId);
    if (!player || (player->state && player->state->GetState() != STATE_PAYER::DISABLE))
        return player;
    // The ids are mapped before registration because _Register files the player under the
    // player_id it carries at that moment.
    BattleDataConvertor::MappingPlayer(*player, unitId);
    if (!_Register(player))
        return player;
    player->SetActive(true);
    player->InitForBattle();
    return player;
}

void BattlePlayerManager::AddInGamePlayer(const PlayerRef& player)
{
    // A player that is in play already ends the call here, so its units are not offered a second
    // time.
    if (!InGamePlayers.Add(Data(*player).player_id, player))
        return;
    for (const Ref<Unit>& unit : player->unitList)
        AddInGameUnit(unit);
}

// Undoes AddInGamePlayer only: the player stays in BattlePlayers and its units stay in
// battleUnits, so lookups by id still find them.
void BattlePlayerManager::RemoveInGamePlayer(const PlayerRef& player)
{
    if (!InGamePlayers.Remove(Data(*player).player_id))
        return;
    for (const Ref<Unit>& unit : player->unitList)
        RemoveInGameUnit(unit);
}

// Makes a unit known by id without bringing it into play, so no sensor hears of it. A unit without
// a record has no id and is ignored.
void BattlePlayerManager::AddUnit(const Ref<Unit>& unit)
{
    if (unit && unit->unitBaseInfo)
        battleUnits.Add(unit->unitBaseInfo->nUnitId, unit);
}

void BattlePlayerManager::AddInGameUnit(const Ref<Unit>& unit)
{
    // A unit needs both an AI and a record to enter play. The test for its id keeps the sensors
    // from being given the same pair twice.
    if (!unit || !unit->AI || !unit->unitBaseInfo || InGameUnits.contains(unit->unitBaseInfo->nUnitId))
        return;
    // Pairs the newcomer with those already in play, in both directions. When A, B and C enter in
    // turn, B is paired with A, then C with A and B, so each pair is made once. Either side may
    // lack a sensor, and the other is still told.
    for (const auto& [id, other] : InGameUnits) {
        if (!other || !other->AI || IsProp(*other))
            continue;
        if (other->AI->sensor)
            other->AI->sensor->InsertTarget(unit, true);
        if (unit->AI->sensor)
            unit->AI->sensor->InsertTarget(other, true);
    }
    // Added only after the loop, so the unit does not meet itself as a target.
    InGameUnits.Add(unit->unitBaseInfo->nUnitId, unit);
    battleUnits.Add(unit->unitBaseInfo->nUnitId, unit);
}

void BattlePlayerManager::RemoveInGameUnit(const Ref<Unit>& unit)
{
    if (!unit || !unit->unitBaseInfo || !InGameUnits.contains(unit->unitBaseInfo->nUnitId))
        return;
    const std::optional<int32_t> team = TeamNumOf(*unit);
    // Targets are withdrawn only between units whose teams differ. If a unit of team 1 leaves, a
    // unit of team 2 and one without a team both drop it, while another unit of team 1 is skipped.
    for (const auto& [id, other] : InGameUnits) {
        if (!other || other == unit || !other->AI || !other->AI->sensor || TeamNumOf(*other) == team)
            continue;
        other->AI->sensor->RemoveTarget(unit);
        if (unit->AI && unit->AI->sensor)
            unit->AI->sensor->RemoveTarget(other);
    }
    // Only the set in play loses the unit; battleUnits keeps it, so a late message that names its
    // id can still be resolved.
    InGameUnits.Remove(unit->unitBaseInfo->nUnitId);
}

// Players.

BattlePlayerManager::PlayerRef BattlePlayerManager::GetPlayer(int32_t playerId)
{
    // An unknown id is logged as an error and gives null, so callers have to test the result.
    if (const PlayerRef* player = FindPlayer(playerId))
        return *player;
    Debug::LogError("Cant find Player!");
    return nullptr;
}

BattlePlayerManager::PlayerRef BattlePlayerManager::GetMyPlayer()
{
    // The cached player is returned without another look at the registry, and holds until
    // ClearBattleContainer. A failed search stores nothing, so calls made before the local player
    // is registered simply search again later.
    if (myUser)
        return myUser;
    const int32_t mine = _LocalPlayerId();
    for (const auto& [id, player] : BattlePlayers)
        if (player && id == mine)
            return myUser = player;
    return nullptr;
}

// Goes by the localUser flag of the record, whereas GetMyPlayer compares the id with the info
// holder's; nothing is cached.
BattlePlayerManager::PlayerRef BattlePlayerManager::GetUserPlayer() const
{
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

// Searches all registered players, in play or not, and keeps the first hit. The answer stays the
// same after that enemy leaves play, until ClearBattleContainer; a miss is tried again on the next
// call.
BattlePlayerManager::PlayerRef BattlePlayerManager::GetFirstEnemyPlayer()
{
    if (!tempEnemy)
        tempEnemy = GetAnyEnemyPlayer(false);
    return tempEnemy;
}

BattlePlayerManager::PlayerRef BattlePlayerManager::GetAnyPlayer(int32_t teamNum, bool inPlayPlayer,
                                                                 int32_t exceptPlayerId) const
{
    for (const auto& [id, player] : _Players(inPlayPlayer))
        if (player && Data(*player).teamNum == teamNum && id != exceptPlayerId)
            return player;
    return nullptr;
}

// Compares the record's BATTLE_TEAM side, where the overload above compares its team number.
BattlePlayerManager::PlayerRef BattlePlayerManager::GetAnyPlayer(BATTLE_TEAM team, bool inPlayPlayer,
                                                                 int32_t exceptPlayerId) const
{
    for (const auto& [id, player] : _Players(inPlayPlayer))
        if (player && Data(*player).team == team && id != exceptPlayerId)
            return player;
    return nullptr;
}

std::vector<BattlePlayerManager::PlayerRef> BattlePlayerManager::GetPlayers(int32_t teamNum, bool inPlayPlayer) const
{
    return GetIngamePlayer(inPlayPlayer, [teamNum](const Player& p) { return Data(p).teamNum == teamNum; });
}

// Uses the same filter as PlayerOfTeam, so with the same arguments the valid indexes there run
// from 0 to this count minus 1. Together they let a caller walk a team without building a list.
size_t BattlePlayerManager::CountPlayers(int32_t teamNum, bool inPlayPlayer, const PlayerRef& except) const
{
    size_t count = 0;
    for (const auto& [id, player] : _Players(inPlayPlayer))
        if (player && player != except && Data(*player).teamNum == teamNum)
            ++count;
    return count;
}

BattlePlayerManager::PlayerRef BattlePlayerManager::PlayerOfTeam(int32_t teamNum, bool inPlayPlayer,
                                                                 const PlayerRef& except, size_t index) const
{
    // The index is tested last, so it falls only for players that pass the other tests. With A of
    // team 1, B of team 2 and C of team 1, asking team 1 for index 1 lets A lower it to 0, skips B
    // and returns C.
    for (const auto& [id, player] : _Players(inPlayPlayer))
        if (player && player != except && Data(*player).teamNum == teamNum && index-- == 0)
            return player;
    return nullptr;
}

std::vector<BattlePlayerManager::PlayerRef> BattlePlayerManager::GetPlayers(BATTLE_TEAM myTeam, bool inPlayPlayer) const
{
    return GetIngamePlayer(inPlayPlayer, [myTeam](const Player& p) { return Data(p).team == myTeam; });
}

std::vector<BattlePlayerManager::PlayerRef> BattlePlayerManager::GetOtherPlayers(int32_t teamNum,
                                                                                 bool inPlayPlayer) const
{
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
    // The result is a separate list of references, so later changes to the registry do not disturb
    // a caller that is still walking it.
    std::vector<PlayerRef> found;
    for (const auto& [id, player] : _Players(inPlayPlayer))
        if (player && compareFunction(*player))
            found.push_back(player);
    return found;
}

BattlePlayerManager::PlayerRef BattlePlayerManager::GetNextPlayer(const PlayerRef& player, bool getPrev) const
{
    PlayerRef previous;
    bool takeNext = false;
    // Follows the order of the registry and does not wrap round. With players 1, 2 and 3, asking
    // from 2 gives 3, or 1 with getPrev; asking past either end gives null, as does a player that
    // is not registered.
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
    // Starting from 0 means that an empty registry gives 0 and that negative ids have no
    // influence.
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
    // The other team is that of the first registered player who is not on the local team. With
    // more than two teams the order of the registry decides, and without any opponent the result
    // is 0.
    for (const auto& [id, player] : BattlePlayers)
        if (player && Data(*player).teamNum != mine)
            return Data(*player).teamNum;
    return 0;
}

// Whatever is not ENEMY, FRIENDLY included, turns into ENEMY.
BATTLE_TEAM BattlePlayerManager::GetOtherTeam(BATTLE_TEAM team)
{
    return team == BATTLE_TEAM::ENEMY ? BATTLE_TEAM::FRIENDLY : BATTLE_TEAM::ENEMY;
}

std::string BattlePlayerManager::GetTeamLayerName(int32_t teamNum) const
{
    return teamNum == _LocalTeam() ? "Friendly" : "Enemy";
}

std::string BattlePlayerManager::GetOtherTeamLayerName(int32_t teamNum)
{
    // Takes the team from the local player's own record rather than from the info holder. Until
    // that player is registered the answer is "Friendly" for any team number. For a local player
    // of team 1, team 1 gives "Enemy" and team 2 gives "Friendly".
    const PlayerRef me = GetMyPlayer();
    return me && teamNum == Data(*me).teamNum ? "Enemy" : "Friendly";
}

// The network.

bool BattlePlayerManager::NeedSendNet(const PlayerRef& player)
{
    // The namespace is needed here: without it the name would find only this class's own overloads
    // and not the free function.
    return player && ZANTO::NeedSendNet(*player);
}

bool BattlePlayerManager::NeedSendNet(int32_t playerId)
{
    // An id that is not registered gives false, after GetPlayer has logged its error.
    return NeedSendNet(GetPlayer(playerId));
}

// Reads the side from the unit's point of view, and the unit must not be null. With local team 1
// and other team 2, a unit of team 1 gets 1 for FRIENDLY and 2 for ENEMY, while a unit of team 2
// gets 2 for FRIENDLY and 1 for ENEMY. A unit without an owner is treated like one of the other
// team.
int32_t BattlePlayerManager::GetTeamNum(const Ref<Unit>& unit, BATTLE_TEAM team) const
{
    const bool mine = unit->OwnerPlayer && Data(*unit->OwnerPlayer).teamNum == _LocalTeam();
    return GetTeamNum((team != BATTLE_TEAM::FRIENDLY) != mine);
}

// Units.

Ref<Unit> BattlePlayerManager::GetUnit(int32_t unitId) const
{
    if (const Ref<Unit>* unit = FindUnit(unitId))
        return *unit;
    Debug::Log("Cant find unit! - Unit GetUnit(int unitId)");
    return nullptr;
}

Ref<Unit> BattlePlayerManager::GetUnit(BATTLE_OBJECT_TYPE unitType) const
{
    for (const auto& [id, unit] : battleUnits)
        if (unit && unit->GetBattleObjectType() == unitType)
            return unit;
    return nullptr;
}

std::vector<Ref<Unit>> BattlePlayerManager::GetUnit(bool inPlayPlayer,
                                                    const std::vector<BATTLE_OBJECT_TYPE>& unitTypes) const
{
    std::vector<Ref<Unit>> found;
    // The result follows the order of the units, not that of the types. A type listed twice adds
    // its units twice, and an empty list of types finds nothing.
    for (const auto& [id, unit] : inPlayPlayer ? InGameUnits : battleUnits)
        if (unit)
            for (const BATTLE_OBJECT_TYPE type : unitTypes)
                if (unit->GetBattleObjectType() == type)
                    found.push_back(unit);
    return found;
}

Ref<Unit> BattlePlayerManager::GetUnit(int32_t playerId, ZANTO::CharType characterType)
{
    const PlayerRef player = GetPlayer(playerId);
    if (!player) {
        Debug::LogError("Cant find unit! - Unit GetUnit( int playerId, int characterType )");
        return nullptr;
    }
    return player->GetUnit(characterType);
}

// Looks only among this player's own units, so the id of another player's unit is not found
// through it.
Ref<Unit> BattlePlayerManager::GetUnitByUnitId(int32_t playerId, int32_t unitId)
{
    const PlayerRef player = GetPlayer(playerId);
    return player ? player->GetUnit(unitId) : nullptr;
}

std::vector<Ref<BattleObject>> BattlePlayerManager::GetBattleObject(bool inPlayPlayer, int32_t teamNum,
                                                                    BATTLE_OBJECT_TYPE unitType) const
{
    std::vector<Ref<BattleObject>> found;
    // Guns are not looked up as units of their own but reached through the shooters that hold
    // them. Asking for GUN gives the selected gun of each matching shooter; its other guns are
    // left out, and a shooter with none selected adds nothing.
    const bool guns = unitType == BATTLE_OBJECT_TYPE::GUN;
    for (const auto& [id, unit] : inPlayPlayer ? InGameUnits : battleUnits) {
        if (!unit || !unit->OwnerPlayer || Data(*unit->OwnerPlayer).teamNum != teamNum)
            continue;
        if (!guns) {
            if (unit->GetBattleObjectType() == unitType)
                found.push_back(unit);
        } else if (unit->GetBattleObjectType() == BATTLE_OBJECT_TYPE::SHOOTER) {
            const auto* shooter = dynamic_cast<const ShooterBase*>(unit.Get());
            if (shooter && shooter->gunManager && shooter->gunManager->selectedGunBase)
                found.push_back(shooter->gunManager->selectedGunBase);
        }
    }
    return found;
}

Ref<SceneObject> BattlePlayerManager::GetUnitPartTransform(int32_t unitID, UNIT_PART partType) const
{
    const Ref<Unit> unit = GetUnit(unitID);
    return unit ? GetUnitPartTransform(unit, partType) : nullptr;
}

Ref<SceneObject> BattlePlayerManager::GetUnitPartTransform(const Ref<Unit>& unit, UNIT_PART partType)
{
    // The same part can mean different things by type, so the type is settled first. The unit must
    // not be null, and a part that does not belong to its type gives null, as do units that are
    // neither people nor cars.
    const BATTLE_OBJECT_TYPE type = unit->GetBattleObjectType();
    if (type == BATTLE_OBJECT_TYPE::SHOOTER || type == BATTLE_OBJECT_TYPE::DRIVER) {
        const Ref<ShooterBase> shooter = unit.As<ShooterBase>();
        const Ref<ZantoBaseAnimator> animator = shooter ? shooter->zantoAnimator : nullptr;
        if (!animator)
            return nullptr;
        switch (partType) {
        case UNIT_PART::SHOOTER_HEADBONE: return animator->headBone;
        case UNIT_PART::SHOOTER_RIGHTUPPERARM: return animator->rightUpperArm;
        case UNIT_PART::SHOOTER_RIGHTFOREARM: return animator->rightForeArm;
        case UNIT_PART::SHOOTER_LEFTFOREARM: return animator->leftForeArm;
        case UNIT_PART::SHOOTER_SPINEBONE: return animator->spineBone;
        case UNIT_PART::SHOOTER_WEAPONBONE: return animator->weaponBone;
        case UNIT_PART::SHOOTER_WEAPONPARTBONE: return animator->weaponPartBone;
        case UNIT_PART::SHOOTER_WEAPONBONE_LEFT: return animator->weaponBone_left;
        case UNIT_PART::SHOOTER_WEAPONPARTBONE_LEFT: return animator->weaponPartBone_left;
        // A shooter or driver answers CAR_BODY with its root bone, so a caller can ask for the
        // body without knowing whether the target is a car.
        case UNIT_PART::CAR_BODY: return animator->rootBone;
        default: return nullptr;
        }
    }
    if (type == BATTLE_OBJECT_TYPE::CAR) {
        const Ref<ZantoCar> car = unit.As<ZantoCar>();
        if (!car)
            return nullptr;
        switch (partType) {
        case UNIT_PART::CAR_ENGINE:
            // The pinpoints are components, so their scene object is handed out, and a car without
            // one gives null.
            return car->pinpoint_front ? Ref<SceneObject>{car->pinpoint_front->GetObject()} : nullptr;
        case UNIT_PART::CAR_TRUNK:
            return car->pinpoint_back ? Ref<SceneObject>{car->pinpoint_back->GetObject()} : nullptr;
        case UNIT_PART::CAR_BODY: return car->body;
        default: return nullptr;
        }
    }
    return nullptr;
}

bool BattlePlayerManager::NeedSendNet(const Ref<Unit>& unit)
{
    return unit && NeedSendNet(unit->OwnerPlayer);
}

// Only sends the request. No player is built or awakened here, and without a packet handler
// nothing happens.
void BattlePlayerManager::Spawn(const SpawnInfoId& spawn_info, int32_t team_num)
{
    if (const Ref<BattlePlayerSendPacketHandler> send = BattleServerClient::Instance()->sendPacketHandler)
        send->SendSpawn(team_num, spawn_info.spawn_type, spawn_info.spawn_id);
}

void BattlePlayerManager::ResSpawn(const ZantoPacket::SpawnInfo& spawn_info)
{
    // The spawn is passed on as a wave target to the open battle scene; when no scene is open it
    // is dropped.
    if (const auto open = GameManager::Instance()->battleSceneManagerHolder->GetManager())
        open->battlePlayerController->GetPlayerWaveManager().AddWaveTarget(spawn_info, true);
}

// Sends the start of an effect to the server and does not start it on the holder here. The ids of
// player, unit and gun come from the object that owns the holder, so a holder without an owner
// cannot be reported.
void BattlePlayerManager::AddReqStatusEffect_Net(const Ref<zqStatusEffectHolder>& SEholder, uint32_t SEId)
{
    if (!SEholder || !SEholder->OwnerBattleObject)
        return;
    const BattleObjectIdSet ids = SEholder->OwnerBattleObject->GetIDs();
    if (const auto& send = BattleServerClient::Instance()->sendPacketHandler)
        send->SendStartStatusEffect(ids.player_id, ids.unit_id, ids.gun_id, static_cast<int32_t>(SEId));
}

namespace {

/// The unit's own holder, or that of its first gun of that id. None, logged, for a unit without one.
Ref<zqStatusEffectHolder> HolderOf(const Ref<Unit>& unit, int32_t subId, uint32_t SEId)
{
    // A subId of 0 means the unit itself. Any other value is looked for among a shooter's guns,
    // and when no gun with that id and a holder is found, the unit's own holder is used instead.
    if (subId != 0) {
        if (const Ref<ShooterBase> shooter = unit.As<ShooterBase>(); shooter && shooter->gunManager)
            for (const auto& [slot, gun] : shooter->gunManager->guns)
                if (gun && gun->gunInfo && static_cast<int32_t>(gun->gunInfo->ID) == subId && gun->SEHolder)
                    return gun->SEHolder;
    }
    if (!unit->SEHolder)
        // A car box or a driver has no holder; the server's word is dropped for it alone.
        Debug::Log(Format("Unit {0} has no status effects; {1} is not changed.", unit->GetIDs().unit_id, SEId));
    return unit->SEHolder;
}

} // namespace

void BattlePlayerManager::AddStatusEffect(int32_t unitId, int32_t subId, uint32_t SEId)
{
    const Ref<Unit> unit = GetUnit(unitId);
    if (!unit)
        return;
    const Ref<zqStatusEffectHolder> holder = HolderOf(unit, subId, SEId);
    if (!holder)
        return;
    // The description is shared through the cache, while the effect that starts is created by the
    // holder for each call.
    if (const Shared<cSatausEffectInfo> info = StatusEffectInfo(SEId))
        holder->StartSE(holder->CreateStatusEffect(info));
}

// Fills the cache with the effects of the registered players' skills and with the effects that
// follow from them, so that StatusEffectInfo need not convert them during the fight. It must run
// after the players and their skills are in place, since it sees only what is there.
void BattlePlayerManager::ReadyStatusEffectInfos()
{
    std::vector<uint32_t> followUps;
    const auto keep = [&](uint32_t id, const Shared<cSatausEffectInfo>& info) {
        // The first description kept for an id wins, and only a newly kept one queues its
        // followers. As the skills go first, a skill's own description takes precedence over the
        // table's.
        if (!info || !_statusEffectInfos.try_emplace(id, info).second)
            return;
        for (const int32_t next :
             {info->nextSEId01, info->nextSEId02, info->nextSEId03, info->nextSEId04, info->nextSEId05})
            if (next > 0)
                followUps.push_back(static_cast<uint32_t>(next));
    };
    for (const auto& [id, player] : BattlePlayers) {
        if (!player || !player->skillManager)
            continue;
        for (const auto& [key, skill] : player->skillManager->allSkills)
            if (skill && skill->skillData)
                for (const auto& [seId, info] : skill->skillData->statusEffectInfos)
                    keep(seId, info);
    }
    const auto& rows = *CSVManager::Instance()->skill_Status_EffectTable;
    // Works off the followers until none are left. Loops end by themselves: if 7 leads to 9 and 9
    // back to 7, then 9 is kept and queues 7, which is found in the cache and skipped.
    while (!followUps.empty()) {
        const uint32_t id = followUps.back();
        followUps.pop_back();
        if (_statusEffectInfos.contains(id))
            continue;
        if (const auto row = rows.GetInfo(id))
            keep(id, BattleDataConvertor::TocSatausEffectInfo(*row));
    }
}

Shared<cSatausEffectInfo> BattlePlayerManager::StatusEffectInfo(uint32_t SEId)
{
    if (const auto kept = _statusEffectInfos.find(SEId); kept != _statusEffectInfos.end())
        return kept->second;
    // Ids that were not prepared are converted on first use and then kept. Their followers are not
    // fetched along with them but wait until they are asked for.
    const auto row = CSVManager::Instance()->skill_Status_EffectTable->GetInfo(SEId);
    if (!row) {
        // A missing row is not remembered, so each further request for the id searches and logs
        // again.
        Debug::LogErrorFormat("Skill status Effect is NULL!! : {0}", SEId);
        return nullptr;
    }
    const Shared<cSatausEffectInfo> info = BattleDataConvertor::TocSatausEffectInfo(*row);
    if (info)
        _statusEffectInfos.emplace(SEId, info);
    return info;
}

void BattlePlayerManager::EndStatusEffect(int32_t unitId, int32_t subId, uint32_t SEId)
{
    const Ref<Unit> unit = GetUnit(unitId);
    if (!unit)
        return;
    // The subId must be the one the effect was started with, or the search ends at another holder.
    // The overload accepts the null that HolderOf may return.
    EndStatusEffect(HolderOf(unit, subId, SEId), SEId);
}

void BattlePlayerManager::EndStatusEffect(const Ref<zqStatusEffectHolder>& seHolder, uint32_t SEId)
{
    if (seHolder)
        seHolder->EndSE(SEId);
}

// AI.

void BattlePlayerManager::SetAllAI()
{
    // Goes through inactive players too, because the test that counts is the next one: a player
    // whose main shooter is missing or inactive gets no AI for any of its units.
    RunFunction(
        [this](Player& player) {
            const Ref<ShooterBase> main = player.GetMainShooter();
            if (main && main->GetObject().IsActive())
                player.RunFunctionAllUnit([this](Unit& unit) { SetAI(&unit); });
        },
        false);
}

void BattlePlayerManager::StartAllAI()
{
    // Reaches every registered player, without the test of the main shooter that SetAllAI makes.
    RunFunction([](Player& player) { player.EnableAllAI(true); }, false);
}

// Picks the AI from the kind of unit, the kind of user and whether this machine is the host.
// Computer shooters and drivers think on the host alone; elsewhere they get EMPTY_AI.
void BattlePlayerManager::SetAI(const Ref<Unit>& unit)
{
    using ZANTO::UNIT_AI_TYPE;
    const Ref<ZANTO::Player> player = unit ? unit->player() : nullptr;
    if (!player || !player->playerInfo || !player->playerInfo->playerData)
        return;
    const cPlayerData& data = *player->playerInfo->playerData;
    // A user type of NONE leaves the unit with whatever AI it has.
    if (data.userType == BATTLE_USER_TYPE::NONE)
        return;
    const bool computer = data.userType == BATTLE_USER_TYPE::AI;
    const bool host = LocalUserData::Instance()->localHost;
    switch (unit->GetBattleObjectType()) {
    case BATTLE_OBJECT_TYPE::SHOOTER: {
        const auto* shooter = dynamic_cast<const ShooterBase*>(unit.Get());
        const Shared<cShooterAIInfo> info =
            shooter && shooter->shooterBaseInfo ? shooter->shooterBaseInfo->AIInfo : nullptr;
        // A shooter of a human player ends here as well, and so does a computer's shooter whose
        // record has no AI info.
        if (!computer || !host || !info) {
            unit->SetAI(UNIT_AI_TYPE::EMPTY_AI, false);
            return;
        }
        // The record names a kind of AI, whatever its case, or a template of its own.
        for (int kind = 0; kind < static_cast<int>(UNIT_AI_TYPE::MAX_COUNT); ++kind)
            if (engine::EqualsIgnoringCase(EnumName(static_cast<UNIT_AI_TYPE>(kind)), info->BehaviourTreeTemplate)) {
                // The cast relies on the kinds being numbered from 0 up to MAX_COUNT, which itself
                // is not compared. A known name has to be tried first, because the call below
                // takes any text as a template.
                unit->SetAI(static_cast<UNIT_AI_TYPE>(kind), false);
                return;
            }
        unit->SetAI(info->BehaviourTreeTemplate, false);
        return;
    }
    case BATTLE_OBJECT_TYPE::DRIVER:
        // Three outcomes: a computer's driver on the host gets DRIVER_AI_NORMAL, the local user's
        // driver gets DRIVER_USER_AI_NORMAL on any machine, and the rest, such as another human's
        // driver, get EMPTY_AI.
        unit->SetAI(computer && host              ? UNIT_AI_TYPE::DRIVER_AI_NORMAL
                    : !computer && data.localUser ? UNIT_AI_TYPE::DRIVER_USER_AI_NORMAL
                                                  : UNIT_AI_TYPE::EMPTY_AI,
                    false);
        return;
    // Cars get their AI on every machine, whoever drives them.
    case BATTLE_OBJECT_TYPE::CAR: unit->SetAI(UNIT_AI_TYPE::CAR_AI_NORMAL, false); return;
    case BATTLE_OBJECT_TYPE::GOLDTRUCK: unit->SetAI(UNIT_AI_TYPE::EMPTY_AI, false); return;
    default: return;
    }
}

BattlePlayerManager::PlayerRef BattlePlayerManager::TestSetWaveData(const PlayerRef& player)
{
    if (!player)
        return player;
    const Ref<CarPathManager> paths = GameManager::Instance()->carPathManager();
    // Without a path manager the delay is 0. The method to call is given by name, so this text has
    // to follow if the method is renamed.
    player->CallAfter(paths ? paths->trackPosManager.arriveWaveTime : 0, "StartAI");
    if (paths)
        paths->trackPosManager.Wave(player);
    return player;
}

// Numbers each player's car and then its shooters, running on across players: two players with a
// car and two shooters each get 0, 1, 2 and 3, 4, 5. Only the records change, not the keys of
// battleUnits or InGameUnits, so this has to come before units are added there.
void BattlePlayerManager::TestInitUnitIds()
{
    int32_t next = 0;
    for (const auto& [id, player] : BattlePlayers) {
        if (!player)
            continue;
        if (const auto car = player->GetCar(); car && car->unitBaseInfo)
            car->unitBaseInfo->nUnitId = next++;
        player->RunFunctionShooter(ZANTO::SHOOTER_TYPE::SHOOTER, [&next](ShooterBase& shooter) {
            if (shooter.unitBaseInfo)
                shooter.unitBaseInfo->nUnitId = next++;
        });
    }
}

std::vector<BattlePlayerManager::PlayerRef> BattlePlayerManager::CreateReservedPlayers(bool activate)
{
    const Ref<BattlePlayerInfoHolder> holder = BattlePlayerInfoHolder::Instance();
    std::vector<PlayerRef> made;
    for (const ReservePlayerSet& set : holder->GetReservedCreatePlayers()) {
        // The ids are written into a clone, so the reserved record itself keeps its values.
        const Shared<cPlayerInfo> clone = set.playerInfo->Clone();
        BattleDataConvertor::MappingcPlayerInfo(*clone, set.idSet);
        if (const PlayerRef player = CreatePlayer(clone, activate))
            made.push_back(player);
    }
    // Cleared after the loop, which reads this list, and so that a second call does not build the
    // same players again. A reservation whose player could not be built is dropped too.
    holder->ClearReservedCreatePlayer();
    return made;
}

BattlePlayerManager::PlayerRef BattlePlayerManager::CreatePlayer(const Shared<cPlayerInfo>& playerInfo, bool act)
{
    // The record and its playerData must be set. Whether it is the local user's decides both the
    // prefab and how the player is set up.
    const bool mine = BattlePlayerInfoHolder::Instance()->IsMyRecord(*playerInfo->playerData);
    const Ref<SceneObject> original = ResourceManager::Instance()->LoadAssetFromAssetBundle<SceneObject>(
        "battle_player", mine ? "UserPlayer" : "Player", LoadedAssetType::InGameAsset);
    if (!original)
        return nullptr;
    const Ref<SceneObject> copy = engine::Instantiate(original);
    const PlayerRef player = copy->GetComponent<ZANTO::Player>();
    // The record must be attached before registration, because _Register reads the id and team
    // from it.
    player->playerInfo = playerInfo;
    _Register(player);
    player->Setup(mine);
    copy->SetActive(act);
    // Without the folders the player simply stays outside them; it is registered and usable all
    // the same.
    if (const auto folders = GameManager::Instance()->inGameFolders)
        copy->SetParent(folders->playersRoot);
    return player;
}

// Gives a bare copy of the prefab, or null when it cannot be loaded. Nothing is registered and no
// record is attached, so that is left to the caller.
Ref<SceneObject> BattlePlayerManager::CreatePlayerShooter(bool bUserShooter)
{
    const Ref<SceneObject> original = ResourceManager::Instance()->LoadAssetFromAssetBundle<SceneObject>(
        "battle_player", bUserShooter ? "UserShooter" : "Shooter", LoadedAssetType::InGameAsset);
    return original ? engine::Instantiate(original) : nullptr;
}
