/*
 * Keeps at most one battle open and stands between the rest of the game and that battle's manager.
 * Opening a battle clears the previous one, picks the manager class from the battle type, puts it
 * on a child object and initialises it. Questions about the type, frame updates and requests to
 * end or quit then go through `selectedBattleManager`, and most of them do nothing or answer for
 * `NONE` while it is empty. The free functions in `BattleTypes` sort the types and work without an
 * open battle.
 */
#include "battle/flow/battle_scene_manager_holder.h"

#include "battle/flow/battle_scene_manager_pve.h"
#include "battle/flow/battle_scene_manager_pvp.h"
#include "battle/flow/game_manager.h"
#include "battle/roster/battle_player_info_holder.h"
#include "battle/roster/battle_player_manager.h"
#include "core/object_pool.h"
#include "net/battle/network_rsv_data_holder.h"

ENGINE_REGISTER(BattleSceneManagerHolder)

namespace BattleTypes {

// This is not the opposite of `IsPvpBattle`: `Tutorial` is true in both and `PVP_FriendlyBattle`
// false in both. Types not listed, `NONE` among them, count as PVE.
bool IsPVE(BattleType stored)
{
    switch (stored) {
    case BattleType::PVP_User:
    case BattleType::PVP_AI:
    case BattleType::PVP_FriendlyBattle:
    case BattleType::PVP_AI_Test:
    case BattleType::PVP_CoOp: return false;
    default: return true;
    }
}

// Friendly battles are left out, so code that means them too has to ask for their type itself.
bool IsPvpBattle(BattleType stored)
{
    switch (stored) {
    case BattleType::Tutorial:
    case BattleType::PVP_User:
    case BattleType::PVP_AI:
    case BattleType::PVP_AI_Test:
    case BattleType::PVP_CoOp: return true;
    default: return false;
    }
}

// Several types share one name, so the type cannot be recovered from it.
std::string BattleName(BattleType stored)
{
    switch (stored) {
    case BattleType::Tutorial: return "Tutorial";
    case BattleType::PVP_User:
    case BattleType::PVP_AI:
    case BattleType::PVP_AI_Test:
    case BattleType::PVP_CoOp: return "PVP";
    case BattleType::PVE_TableBattle:
    case BattleType::PVE_Story:
    case BattleType::PVE_Test:
    case BattleType::PVE_Local_Test: return "PVE";
    case BattleType::PVP_FriendlyBattle: return "Friendly";
    case BattleType::PVE_Sponsor: return "Sponsor";
    default: return "Default";
    }
}

} // namespace BattleTypes

namespace {

// The child object takes its name from the manager's class, so each mode shows up under its own
// name in the scene.
template <class Manager>
Ref<BattleSceneManagerBase> Add(const Ref<SceneObject>& parent)
{
    const Ref<SceneObject> object = SceneObject::Create(std::string(Manager::StaticType().name), parent);
    return object->AddComponent<Manager>();
}

} // namespace

Ref<BattleSceneManagerBase> BattleSceneManagerHolder::OpenBattle(BattleType battleType, const Any& sendData)
{
    // The old battle has to go first, because `ClearBattleData` closes whatever
    // `selectedBattleManager` holds and would otherwise destroy the new one.
    if (selectedBattleManager)
        ClearBattleData();
    selectedBattleManager = _CreatesManager(battleType, sendData);
    return selectedBattleManager;
}

