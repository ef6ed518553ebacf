/*
 * Brings players into the battle wave by wave. The controller copies an announced wave and turns
 * its spawns into targets; each target decides when it fires and then calls back into the target
 * list, which wakes or loads the player and starts it on the track. Between Init and
 * WaveDelayZero, Update does nothing; StartWave sets the timers and shows the plate. Fired targets
 * are collected during a pass and dropped at its end. The spawn hooks, the small scheduler and the
 * robbery's mercenaries stand on their own and take no part in this path.
 */
#include "battle/roster/battle_player_controller.h"

#include "battle/ai/track/car_path_manager.h"
#include "battle/ai/track/car_path_runner.h"
#include "battle/ai/track/tracker.h"
#include "battle/flow/battle_scene_manager_base.h"
#include "battle/flow/game_manager.h"
#include "battle/hud/gauges/player_ui_controller.h"
#include "battle/hud/in_game_ui.h"
#include "battle/hud/markers/player_focus_ui.h"
#include "battle/hud/pve/pve_ui_controller.h"
#include "battle/roster/battle_player_info_holder.h"
#include "battle/roster/battle_player_loader.h"
#include "battle/roster/battle_player_manager.h"
#include "battle/roster/player.h"
#include "battle/roster/player_state.h"
#include "data/master/rows/battles.h"
#include "data/master/tables/csv_manager.h"
#include "data/master/tables/map_tables.h"
#include "data/master/tables/unit_tables.h"
#include "engine/ui/localization.h"
#include "net/battle/network_rsv_data_holder.h"

namespace {

constexpr float kWavePlateSeconds = 2;
/// A mercenary enters at the front staging slot and drives back to its place.
constexpr TrackPositionZone::Zone kMercenaryEntryZone = 9;
constexpr TrackPositionZone::Zone kMercenaryZone = 3;

float GameClock()
{
    return Time::Now();
}

bool NoEnemyInPlay()
{
    return !BattlePlayerManager::Instance()->GetAnyPlayer(BATTLE_TEAM::ENEMY, true, 0);
}

} // namespace

// One target.

BattleWave::BattleWave(ZantoPacket::SpawnInfo spawnInfo, Shared<MasterData::MasterSpawnInfo> masterSpawnInfo)
    : spawnInfo(spawnInfo), masterSpawnInfo(std::move(masterSpawnInfo))
{
}

// The delay counts from this call: at clock 10 with a DelayTime of 3 the target is due at 13, and
// a second call at 12 moves that to 15. A target that has fired stays fired, because its callback
// is gone.
void BattleWave::StartWave()
{
    waved = false;
    waveTime = GameClock() + (masterSpawnInfo ? masterSpawnInfo->DelayTime : 0);
}

void BattleWave::_Fire()
{
    waved = true;
    // The callback is moved out before it runs. Fired() is therefore already true inside it, and a
    // call that leads back to this target cannot fire it twice.
    if (const auto fire = std::exchange(waveCallback, nullptr))
        fire(*this);
}

void BattleWave::Update()
{
    if (Fired())
        return;
    // With no row there is no delay to wait for, so the target fires on its first Update, started
    // or not.
    if (!masterSpawnInfo) {
        _Fire();
        return;
    }
    const bool due = !waved && GameClock() >= waveTime;
    // A chain does not look at `waved`, so it can fire before StartWave. Its timer still counts as
    // well: once due, it fires even with enemies in play.
    const bool chainFree = masterSpawnInfo->SpawnWaveType() == ZANTO::SPAWN_WAVE_TYPE::CHAIN && NoEnemyInPlay();
    if (due || chainFree)
        _Fire();
}

// Does not ask whether the target was started, so it works between Init and StartWave. The
// forceWave flag is up only while this call runs, including the callback.
bool BattleWave::WaveDelayZero()
{
    forceWave = true;
    bool fired = false;
    if (!Fired() && (!masterSpawnInfo || masterSpawnInfo->DelayTime <= 0)) {
        _Fire();
        fired = true;
    }
    forceWave = false;
    return fired;
}

void BattleWave::ForceWave()
{
    if (!Fired())
        _Fire();
}

// The targets of the battle.

