/*
 * Resolves the open battle's manager through one holder at each call, so no copy of it is kept
 * here that could outlive the battle. Getters that go through `_Open()` give an empty value while
 * no battle is open; the setters, `curState()`, `LoadEnd()` and `ReadyToGo()` dereference the
 * manager and need an open one. While active, the component listens to the radio station: a load
 * start builds or reuses the camera rig, and a battle end is passed to the camera and switches the
 * ear sounds off. The handlers of the web reply raise `recievedGameResult` on success and on
 * failure, and `ClearBattleData()` lowers it again.
 */
#include "battle/flow/game_manager.h"
#include "battle/sound/battle_ear_sound_controller.h"

#include "battle/ai/track/car_path_manager.h"

#include "battle/camera/in_game_camera_manager.h"
#include "battle/developer/battle_test_option_manager.h"
#include "battle/flow/item_manager.h"
#include "battle/hud/in_game_ui.h"
#include "battle/modes/net_controller_base.h"
#include "battle/roster/battle_player_manager.h"
#include "battle/roster/player.h"
#include "core/radio_station.h"
#include "core/zanto_answer.h"
#include "data/assets/prepare_asset.h"
#include "data/assets/resource_manager.h"
#include "data/master/rows/battles.h"
#include "lobby/shell/options/ingame_option_popup.h"
#include "net/battle/network_rsv_data_holder.h"
#include "net/web/local_user_data.h"
#include "net/web/records/battle_result.h"
#include "net/web/requests/league_requests.h"
#include "net/web/user_data.h"
#include "net/web/was_packet.h"
#include "platform/native_manager.h"
#include "ui/behaviours/send_message.h"
#include "ui/popup_manager.h"

ENGINE_REGISTER(GameManager)
ENGINE_REGISTER(BattleSceneStarter)
ENGINE_REGISTER(SetMessageTargetGameManager)

namespace {
// Hands over a function rather than the object, because this runs during static initialisation:
// `Instance()` is reached only when the function is called. The constant exists for the side
// effect of its initialiser, and nothing reads it.
[[maybe_unused]] const bool kLinked = BattleLink::Register([]() -> BattleLink& { return *GameManager::Instance(); });
} // namespace

// Any state other than `Wating` counts as begun, including states that follow the fight. Without
// an open manager the answer is false.
bool GameManager::BattleBegun() const
{
    const auto battle = battleSceneManagerHolder->GetManager();
    return battle && battle->battleState != BattleState::Wating;
}

void GameManager::CloseBattle()
{
    battleSceneManagerHolder->CloseBattle();
}

void GameManager::GetPrepareList(std::vector<PrepareAsset>& list) const
{
    // The type decides which lists are joined. PVE_Story takes waves, the local user's assets and
    // the common ones; PVE_TableBattle takes waves and the common ones; PVP_AI, having no waves,
    // takes the local user's, the enemy's and the common ones. With no battle open the type is
    // NONE, which goes the same way as PVP_AI.
    const BattleType type = battleType();
    const bool hasWaves =
        type == BattleType::PVE_Sponsor || type == BattleType::PVE_Story || type == BattleType::PVE_TableBattle;
    if (hasWaves) {
        // A type with waves can only have come from an open manager, since `battleType()` answers
        // NONE otherwise, so `battle` is set here. Its `mapInfo` must be filled in before the list
        // is asked for.
        const auto battle = battleSceneManagerHolder->GetManager();
        ItemManager::Instance()->GetStoryBattlePrepareList(battle->mapInfo->Spawn_TBattleWave_ID, list);
    }
    if (type != BattleType::PVE_TableBattle)
        LocalUserData::Instance()->GetPrepareList(list, LoadedAssetType::MaintainAsset);
    if (!hasWaves)
        EnemyUserData::Instance()->GetPrepareList(list, LoadedAssetType::InGameAsset);
    ItemManager::Instance()->GetPrepareList(list);
}

void GameManager::OnCreate()
{
    // A holder that is already there is kept, so a second call does not replace it along with the
    // battle it holds.
    if (battleSceneManagerHolder)
        return;
    const Ref<SceneObject> holder = SceneObject::Create("BattleSceneManagerHolder", GetObject());
    battleSceneManagerHolder = holder->AddComponent<BattleSceneManagerHolder>();
}

void GameManager::OnActivate()
{
    // Each subscription has its counterpart in `OnDeactivate()`. A handler added here needs the
    // same pair removed there, or a switched-off manager would go on reacting to the bus.
    RadioStation::OnDuelLoadStart.Add(this, &GameManager::_OnLoadStart);
    RadioStation::OnDuelLoaded.Add(this, &GameManager::_OnLoaded);
    RadioStation::OnDuelLoadEnd.Add(this, &GameManager::_OnLoadEnd);
    RadioStation::OnDuelEnd.Add(this, &GameManager::OnEnd_Battle);
}