Ref<BattleSceneManagerBase> BattleSceneManagerHolder::_CreatesManager(BattleType type, const Any& sendData)
{
    Ref<BattleSceneManagerBase> manager;
    const Ref<SceneObject> self = GetObject();
    switch (type) {
    case BattleType::PVP_User: manager = Add<BattleSceneManager_PvP_User>(self); break;
    case BattleType::PVP_AI: manager = Add<BattleSceneManager_PvP_AI>(self); break;
    case BattleType::PVE_TableBattle: manager = Add<BattleSceneManager_PVE_TableBattle>(self); break;
    case BattleType::PVP_FriendlyBattle: manager = Add<BattleSceneManager_PVP_Friend>(self); break;
    case BattleType::PVE_Story: manager = Add<BattleSceneManager_PVE_Story>(self); break;
    case BattleType::PVE_Sponsor: manager = Add<BattleSceneManager_PVE_Sponsor>(self); break;
    case BattleType::PVP_AI_Test: manager = Add<BattleSceneManager_PvP_AI_Test>(self); break;
    case BattleType::PVP_CoOp: manager = Add<BattleSceneManager_PvP_CoOp>(self); break;
    case BattleType::PVE_Test: manager = Add<BattleSceneManager_PVE_Test>(self); break;
    case BattleType::PVE_Local_Test: manager = Add<BattleSceneManager_PVE_LocalTest>(self); break;
    // A type without a case, such as `Tutorial` or `NONE`, opens no battle, so callers of
    // `OpenBattle` have to expect an empty result.
    default: Debug::LogError("Cant create BattleManager!!"); return nullptr;
    }
    // The co-op battle reports itself as a duel between players everywhere.
    manager->battleType = type == BattleType::PVP_CoOp ? BattleType::PVP_User : type;
    // The type is set before `Init`, so a mode can read it there from its own field. The holder
    // still answers `NONE` at that moment, as `selectedBattleManager` is assigned only after this
    // returns.
    manager->Init(sendData);
    return manager;
}

void BattleSceneManagerHolder::ClearBattleData()
{
    zqObjectPoolManager::Instance()->ClearAll();
    GameManager::Instance()->ClearBattleData();
    BattlePlayerManager::Instance()->OnQuitBattle();
    BattlePlayerInfoHolder::Instance()->Clear();
    NetworkRsvDataHolder::Instance()->ClearBattleData();
    // The manager goes last, so the holder can still answer for the battle while the pools,
    // players and network data are being cleared.
    CloseBattle();
}

void BattleSceneManagerHolder::CloseBattle()
{
    if (!selectedBattleManager)
        return;
    SceneObject& object = selectedBattleManager->GetObject();
    object.SetActive(false);
    object.DestroyNow();
    // The reference is emptied last because `object` is reached through it.
    selectedBattleManager = nullptr;
}

Ref<NetControllerBase> BattleSceneManagerHolder::GameSceneNetCtrl() const
{
    // A battle must be open when this is called. The controller itself is empty until the mode has
    // made one.
    return selectedBattleManager->netController;
}

BattleType BattleSceneManagerHolder::GetNowBattleType() const
{
    // A co-op battle answers `PVP_User` here, as `_CreatesManager` stored it that way.
    return selectedBattleManager ? selectedBattleManager->battleType : BattleType::NONE;
}

bool BattleSceneManagerHolder::IsPVE() const
{
    // With no battle open the type is `NONE`, for which this is true.
    return BattleTypes::IsPVE(GetNowBattleType());
}

bool BattleSceneManagerHolder::IsPvpBattle() const
{
    return BattleTypes::IsPvpBattle(GetNowBattleType());
}

std::string BattleSceneManagerHolder::GetBattleTypeName()
{
    GameManager::Instance();
    return "DuelG";
}

void BattleSceneManagerHolder::SendEndPacket()
{
    if (selectedBattleManager)
        selectedBattleManager->SendEndPacket();
}

void BattleSceneManagerHolder::Quit()
{
    // This starts the way out but leaves `selectedBattleManager` set; `CloseBattle` or the next
    // `OpenBattle` removes the manager.
    if (selectedBattleManager)
        selectedBattleManager->ExitGameToLobby(GAME_ZONE_TYPE::Lobby);
}

void BattleSceneManagerHolder::GameUpdate(float dt)
{
    // The base manager adds this time to its battle clock.
    if (selectedBattleManager)
        selectedBattleManager->GameUpdate(dt);
}

void BattleSceneManagerHolder::GameFixedUpdate(float dt)
{
    if (selectedBattleManager)
        selectedBattleManager->GameFixedUpdate(dt);
}
