#pragma once

#include "data/battle/unit_info.h"
#include "data/master/defs/defs_battle.h"

/// Who a player is, and on which side.
struct cPlayerData {
    Shared<cPlayerData> Clone() const;

    /// The kind of the first item that is used that way.
    ConsumableItemType_new GetItem(ConsumableItemActionType_new actionType) const;
    /// Whether this client reports the player's actions to the server and the peers: its user's own player, or an AI
    /// that it hosts. In line, as every relay asks it.
    bool NeedSendNet() const
    {
        return (localUser && userType == BATTLE_USER_TYPE::USER) || (hostAI && userType == BATTLE_USER_TYPE::AI);
    }

    int32_t player_id = 0;     ///< Given by the battle server.
    int32_t playerTableId = 0; ///< The master row, for players built from one.
    bool localUser = false;
    bool hostAI = true;                   ///< This client runs the player's AI.
    bool controlledTarget = false;        ///< This client steers the player and follows it with the camera.
    int32_t teamNum = 0;                  ///< As the server counts teams.
    BATTLE_TEAM team = BATTLE_TEAM::NONE; ///< As seen from this client.
    BATTLE_USER_TYPE userType = BATTLE_USER_TYPE::NONE;
    ZantoPacket::SpawnTypeEnum spawnType = ZantoPacket::SpawnTypeEnum::SpawnInitial;
    float user_pvp_reward_gold = 0; ///< Compared between the sides to decide who drives behind.
    std::vector<Shared<cBattleItemInfo>> itemInfos;
    std::string playerName;
    std::string playerCutsceneName = "PlayerCutscene_Normal";
};

/// One player of a battle: a car with its driver and shooters.
struct cPlayerInfo {
    Shared<cPlayerInfo> Clone() const;

    Shared<cPlayerData> playerData;
    std::vector<Shared<cShooterInfo>> shooters;
    Shared<cDriverInfo> driver; ///< May be empty.
    Shared<cCarInfo> carInfo;   ///< May be empty.
};
