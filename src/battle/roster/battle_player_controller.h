#pragma once

#include "core/prelude.h"
#include "data/battle/spawn_info_id.h"
#include "data/master/defs/defs_battle.h"
#include "net/protocol/battle_records.h"

namespace MasterData {
struct MasterSpawnInfo;
}
namespace ZANTO {
class Player;
}

/// One spawn target of a wave: it fires by its timer once started, at once when it has no delay or no row, or, as
/// a chain, as soon as no enemy is in play. It fires once.
class BattleWave {
public:
    BattleWave(ZantoPacket::SpawnInfo spawnInfo, Shared<MasterData::MasterSpawnInfo> masterSpawnInfo);

    void StartWave();
    void Update();
    /// Fires a target with no delay or no row; true when it did.
    bool WaveDelayZero();
    void ForceWave();
    bool Fired() const { return !waveCallback; }

    bool forceWave = false;
    /// The game clock's time at which it becomes due.
    float waveTime = 0;
    ZantoPacket::SpawnInfo spawnInfo;
    Shared<MasterData::MasterSpawnInfo> masterSpawnInfo;
    /// True until it is started, and again once it has fired.
    bool waved = true;
    std::function<void(BattleWave&)> waveCallback;

private:
    void _Fire();
};

/// The spawn targets of the battle: fires them and brings their players in.
class PlayerWaveManager : public std::enable_shared_from_this<PlayerWaveManager> {
public:
    /// Started at once with `waveStart`.
    void AddWaveTarget(const ZantoPacket::SpawnInfo& spawnInfo, bool waveStart);
    /// Every waiting target's timer starts again.
    void StartWave();
    void Update();
    /// Fires the targets with no delay; when none fires, the first one anyway.
    void WaveDelayZero();
    /// Brings a fired target's player into the battle.
    void Wave(BattleWave& waveTarget);

    const std::vector<Shared<BattleWave>>& Waves() const { return waves; }

    std::vector<Shared<BattleWave>> waves;
    std::vector<Shared<BattleWave>> removeWaves;
    bool start = false;
    /// Told of each fired target's player, or of none.
    Event<Ref<ZANTO::Player>> OnWaveStartCallBack;

private:
    void _RemoveFired();
};

/// Lets the battle's opponents enter in waves, as the battle server announces them, and shows the wave plate.
class BattlePlayerController {
public:
    BattlePlayerController();

    /// Counts the map's waves and adds the wave that came with the loading data. Its targets wait for the first
    /// WaveDelayZero, which comes once the battle's players are built.
    void Init();
    void AddInitPlayerInfos(const ZantoPacket::WaveInfo& waveinfo) { _AddWave(waveinfo); }
    void WaveDelayZero();
    void WaveImmediately() { WaveDelayZero(); }
    void StartWave();
    void Update(float /*dt*/);
    void Load() {}

    PlayerWaveManager& GetPlayerWaveManager() const { return *_playerWaveManager; }
    /// The wave count of a map's wave text such as "[31,32]".
    static int32_t CountWaves(std::string_view waveText);

    Shared<ZantoPacket::WaveInfo> nowWave;

private:
    void _AddWave(const ZantoPacket::WaveInfo& waveinfo);
    void _RenderWaveUI();

    Shared<PlayerWaveManager> _playerWaveManager;
    int32_t _maxWaveCount = 0;
    /// From Init while the players of a crowded battle are built over several frames: a chain target would
    /// otherwise fire before the first wave's players are in play.
    bool _awaitingPlayers = false;
};

/// A player's spawn and despawn hooks.
class PlayerSpawnEventController {
public:
    void Spawn() const;
    void Despawn();
    void Reset();

    bool bSpawnTarget = false;
    std::function<void()> spawnCallback;
    std::function<void()> deSpawnCallback;
};

/// One entry of the simple wave scheduler.
struct WaveObject {
    ZANTO::SPAWN_WAVE_TYPE spawnType = ZANTO::SPAWN_WAVE_TYPE::NONE;
    float appearTime = 0;
    float remainTime = 0;
    SpawnInfoId spawnInfoId;
    bool spawned = false;
};

/// A simpler scheduler of the same kind: it looks only at its first entry.
class WaveGenerator {
public:
    void AddWave(ZANTO::SPAWN_WAVE_TYPE spawnType, float appearTime, SpawnInfoId spawnInfoId);
    void StartWave();
    void SpawnImmediateType();
    void Update(float dt);
    void Despawn() { spawnedCount = std::max(0, spawnedCount - 1); }

    bool emptySpawnd = false;
    bool started = false;
    float time = 0;
    std::vector<WaveObject> waveObjects;
    int32_t spawnedCount = 0;
    std::function<void(const WaveObject&)> waveCallback;

private:
    void _Fire(size_t index);
};

/// The mercenaries of a robbery: filed when ready, driven in on Spawn.
class RobberyUnitManager {
public:
    void AddReadyQue(const Ref<ZANTO::Player>& player);
    void Spawn(int32_t mercenaryId);
    /// True when none is listed.
    bool IsDieAllSpawnPlayer() const;
    void SetGoldTruckPos() {}
    void CreateTruck() {}
    void CreateFriendly() {}
    void ReadyMercenary() {}

    Ref<ZANTO::Player> goldTruck;
    OrderedMap<int32_t, Ref<ZANTO::Player>> readyMercenary;
    std::vector<Ref<ZANTO::Player>> spawnMercenary;
    float moveTime = 4;
};
