#pragma once

#include "battle/flow/battle_scene_manager_pve.h"
#include "core/singleton.h"
#include "net/protocol/battle_records.h"

namespace engine {
class Label;
}

/// The battle test scene: a developer picks a map and a cast of players from the player table, and the battle runs
/// wholly on this device, with no server. The cast is set on the scene's object.
class BattleTestSceneController : public Singleton<BattleTestSceneController> {
public:
    static constexpr char kSceneName[] = "BattleTest";

    /// What opening the local battle hands on: the spawn list, the wave of the computer's players, the map and the
    /// battle's own data.
    struct Cast {
        ZantoPacket::PlayerSpawnInfos spawns;
        ZantoPacket::WaveInfo wave;
        ZantoPacket::LoadingInfo loading;
        PVE_LocalTest_BattleInfo battleInfo;
    };

    /// Opens the scene over what is showing.
    static void Open();
    /// Closes it again, without a battle.
    void Close();

    /// The records of the cast: the controlled player first, then the friendlies and the enemies in list order.
    Cast MakeCast() const;
    /// Opens the local battle with the cast and starts loading it.
    void StartBattle();

    int32_t mapId = 0;
    uint64_t controllPlayerId = 0;
    std::vector<uint64_t> friendlyPlayerId;
    std::vector<uint64_t> enemyPlayerId;

    /// Shows the cast, filled in on the first frame.
    OptionalRef<engine::Label> castLabel;

private:
    void OnFirstFrame() override;
    void _ShowCast();

    ENGINE_COMPONENT(BattleTestSceneController, Component, mapId, controllPlayerId, friendlyPlayerId, enemyPlayerId,
                     castLabel)
};
