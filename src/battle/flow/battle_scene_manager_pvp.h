#pragma once

#include "battle/flow/battle_scene_manager_base.h"
#include "battle/flow/friendly_battle_info.h"

/// What the duels between players share: it places the two sides' cars, gives the units their AI, runs the
/// count-down and the duel's start, and shows the result.
class BattleSceneManager_PvP_Base : public BattleSceneManagerBase {
public:
    void Init(const Any& sendData) override;
    void OnLoadStart_Battle() override;
    void OnLoaded_Battle() override;
    Routine OnStart_Battle() override { return _StartWithCountDown(); }
    Routine OnStartAfter_Battle() override;
    void OnEnd_Battle(const Shared<ZantoPacket::BattleEndInfo>& data) override;
    void OnResult_Battle() override;
    /// The side that runs behind starts at the back of the track; the side in front turns its camera round.
    void SetCarPosition() override;

    virtual Routine ShowResult();

protected:
    void _LoadResources();

    ENGINE_COMPONENT(BattleSceneManager_PvP_Base, BattleSceneManagerBase)
};

/// A duel against a player found by the match server.
class BattleSceneManager_PvP_User : public BattleSceneManager_PvP_Base {
public:
    void Init(const Any& sendData) override;

    ENGINE_COMPONENT(BattleSceneManager_PvP_User, BattleSceneManager_PvP_Base)
};

/// A duel against the server's computer opponent.
class BattleSceneManager_PvP_AI : public BattleSceneManager_PvP_Base {
public:
    void Init(const Any& sendData) override;

    ENGINE_COMPONENT(BattleSceneManager_PvP_AI, BattleSceneManager_PvP_Base)
};

/// The developer's duel against the server's computer opponent, without time-outs. It always plays the map row
/// `kTestMapId`'s rules, with no cut-scenes, and lines the cars up one after another along the track.
class BattleSceneManager_PvP_AI_Test : public BattleSceneManager_PvP_Base {
public:
    static constexpr uint32_t kTestMapId = 3;

    void Init(const Any& sendData) override;
    void OnLoadStart_Battle() override;
    /// My team first, then the others, two track zones apart: from the back forwards when this client is at the back,
    /// else from the middle backwards, with my camera turned round.
    void SetCarPosition() override;

    ENGINE_COMPONENT(BattleSceneManager_PvP_AI_Test, BattleSceneManager_PvP_Base)
};

/// A friendly battle between two members of a family.
class BattleSceneManager_PVP_Friend : public BattleSceneManager_PvP_Base {
public:
    /// Needs a FriendlyBattleInfo.
    void Init(const Any& sendData) override;

    FriendlyBattleInfo info;

    ENGINE_COMPONENT(BattleSceneManager_PVP_Friend, BattleSceneManager_PvP_Base)
};

/// The co-operative battle: a duel between players that also brings waves and places the cars as a story battle does.
class BattleSceneManager_PvP_CoOp : public BattleSceneManager_PvP_Base {
public:
    void Init(const Any& sendData) override;
    void OnLoadStart_Battle() override;
    void OnLoaded_Battle() override;
    void GameUpdate(float dt) override;
    void SetCarPosition() override;

    ENGINE_COMPONENT(BattleSceneManager_PvP_CoOp, BattleSceneManager_PvP_Base)
};
