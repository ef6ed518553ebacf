/*
 * Opens the battle search screen, and leaves it for the lobby or for a battle against the
 * computer.
 */
#include "battle/flow/screens/ready_for_battle_popup.h"

#include "battle/flow/game_manager.h"
#include "core/ceo.h"
#include "core/zq_scene_manager.h"
#include "net/battle/net_controller_base.h"

ENGINE_REGISTER(ReadyForBattlePopup, OnClickAIBattle, OnClickBack)

void ReadyForBattlePopup::OnOpenEnter(const Any& data, const Callback<>& open)
{
    // Data of another type, or none, leaves _data as it was, which is PVP on a first opening.
    if (const auto* given = data.TryGet<ReadyForBattlePopupData>())
        _data = *given;
    developerButtons->SetActive(CEO::Instance()->debugMode);
    PushBackAction({this, &ReadyForBattlePopup::OnClickBack});
    PopupBase::OnOpenEnter(data, open);
}

void ReadyForBattlePopup::OnClickAIBattle()
{
    // A press counts only while the global state is Idle.
    if (CEO::Instance()->state != GlobalState::Idle)
        return;
    const Ref<BattleSceneManagerHolder> holder = GameManager::Instance()->battleSceneManagerHolder;
    // The match is requested only once OpenBattle has succeeded.
    if (holder->OpenBattle(BattleType::PVP_AI))
        holder->GameSceneNetCtrl()->Req_WAS_Match();
}

void ReadyForBattlePopup::OnClickBack()
{
    zqSceneManager::Instance()->ChangeGameZone(GAME_ZONE_TYPE::Lobby);
}
