/*
 * Runs the 3-D search scene by switching its stands on and off and sending named events to its
 * state graph. Init leaves the player's stand alone in view, EnemySpotted brings up the opponent,
 * and Cancel hides it again. In the PvP scene an equipped gun runs Init anew, so that the player's
 * stand is dressed again from the current profile.
 */
#include "battle/screens/ready_for_battle.h"

#include "core/radio_station.h"
#include "engine/graph/state_graph.h"
#include "engine/render/camera.h"
#include "engine/ui/tween.h"

ENGINE_REGISTER(ReadyForBattleBase)
ENGINE_REGISTER(ReadyForBattle)
ENGINE_REGISTER(ReadyForSponsorBattle)

void ReadyForBattleBase::OnCreate()
{
    if (camera)
        _initialCameraLocalPosition = camera->GetObject().LocalPosition();
}

void ReadyForBattleBase::Init()
{
    GetObject().SetActive(true);
    myStand->UpdateStand(false);
    opponentStand->GetObject().SetActive(false);
}

void ReadyForBattleBase::SearchForPVP(BATTLE_POPUP_STATE state)
{
    FSM->SendEvent(state == BATTLE_POPUP_STATE::PVP_Friendly ? "FriendlyReady" : "Ready");
    myStand->TrigSearchAnimation();
}

void ReadyForBattleBase::Cancel()
{
    FSM->SendEvent("Cancel");
    opponentStand->GetObject().SetActive(false);
}

void ReadyForBattleBase::EnemySpotted()
{
    opponentStand->UpdateStand(true);
}

void ReadyForBattleBase::TutorialEnemySpotted()
{
    opponentStand->UpdateStandToJack();
}

void ReadyForBattleBase::ShakeCamera()
{
    cameraShakerTween->SetEnabled(true);
    // The tween is rewound before it plays, so that a later opponent shakes the camera from the
    // start and not from where the last shake ended.
    cameraShakerTween->ResetToBeginning();
    cameraShakerTween->PlayForward();
}

void ReadyForBattle::OnActivate()
{
    RadioStation::OnGunEquipped.Add(this, &ReadyForBattle::Init);
}

void ReadyForBattle::OnDeactivate()
{
    RadioStation::OnGunEquipped.Remove(this, &ReadyForBattle::Init);
}

void ReadyForBattle::Init()
{
    ReadyForBattleBase::Init();
    NPCStand->GetObject().SetActive(false);
}

void ReadyForBattle::ReadyForPVE(uint32_t carID, uint32_t npcID1, uint32_t npcID2, uint32_t npcID3, ZANTO::PVE mode)
{
    NPCStand->UpdateStand(carID, npcID1, npcID2, npcID3, mode);
}

void ReadyForSponsorBattle::SetCompanyInfo(const std::string& companyName)
{
    FSM->SendEvent(companyName);
}
