#pragma once

#include "core/singleton.h"
#include "data/battle/player_info.h"
#include "data/battle/spawn_info_id.h"
#include "net/protocol/battle_records.h"

namespace ZANTO {
class Player;
}
class ShooterBase;
class Unit;

/// One player to build before the battle shows, and whether it enters at once.
struct BattlePlayerLoaderInfo {
    BattlePlayerLoaderInfo() = default;
    BattlePlayerLoaderInfo(SpawnInfoId spawnInfo, Shared<cPlayerInfo> playerInfo, bool spawnImmeatly,
                           Callback<> onCreated, ZantoPacket::UnitIDInfo unitIdInfo)
        : spawnInfo(spawnInfo),
          playerInfo(std::move(playerInfo)),
          spawnImmeatly(spawnImmeatly),
          onCreated(std::move(onCreated)),
          unitIdInfo(unitIdInfo)
    {
    }

    SpawnInfoId spawnInfo;
    Shared<cPlayerInfo> playerInfo;
    bool spawnImmeatly = false;
    /// Carried along; nothing calls it.
    Callback<> onCreated;
    /// The server's ids, given when the player is awakened.
    ZantoPacket::UnitIDInfo unitIdInfo;
};

/// A built player that waits in the pool.
struct CreatePlayerInfo {
    Ref<ZANTO::Player> myPlayer;
    bool spawnImmeatly = false;
    Callback<> onCreated;
};

/// Builds the battle's players while its scene loads and keeps them inactive, by spawn key, until they enter: the
/// battle's own players at once, those of later waves when their wave comes. First in, first out per key.
class BattlePlayerLoader : public Singleton<BattlePlayerLoader> {
public:
    /// How many queued players one frame of the loading page builds: a duel's two sides and one more at once, while a
    /// crowded battle spreads its players over frames rather than stalling a single one.
    static constexpr size_t kPlayersPerFrame = 3;

    /// The queue and the pool emptied.
    void Reset();
    /// Ignores none and a request that is queued already.
    void AddLoadPlayer(const Shared<BattlePlayerLoaderInfo>& request);
    /// Only for minions: the record comes from the player table.
    void AddLoadTablePlayer(const SpawnInfoId& spawnId, bool spawnImmeatly, const Callback<>& onCreated);
    /// Builds every queued player, in order, and empties the queue.
    std::vector<Ref<ZANTO::Player>> LoadPlayer();
    /// Builds the first `kPlayersPerFrame` queued players, in order, and leaves the rest queued for the next frame.
    void LoadNextPlayers();
    /// Builds one player that is not queued.
    Ref<ZANTO::Player> LoadPlayer(const Shared<BattlePlayerLoaderInfo>& loadInfo);
    /// The pooled players that were asked to enter at once.
    std::vector<Ref<ZANTO::Player>> GetImmediatlyPlayer() const;
    Ref<ZANTO::Player> GetPlayer(const SpawnInfoId& spawnID) { return _EraseAtPool(spawnID); }
    /// Takes the first pooled player of the key out of the pool.
    Ref<ZANTO::Player> _EraseAtPool(const SpawnInfoId& id);
    /// The first pooled player of the key that still waits, left in the pool.
    Ref<ZANTO::Player> _GetPool(const SpawnInfoId& id) const;

    size_t QueuedCount() const { return _reqReadyPlayerInfo.size(); }
    /// What waits to be built, in order.
    const std::vector<Shared<BattlePlayerLoaderInfo>>& QueuedRequests() const { return _reqReadyPlayerInfo; }
    size_t PooledCount() const;

private:
    Ref<ZANTO::Player> _LoadPlayer(const Shared<BattlePlayerLoaderInfo>& loadInfo);
    /// Builds queued players from the front until `count` are taken or the queue is empty.
    void _LoadQueued(size_t count, std::vector<Ref<ZANTO::Player>>* made);

    std::vector<Shared<BattlePlayerLoaderInfo>> _reqReadyPlayerInfo;
    OrderedMap<SpawnInfoId, std::vector<CreatePlayerInfo>> _createdPlayer;

    ENGINE_COMPONENT(BattlePlayerLoader, Component)
};

/// Builds the bodies of shooters and drivers from their records and templates.
namespace BattleUnitCreator {
/// None, with an error logged, when a template is missing.
Ref<ShooterBase> CreateShooter(const Shared<cShooterBaseInfo>& characterInfo,
                               const Shared<cAvataCostumeInfo>& headCostume,
                               const Shared<cAvataCostumeInfo>& bodyCostume, Ref<SceneObject>& avata);
Ref<ShooterBase> CreateDriver(const Shared<cShooterBaseInfo>& driverInfo, Ref<SceneObject>& driverAvata);
} // namespace BattleUnitCreator

/// Lets a unit placed in a map take part in the lookups by id.
class AddBattlePlayerManager : public Component {
    void OnFirstFrame() override;

    ENGINE_COMPONENT(AddBattlePlayerManager, Component)
};

/// Marks an avatar as a dummy; a shooter that takes the avatar copies the flag.
class DummyShooterData : public Component {
public:
    bool isDummy = false;

    ENGINE_COMPONENT(DummyShooterData, Component, isDummy)
};