void PlayerWaveManager::AddWaveTarget(const ZantoPacket::SpawnInfo& spawnInfo, bool waveStart)
{
    const auto row = CSVManager::Instance()->spawnTable->GetInfo(static_cast<uint32_t>(spawnInfo.spawn_table_id));
    auto target = Make<BattleWave>(spawnInfo, row);
    // The manager holds its targets, so the callback keeps only a weak pointer; a strong one would
    // make the two keep each other alive. The manager itself must be held by a shared pointer for
    // this to work.
    target->waveCallback = [self = weak_from_this()](BattleWave& fired) {
        if (const auto manager = self.lock())
            manager->Wave(fired);
    };
    waves.push_back(target);
    if (waveStart)
        target->StartWave();
}

void PlayerWaveManager::StartWave()
{
    start = true;
    for (const auto& target : waves)
        target->StartWave();
}

void PlayerWaveManager::Update()
{
    const auto pass = waves; // a fired target may add more
    for (const auto& target : pass)
        target->Update();
    // Targets are taken out only here, after the pass, so `waves` does not shrink while they fire.
    _RemoveFired();
}

void PlayerWaveManager::WaveDelayZero()
{
    bool any = false;
    const auto pass = waves;
    // The call stands to the left of the ||, so every target gets its turn even after one has
    // fired.
    for (const auto& target : pass)
        any = target->WaveDelayZero() || any;
    // Keeps the battle from opening with nobody sent in. With delays of 5 and 8 the first target
    // enters now and the second keeps waiting; with no targets at all nothing happens.
    if (!any && !waves.empty()) {
        waves.front()->ForceWave();
        Debug::LogError("첫번째 wave의 Time에 문제가 있습니다.");
    }
    _RemoveFired();
}

void PlayerWaveManager::_RemoveFired()
{
    for (const auto& fired : removeWaves)
        std::erase(waves, fired);
    removeWaves.clear();
}

void PlayerWaveManager::Wave(BattleWave& waveTarget)
{
    const auto found = std::ranges::find_if(waves, [&](const auto& target) { return target.Get() == &waveTarget; });
    // Noted before the player is looked up, so a target whose player cannot be created is dropped
    // too and not tried again.
    if (found != waves.end())
        removeWaves.push_back(*found);

    const ZantoPacket::SpawnedContextInfo& context = waveTarget.spawnInfo.spawned_context_info;
    // The key keeps the low 32 bits of the spawn id, as BattlePlayerInfoHolder's keys do, so both
    // sides find the same entry.
    const SpawnInfoId key{context.spawn_type, static_cast<int32_t>(static_cast<uint32_t>(context.spawn_id))};
    Ref<ZANTO::Player> player = BattlePlayerManager::Instance()->AwakePlayer(key, context.unit_id_info);
    // Raised before the fallback below, so listeners get an empty player when AwakePlayer found
    // none, even if one is loaded afterwards.
    OnWaveStartCallBack.Raise(player);
    if (!player) {
        const auto record = CSVManager::Instance()->playerTable->TocPlayerInfo(static_cast<uint32_t>(key.spawn_id));
        // The request has spawnImmeatly set, so the loader calls AwakePlayer itself and no second
        // call is needed here.
        if (record)
            player = BattlePlayerLoader::Instance()->LoadPlayer(
                Make<BattlePlayerLoaderInfo>(key, record, true, Callback<>{}, context.unit_id_info));
        if (!player) {
            Debug::LogError("Cant create player! PlayerWaveManager.Wave");
            return;
        }
    }
    const auto open = GameManager::Instance()->battleSceneManagerHolder->GetManager();
    const bool inDuel = open && open->battleState == BattleState::Duel;
    const Ref<CarPathManager> paths = open ? open->carPathManager : nullptr;
    player->StartBattlePlay(paths ? paths->trackPosManager.arriveWaveTime : 0, inDuel);
    // Placing the player on the track needs both the scene's path manager and the row's direction
    // and position; lacking either, the player still starts but gets no place from here.
    if (paths && waveTarget.masterSpawnInfo) {
        const MasterData::MasterSpawnInfo& row = *waveTarget.masterSpawnInfo;
        paths->trackPosManager.Wave(player, static_cast<int32_t>(row.WaveDirection()),
                                    static_cast<int32_t>(row.Position), true, {});
    }
    if (waveTarget.spawnInfo.is_vip && player->focusUI)
        player->focusUI->SelectSpecialTarget(true);
}

