#pragma once

#include "battle/modes/story/net_controller_pve_story.h"

class BattleSceneManager_PVE_TableBattle;

/// The first tutorial's battle, on the map that the web API chose. It has no web start or end request, and every
/// failure restarts the game.
class NetController_PVE_TableBattle : public NetController_PVE_Story {
public:
    void Req_WAS_Match() override;
    void Req_MS_Match() override;
    void Req_Was_EndMatch() override {}
    void Res_BS_Connect() override;

    /// The tutorial lets the loading go on.
    void DelayLoadingDeactivate() { _delayLoading = false; }
    /// Starts the battle scene once the tutorial allows it. Nothing starts this: loading goes the usual way.
    Routine On_Start_Loading(ZantoPacket::LoadingInfo loading_info);

protected:
    bool Res_BS_PVEEnd(engine::net::HostId, const engine::net::CallContext&,
                       const ZantoPacket::BattleEndInfo& battle_end_info) override;
    Callback<> _AfterCancel() override;
    /// Nothing times out from the match to the battle's end: the tutorial may hold the battle for as long as it
    /// needs.
    bool _ConnectTimesOut() const override { return false; }

private:
    void Req_BS_PVEJoin();
    void _ExitBattle();

    OptionalRef<BattleSceneManager_PVE_TableBattle> OwnerEventManager;
    bool _delayLoading = true;

    ENGINE_COMPONENT(NetController_PVE_TableBattle, NetController_PVE_Story)
};