void GameManager::OnDeactivate()
{
    RadioStation::OnDuelLoadStart.Remove(this, &GameManager::_OnLoadStart);
    RadioStation::OnDuelLoaded.Remove(this, &GameManager::_OnLoaded);
    RadioStation::OnDuelLoadEnd.Remove(this, &GameManager::_OnLoadEnd);
    RadioStation::OnDuelEnd.Remove(this, &GameManager::OnEnd_Battle);
}

void GameManager::OnFrame()
{
    if (battleSceneManagerHolder)
        battleSceneManagerHolder->GameUpdate(Time::Delta());
}

Ref<BattleSceneManagerBase> GameManager::OpenManager()
{
    // `Existing()` rather than `Instance()`, so that merely asking for the open battle does not
    // create a game manager.
    const Ref<GameManager> game = Existing();
    return game ? game->_Open() : nullptr;
}

Ref<BattleSceneManagerBase> GameManager::_Open() const
{
    return battleSceneManagerHolder ? battleSceneManagerHolder->GetManager() : nullptr;
}

Ref<InputControllerBase> GameManager::battleShooterContoller() const
{
    const auto open = _Open();
    return open ? open->battleShooterContoller : nullptr;
}

Ref<InGameUI> GameManager::inGameUI() const
{
    const auto open = _Open();
    return open ? open->inGameUI : nullptr;
}

InGameUI* GameManager::OpenHud()
{
    // Walks raw pointers and reads `selectedBattleManager` directly, checking every step for null.
    // The result holds no reference, so use it at once and do not store it.
    const GameManager* game = ExistingObject();
    const BattleSceneManagerHolder* holder = game ? game->battleSceneManagerHolder.Get() : nullptr;
    const BattleSceneManagerBase* open = holder ? holder->selectedBattleManager.Get() : nullptr;
    return open ? open->inGameUI.Get() : nullptr;
}

void GameManager::inGameUI(const Ref<InGameUI>& value) const
{
    battleSceneManagerHolder->GetManager()->inGameUI = value;
}

float GameManager::timer() const
{
    const auto open = _Open();
    // A 0 can mean a timer at zero as well as no open battle; `OpenManager()` tells the two apart.
    return open ? open->timer : 0;
}

void GameManager::timer(float value) const
{
    battleSceneManagerHolder->GetManager()->timer = value;
}

Ref<CarPathManager> GameManager::carPathManager() const
{
    const auto open = _Open();
    return open ? open->carPathManager : nullptr;
}

void GameManager::carPathManager(const Ref<CarPathManager>& value) const
{
    battleSceneManagerHolder->GetManager()->carPathManager = value;
}

Ref<BattleEarSoundController> GameManager::earSoundController() const
{
    const auto open = _Open();
    return open ? open->earSoundController : nullptr;
}

void GameManager::earSoundController(const Ref<BattleEarSoundController>& value) const
{
    battleSceneManagerHolder->GetManager()->earSoundController = value;
}

BattleState GameManager::curState() const
{
    return battleSceneManagerHolder->GetManager()->battleState;
}

BattleType GameManager::battleType() const
{
    const auto open = _Open();
    return open ? open->battleType : BattleType::NONE;
}

std::string GameManager::BattleName() const
{
    return BattleTypes::BattleName(battleType());
}

Ref<ZANTO::Player> GameManager::Me() const
{
    return BattlePlayerManager::Instance()->GetUserPlayer();
}

void GameManager::LoadEnd() const
{
    battleSceneManagerHolder->GetManager()->SendLoadEnd();
}

void GameManager::ReadyToGo() const
{
    battleSceneManagerHolder->GetManager()->ReadyToGo();
}

// The player with less `user_pvp_reward_gold` is behind: 300 against 500 gives true. On equal gold
// the higher `player_id` is behind, so with 500 each and ids 12 and 7, player 12 gets true and
// player 7, asking with the roles swapped, gets false. That keeps the two sides' answers opposite.
// While either player is missing the answer is false.
bool GameManager::IsLocalUserBack() const
{
    const Ref<BattlePlayerManager> registry = BattlePlayerManager::Instance();
    const Ref<ZANTO::Player> me = registry->GetMyPlayer();
    const Ref<ZANTO::Player> enemy = registry->GetFirstEnemyPlayer();
    if (!me || !enemy)
        return false;
    const cPlayerData& mine = *me->playerInfo->playerData;
    const cPlayerData& theirs = *enemy->playerInfo->playerData;
    if (mine.user_pvp_reward_gold < theirs.user_pvp_reward_gold)
        return true;
    if (mine.user_pvp_reward_gold == theirs.user_pvp_reward_gold)
        return mine.player_id > theirs.player_id;
    return false;
}