// The wave driver.

BattlePlayerController::BattlePlayerController() : _playerWaveManager(Make<PlayerWaveManager>()) {}

// Counts runs of characters between brackets and commas: "[31,32]" has the runs 31 and 32 and
// gives 2, while "[]" and an empty text give 0. Empty pieces do not count, so "[31,,32]" also
// gives 2.
int32_t BattlePlayerController::CountWaves(std::string_view waveText)
{
    int32_t count = 0;
    bool inPiece = false;
    for (const char c : waveText) {
        const bool separator = c == '[' || c == ']' || c == ',';
        if (!separator && !inPiece)
            ++count;
        inPiece = !separator;
    }
    return count;
}

void BattlePlayerController::Init()
{
    const auto open = GameManager::Instance()->battleSceneManagerHolder->GetManager();
    _maxWaveCount = open && open->mapInfo ? CountWaves(open->mapInfo->Spawn_TBattleWave_ID) : 0;
    _AddWave(NetworkRsvDataHolder::Instance()->waveInfos_New);
    // Holds Update back until WaveDelayZero clears the flag.
    _awaitingPlayers = true;
}

void BattlePlayerController::WaveDelayZero()
{
    _awaitingPlayers = false;
    _playerWaveManager->WaveDelayZero();
}

void BattlePlayerController::Update(float /*dt*/)
{
    if (!_awaitingPlayers)
        _playerWaveManager->Update();
}

void BattlePlayerController::_AddWave(const ZantoPacket::WaveInfo& waveinfo)
{
    nowWave = Make<ZantoPacket::WaveInfo>(waveinfo);
    std::vector<ZantoPacket::SpawnInfo> spawns = waveinfo.spawns;
    const int32_t mine = BattlePlayerInfoHolder::Instance()->LocalPlayerId();
    // Moves the local player's spawns to the front and keeps the order otherwise: with local id 5,
    // the ids 7, 5, 8 become 5, 7, 8. Targets are tried in this order, and in a list that was
    // empty the local player's becomes the one that WaveDelayZero falls back on.
    std::ranges::stable_partition(
        spawns, [mine](const auto& spawn) { return spawn.spawned_context_info.unit_id_info.player_id == mine; });
    // Added without a running timer; a target with a delay waits for StartWave.
    for (const auto& spawn : spawns)
        _playerWaveManager->AddWaveTarget(spawn, false);
}

void BattlePlayerController::StartWave()
{
    _playerWaveManager->StartWave();
    _RenderWaveUI();
}

void BattlePlayerController::_RenderWaveUI()
{
    // There is no wave to show until _AddWave has run.
    if (!nowWave)
        return;
    // A wave of no row, as a developer's battle of chosen players has, leaves the plate as it is.
    const auto row = CSVManager::Instance()->battleWaveTable->GetInfo(static_cast<uint32_t>(nowWave->wave_index));
    if (!row)
        return;
    // A missing key gives an empty text.
    const auto text = [](const std::string& key) {
        return engine::Localization::Has(key) ? engine::Localization::Get(key) : std::string{};
    };
    const std::string description = text(row->WaveLocal1);
    const std::string number = text(row->WaveLocal2);
    const Ref<InGameUI> hud = GameManager::Instance()->inGameUI();
    if (!hud || !hud->pveController)
        return;
    // One of the two texts is enough to show the plate; it is hidden only when both are empty.
    if (description.empty() && number.empty())
        hud->pveController->HideWaveUI();
    else
        hud->pveController->ShowWaveUI(row->WavePlate_RSprite, description, number, std::to_string(_maxWaveCount),
                                       kWavePlateSeconds);
}

// The player's hooks.

void PlayerSpawnEventController::Spawn() const
{
    if (spawnCallback)
        spawnCallback();
}

void PlayerSpawnEventController::Despawn()
{
    // Reset clears this flag, so a later Despawn does not run the callback again.
    if (!bSpawnTarget)
        return;
    if (deSpawnCallback)
        deSpawnCallback();
    Reset();
}

