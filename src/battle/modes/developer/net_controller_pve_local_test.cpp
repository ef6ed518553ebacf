/*
 * Runs a battle with the battle-server client switched to answer on the device, from creation
 * until destruction. The test scene calls Res_BS_PVE_StartLoad directly in place of a server
 * message; it stores the cast, prepares the players and starts loading. The ready message then
 * brings the battle start back through the same stub that a real server would use, which is why
 * the handlers are subscribed as usual.
 */
#include "battle/modes/developer/net_controller_pve_local_test.h"

#include "battle/flow/battle_scene_manager_pve.h"
#include "battle/relay/battle_player_send_packet_handler.h"
#include "core/ceo.h"
#include "net/battle/battle_server_client.h"
#include "net/battle/network_rsv_data_holder.h"
#include "net/web/local_user_data.h"

using namespace ZantoPacket;

ENGINE_REGISTER(NetController_PVE_LocalTest)

namespace {

/// The controlled player's id in the spawn list that the battle test scene builds.
constexpr int32_t kLocalPlayerId = 1;

} // namespace

void NetController_PVE_LocalTest::OnCreate()
{
    const Ref<BattleServerClient> client = BattleServerClient::Instance();
    // The old mode must be read before the switch, or OnDestroy would have nothing to go back to
    // and later battles would stay on the device.
    _clientModeBefore = client->clientMode;
    client->UseClientMode(true);
}

void NetController_PVE_LocalTest::OnDestroy()
{
    // Existing is used and tested because the client may already be gone when the program shuts
    // down; then there is no mode to restore. The base is torn down last.
    if (const Ref<BattleServerClient> client = BattleServerClient::Existing())
        client->UseClientMode(_clientModeBefore);
    NetController_PVE_Base::OnDestroy();
}

void NetController_PVE_LocalTest::OnActivate()
{
    BT2C::Stub& stub = BattleServerClient::Instance()->S2CStub();
    stub.BattleStart.Add(this, &NetController_PVE_LocalTest::Res_BS_BattleStart);
    stub.FinishLoadingAllUser.Add(this, &NetController_PVE_LocalTest::Res_BS_Load_End);
}

void NetController_PVE_LocalTest::OnDeactivate()
{
    _StopListening();
}

bool NetController_PVE_LocalTest::Res_BS_PVE_StartLoad(const PlayerSpawnInfos& spawns, const WaveInfo& waveInfo,
                                                       const LoadingInfo& loadingInfo)
{
    battleType = BattleType::PVE_TableBattle;
    OwnerLocalTestManager = OwnerManager.As<BattleSceneManager_PVE_LocalTest>();
    // Nobody else is in the room, so this device runs the computer's players: the room's host is this account (none
    // when nobody has signed in).
    _StoreStartLoad(kLocalPlayerId, LocalUserData::Instance()->account_idx, loadingInfo, spawns, waveInfo);
    // The map and player steps work on what _StoreStartLoad has just kept, so they must follow it.
    _SetMapInfo();
    _PrepareContextPlayers();
    _PrepareWaveInfoPlayer();
    // Without a manager the map stays null, and loading is still started with the start point
    // alone.
    Shared<MasterData::MasterMapInfo> map;
    if (OwnerManager)
        map = OwnerManager->mapInfo;
    CEO::Instance()->StartLoading(loadingInfo.start_point, map);
    return true;
}

void NetController_PVE_LocalTest::Req_BS_Ready()
{
    BattleServerClient::Instance()->sendPacketHandler->SendPVEReady();
}

void NetController_PVE_LocalTest::Req_BS_Exit()
{
    if (OwnerManager)
        OwnerManager->ExitGameToLobby(GAME_ZONE_TYPE::Lobby);
}

bool NetController_PVE_LocalTest::Res_BS_BattleStart(engine::net::HostId, const engine::net::CallContext&,
                                                     const BattleStartInfo&,
                                                     const std::optional<BattleStartParam>& battle_start_param)
{
    // Kept before the battle starts, so that whatever runs on the start can already read the
    // parameters.
    _KeepStartParam(battle_start_param);
    CEO::Instance()->BattleStart();
    return true;
}