void GameManager::ClearBattleData()
{
    // The next battle waits for its own result.
    recievedGameResult = false;
    // The setter needs an open battle, and a getter that returned something proves there is one.
    // That is why both resets sit inside their checks; with no battle open this method only lowers
    // the flag.
    if (const Ref<CarPathManager> paths = carPathManager()) {
        paths->Clear();
        carPathManager(nullptr);
    }
    if (earSoundController()) {
        earSoundController()->Clear();
        earSoundController(nullptr);
    }
}

void GameManager::OnLoadStart_Battle()
{
    // The rig is made once and reused by later battles. If the template cannot be loaded,
    // `cameraManager` stays empty and the next load start tries again.
    if (!cameraManager) {
        const Ref<SceneObject> original = ResourceManager::Instance()->LoadAssetFromAssetBundle<SceneObject>(
            "battle_camera", "InGameCameraManager", LoadedAssetType::InGameAsset);
        if (original) {
            const Ref<SceneObject> rig = engine::Instantiate(original, GetObject());
            // Puts the copy at its parent's origin, whatever position the template was saved with.
            rig->ResetLocalTransform();
            cameraManager = rig->GetComponent<InGameCameraManager>();
        }
    }
    // Runs at every load start, for a reused rig as well as a new one. The camera is loaded before
    // it is initialised.
    if (cameraManager) {
        cameraManager->LoadCamera();
        cameraManager->InitCamera();
    }
}

void GameManager::OnEnd_Battle(const Shared<ZantoPacket::BattleEndInfo>& /*data*/)
{
    if (cameraManager)
        cameraManager->OnEnd_Battle();
    // Only switches the object off. The reference stays with the battle until `ClearBattleData()`
    // clears and drops it.
    if (const Ref<BattleEarSoundController> ears = earSoundController())
        ears->GetObject().SetActive(false);
}

void GameManager::OnStart_Battle()
{
    if (cameraManager)
        cameraManager->OnStart_Battle();
}

void GameManager::OnStartAfter_Battle()
{
    BattleTestOptionManager::Instance()->SetActivate(true);
}

WasDataResult GameManager::WasCustomGameResultFn(WASReader& reader)
{
    // Other keys are reported as a success and left unread, so an extra key does not fail the
    // reply.
    if (reader.key != "battle_result")
        return WasDataResult::Success();
    // The stored result is replaced only when the record can be read. The flag below is raised
    // either way, so that waiting for the result comes to an end.
    if (const auto result = reader.Read<MasterData::BattleResult>())
        NetworkRsvDataHolder::Instance()->battleResult = Make<MasterData::BattleResult>(*result);
    ZantoAnswer::LogBattleFlow("Battle Result");
    recievedGameResult = true;
    return WasDataResult::Success();
}

void GameManager::ReadGameResult(WASReader& reader)
{
    WasCustomGameResultFn(reader);
}

void GameManager::WasErrorGameResultFn()
{
    recievedGameResult = true;
}

void GameManager::EndBattle()
{
    // Only opens the popup; this method itself changes nothing in the battle.
    PopupManager::Open<IngameOptionPopup>();
}

void GameManager::BattleQuit()
{
    if (!battleSceneManagerHolder)
        return;
    // Without an open battle or a net controller there is no one to ask, and the call does
    // nothing.
    if (const auto open = battleSceneManagerHolder->GetManager(); open && open->netController)
        open->netController->Req_BS_Exit();
}

void GameManager::Quit()
{
    // PVP_AI sends the end packet through the holder; all other types, NONE included, request the
    // user's league instead.
    if (battleType() != BattleType::PVP_AI)
        WAS_GET_USER_LEAGUE::Create().Send(true);
    else
        battleSceneManagerHolder->SendEndPacket();
    // The HUD is found through the open battle, so it is hidden before the holder is told to quit.
    if (const Ref<InGameUI> hud = inGameUI())
        hud->GetObject().SetActive(false);
    battleSceneManagerHolder->Quit();
}

void GameManager::Vibrate()
{
    NativeManager::Instance()->Viberate(NativeManager::VIBRATE_TYPE::NONE);
}

bool GameManager::HasAccountUser() const
{
    // An `account_idx` of 0 stands for no account.
    return LocalUserData::Instance()->account_idx != 0;
}

void GameManager::ExitGame()
{
    if (battleSceneManagerHolder)
        battleSceneManagerHolder->ClearBattleData();
}

void SetMessageTargetGameManager::OnFirstFrame()
{
    if (const Ref<SendMessage> message = GetComponent<SendMessage>())
        message->target = Ref<SceneObject>{GameManager::Instance()->GetObject()};
    // The target needs setting only once, so the component goes idle even when its object has no
    // `SendMessage`.
    SetEnabled(false);
}
