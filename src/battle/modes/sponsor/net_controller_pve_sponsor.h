#pragma once

#include "battle/modes/story/net_controller_pve_story.h"

#include "net/web/records/story_records.h"

class BattleSceneManager_PVE_Sponsor;

/// A gun company's challenge, fought with the challenge's guns on its map.
class NetController_PVE_Sponsor : public NetController_PVE_Story {
public:
    void Req_WAS_Match() override;
    void Req_Was_EndMatch() override;
    void Res_BS_Connect() override;

private:
    void Req_BS_SponsorJoin();
    /// The challenge that the battle was opened with; an empty one when the owner is no sponsor battle.
    MasterData::WASObject_SponsorInfo _Challenge() const;

    OptionalRef<BattleSceneManager_PVE_Sponsor> OwnerSponsorManager;

    ENGINE_COMPONENT(NetController_PVE_Sponsor, NetController_PVE_Story)
};
