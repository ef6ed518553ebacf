#pragma once

#include "battle/flow/battle_scene_manager_base.h"
#include "core/singleton.h"
#include "data/master/rows/without_table.h"

namespace MasterData {
struct WASObject_SponsorInfo;
}

/// What a story battle is opened with.
struct PVE_Story_BattleInfo {
    uint32_t difficulty = 0;
    uint32_t chapter = 0;
    uint32_t spot = 0;
    uint32_t step = 0;
    BattleType PVEBattleType = BattleType::PVE_Story;
    /// The step's map path group.
    uint32_t mapId = 0;

    ENGINE_RECORD(PVE_Story_BattleInfo, difficulty, chapter, spot, step, PVEBattleType, mapId)
};

/// What the tutorial's table battle is opened with.
struct PVE_TableBattle_BattleInfo {
    uint32_t table_match_map_id = 0;
    BattleType PVEBattleType = BattleType::PVE_TableBattle;

    ENGINE_RECORD(PVE_TableBattle_BattleInfo, table_match_map_id, PVEBattleType)
};

/// What the developer's local battle is opened with.
struct PVE_LocalTest_BattleInfo {
    uint32_t userPlayerTableId = 0;
    std::vector<uint64_t> enemyPlayerId;
    BattleType PVEBattleType = BattleType::PVE_Story;

    ENGINE_RECORD(PVE_LocalTest_BattleInfo, userPlayerTableId, enemyPlayerId, PVEBattleType)
};

/// What the battles against the computer's crews share: players loaded at once, waves, cars placed by the map's start
/// direction, AI, and the result once the server's end reply is in.
class BattleSceneManager_PVE_Base : public BattleSceneManagerBase {
public:
    void OnLoadStart_Battle() override;
    void OnLoaded_Battle() override;
    Routine OnStart_Battle() override { return _StartWithCountDown(); }
    Routine OnStartAfter_Battle() override;
    void OnEnd_Battle(const Shared<ZantoPacket::BattleEndInfo>& data) override;
    void OnResult_Battle() override;
    void GameUpdate(float dt) override;
    void SetCarPosition() override;

    virtual Routine ShowResult();

protected:
    void _LoadResources();

    ENGINE_COMPONENT(BattleSceneManager_PVE_Base, BattleSceneManagerBase)
};

/// A story battle.
class BattleSceneManager_PVE_Story : public BattleSceneManager_PVE_Base {
public:
    void Init(const Any& sendData) override;
    void ExitGameToLobby(GAME_ZONE_TYPE zone) override;

    Shared<PVE_Story_BattleInfo> battleInfo;

    ENGINE_COMPONENT(BattleSceneManager_PVE_Story, BattleSceneManager_PVE_Base)
};

/// A sponsor's daily battle.
class BattleSceneManager_PVE_Sponsor : public BattleSceneManager_PVE_Base {
public:
    /// Needs the sponsor's record.
    void Init(const Any& sendData) override;
    void EndBattle(const Shared<ZantoPacket::BattleEndInfo>& data) override;
    void ExitGameToLobby(GAME_ZONE_TYPE zone) override;

    Shared<MasterData::WASObject_SponsorInfo> sponsorInfo;

    ENGINE_COMPONENT(BattleSceneManager_PVE_Sponsor, BattleSceneManager_PVE_Base)
};

/// The tutorial's table battle, which the tutorial runs step by step: it can hold the start, locks the skill buttons,
/// and ends without a result screen.
class BattleSceneManager_PVE_TableBattle : public BattleSceneManager_PVE_Base {
public:
    bool skillButtonLock() const override { return true; }
    void skillButtonLock(bool value) override;
    void DelayBattle(bool delayBattle) { _delayBattle = delayBattle; }
    /// Whether the server's end named the player's team the winner; false before the end.
    bool IsUserWin() const { return _userwin; }

    void Init(const Any& sendData) override;
    Routine OnStart_Battle() override;
    Routine OnStartAfter_Battle() override;
    void EndBattle(const Shared<ZantoPacket::BattleEndInfo>& data) override;
    void ExitGameToLobby(GAME_ZONE_TYPE zone) override;

    Shared<PVE_TableBattle_BattleInfo> battleInfo;

private:
    bool _delayBattle = false;

    ENGINE_COMPONENT(BattleSceneManager_PVE_TableBattle, BattleSceneManager_PVE_Base)
};

/// The developer's battle against the computer on the server.
class BattleSceneManager_PVE_Test : public BattleSceneManager_PVE_Base {
public:
    void Init(const Any& sendData) override;

    ENGINE_COMPONENT(BattleSceneManager_PVE_Test, BattleSceneManager_PVE_Base)
};

/// The developer's battle of chosen players.
class BattleSceneManager_PVE_LocalTest : public BattleSceneManager_PVE_Base {
public:
    void Init(const Any& sendData) override;

    Shared<PVE_LocalTest_BattleInfo> battleInfo;

    ENGINE_COMPONENT(BattleSceneManager_PVE_LocalTest, BattleSceneManager_PVE_Base)
};

/// The settings of a match against the computer, kept for the run. No step of a battle fills or reads them.
class PVEManager : public Singleton<PVEManager> {
public:
    /// The settings of a PvE match and of its computer crews. Nothing in the battle fills them yet; the developer's
    /// test holders write them.
    using MatchData = MasterData::MatchData;
    using AIData = MasterData::AIData;

    MatchData match;
    AIData shooterAI;
    int32_t pveAreaID = 0;
    int32_t pveSpotID = 0;
    int32_t pveMatchID = 0;
    bool resultWin = false;
    int32_t pveGrenadeType = 0;
    int32_t pveConsumableItemType = 0;
    int32_t forceTutorialStep = -1;

private:
    AIData driverAI;

    ENGINE_COMPONENT(PVEManager, Component, pveAreaID, pveSpotID, pveMatchID, resultWin, pveGrenadeType,
                     pveConsumableItemType, forceTutorialStep)
};