void PlayerSpawnEventController::Reset()
{
    bSpawnTarget = false;
    spawnCallback = nullptr;
    deSpawnCallback = nullptr;
}

// The simple scheduler.

void WaveGenerator::AddWave(ZANTO::SPAWN_WAVE_TYPE spawnType, float appearTime, SpawnInfoId spawnInfoId)
{
    const float appear = spawnType == ZANTO::SPAWN_WAVE_TYPE::IMMEDIATE ? 0 : appearTime;
    waveObjects.push_back({spawnType, appear, appear, spawnInfoId, false});
}

void WaveGenerator::StartWave()
{
    started = true;
    time = 0;
}

void WaveGenerator::SpawnImmediateType()
{
    // The index stays put after a fire, because _Fire erases the entry and the next one moves into
    // its place. From immediate, delay, immediate, the first and third fire and the delay remains.
    for (size_t i = 0; i < waveObjects.size();) {
        if (waveObjects[i].spawnType == ZANTO::SPAWN_WAVE_TYPE::IMMEDIATE)
            _Fire(i);
        else
            ++i;
    }
}

void WaveGenerator::Update(float dt)
{
    if (!started)
        return;
    time += dt;
    if (waveObjects.empty())
        return;
    WaveObject& first = waveObjects.front();
    // Only the front entry's time runs down, so delays add up rather than overlap.
    first.remainTime -= dt;
    const bool delayDue = !first.spawned && first.remainTime <= 0 && first.spawnType == ZANTO::SPAWN_WAVE_TYPE::DELAY;
    const bool chainDue = first.spawnType == ZANTO::SPAWN_WAVE_TYPE::CHAIN && first.remainTime <= 0;
    // With nothing counted as spawned, the front entry fires whatever its type or remaining time.
    // Given delays of 3 and 5, the first enters on the first Update after StartWave and the second
    // about 5 seconds later, provided the count stays above 0.
    if (delayDue || chainDue || spawnedCount == 0)
        _Fire(0);
}

void WaveGenerator::_Fire(size_t index)
{
    // A copy, since the erase below ends the entry in the list. Erasing before the callback also
    // lets the callback add entries without upsetting the index.
    WaveObject fired = waveObjects[index];
    fired.remainTime = 0;
    fired.spawned = true;
    waveObjects.erase(waveObjects.begin() + static_cast<std::ptrdiff_t>(index));
    if (waveCallback)
        waveCallback(fired);
    // Immediate entries are left out of the count, so they do not stop the next entry from
    // entering at once.
    if (fired.spawnType != ZANTO::SPAWN_WAVE_TYPE::IMMEDIATE)
        ++spawnedCount;
}

// The robbery's mercenaries.

void RobberyUnitManager::AddReadyQue(const Ref<ZANTO::Player>& player)
{
    // Filed by player id; a second player with the same id replaces the first. The player needs
    // its record and player data by now.
    readyMercenary[player->playerInfo->playerData->player_id] = player;
}

void RobberyUnitManager::Spawn(int32_t mercenaryId)
{
    // An id that was not filed is ignored.
    const Ref<ZANTO::Player>* filed = readyMercenary.Find(mercenaryId);
    if (!filed || !*filed)
        return;
    const Ref<ZANTO::Player> player = *filed;
    player->SetActive(true);
    if (player->tracker && player->tracker->runner) {
        // The start position is set before the move is ordered, so the drive begins at the entry
        // zone and takes moveTime.
        player->tracker->runner->SetTrackPosition(kMercenaryEntryZone);
        player->tracker->runner->MoveToTrackPosition(kMercenaryZone, moveTime, {});
    }
    if (player->state)
        player->state->NextState(STATE_PAYER::WAVE);
    if (player->UIController)
        player->UIController->ActivateUIAll(true);
    spawnMercenary.push_back(player);
}

bool RobberyUnitManager::IsDieAllSpawnPlayer() const
{
    // An empty entry or a player without a state counts as not dead, so it keeps the result false.
    return std::ranges::all_of(spawnMercenary, [](const Ref<ZANTO::Player>& player) {
        return player && player->state && player->state->GetState() == STATE_PAYER::DIE;
    });
}
