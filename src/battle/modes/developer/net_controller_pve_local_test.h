#pragma once

#include "battle/modes/net_controller_base.h"

class BattleSceneManager_PVE_LocalTest;

/// The developer's battle of chosen players, run wholly on this device: the battle test scene hands it the spawn list,
/// the wave and the map, and the battle-server client answers on the device for as long as the battle is open. There is
/// no web request, no matchmaking and no end message; the battle ends as its flow ends it.
class NetController_PVE_LocalTest : public NetController_PVE_Base {
public:
    /// Sends the ready message, which the loop-back answers at once with the battle start.
    void Req_BS_Ready() override;
    /// No server answers a leaving player here, so the battle is left for the lobby at once.
    void Req_BS_Exit() override;

    /// Stores the cast as the server's start-loading word would, prepares the players and starts loading the map.
    bool Res_BS_PVE_StartLoad(const ZantoPacket::PlayerSpawnInfos& spawns, const ZantoPacket::WaveInfo& waveInfo,
                              const ZantoPacket::LoadingInfo& loadingInfo);

protected:
    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnDestroy() override;

private:
    bool Res_BS_BattleStart(engine::net::HostId, const engine::net::CallContext&,
                            const ZantoPacket::BattleStartInfo& battle_start_info,
                            const std::optional<ZantoPacket::BattleStartParam>& battle_start_param);

    /// Whether the client ran on the device before this battle, which it does again afterwards.
    bool _clientModeBefore = false;
    /// Its manager, once the battle has started loading.
    OptionalRef<BattleSceneManager_PVE_LocalTest> OwnerLocalTestManager;

    ENGINE_COMPONENT(NetController_PVE_LocalTest, NetController_PVE_Base)
};
