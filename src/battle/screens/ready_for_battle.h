#pragma once

#include "battle/screens/ready_for_battle_stand.h"
#include "core/ready_for_battle_popup_data.h"
#include "presentation/camera/camera_render_object.h"

namespace engine {
class StateGraph;
class Tween;
} // namespace engine

/// The small 3-D scene of the search screen, drawn into a picture of it: the player's stand on the left, the
/// opponent's on the right once found, and a graph that lights the scene as the search goes.
class ReadyForBattleBase : public CameraRenderObject {
public:
    /// Shows the player's stand alone.
    virtual void Init();
    void SearchForPVP(BATTLE_POPUP_STATE state);
    void Cancel();
    void EnemySpotted();
    void TutorialEnemySpotted();
    void ShakeCamera();

    Ref<engine::StateGraph> FSM;
    Ref<ReadyForBattleStand> myStand;
    Ref<ReadyForBattleStand> opponentStand;
    Ref<engine::Tween> cameraShakerTween;

protected:
    void OnCreate() override;

    Vec3 _initialCameraLocalPosition{};

    ENGINE_COMPONENT(ReadyForBattleBase, CameraRenderObject, FSM, myStand, opponentStand, cameraShakerTween)
};

/// The ready scene of a PvP search. It shows the player's stand again whenever a gun is equipped.
class ReadyForBattle : public ReadyForBattleBase {
public:
    void Init() override;
    /// Hands a mission's opponents to their stand. No screen asks for it now.
    void ReadyForPVE(uint32_t carID, uint32_t npcID1, uint32_t npcID2, uint32_t npcID3, ZANTO::PVE mode);

    Ref<ReadyForPVEBattleStand> NPCStand;

private:
    void OnActivate() override;
    void OnDeactivate() override;

    ENGINE_COMPONENT(ReadyForBattle, ReadyForBattleBase, NPCStand)
};

/// The ready scene of a sponsor battle, which the sponsor's company colours.
class ReadyForSponsorBattle : public ReadyForBattleBase {
public:
    void SetCompanyInfo(const std::string& companyName);

    ENGINE_COMPONENT(ReadyForSponsorBattle, ReadyForBattleBase)
};
