// What the tutorial steps do to the running battle: its AI, its cameras, its screen and the table battle's holds.

#include "battle/ai/shooter_ai.h"
#include "battle/ai/unit_ai.h"
#include "battle/camera/in_game_camera_manager.h"
#include "battle/flow/battle_scene_manager_holder.h"
#include "battle/flow/battle_scene_manager_pve.h"
#include "battle/flow/game_manager.h"
#include "battle/guns/gun_base.h"
#include "battle/hud/in_game_ui.h"
#include "battle/hud/input/aim_button.h"
#include "battle/hud/panels/battle_fire_ui_controller.h"
#include "battle/modes/table/net_controller_pve_table_battle.h"
#include "battle/roster/player.h"
#include "battle/skills/zq_skill_base.h"
#include "battle/skills/zq_skill_manager.h"
#include "battle/units/cars/zanto_car.h"
#include "battle/units/health_system.h"
#include "battle/units/shooters/shooter_base.h"
#include "battle/units/shooters/shooter_state_commander.h"
#include "battle/units/unit.h"
#include "data/assets/resource_manager.h"
#include "data/master/defs/defs_asset_bundle.h"
#include "engine/ui/widget.h"
#include "tutorials/aim_control_guide.h"
#include "tutorials/tutorial_actions.h"

#include <utility>

using ZANTO::BATTLE_TEAM;
using ZANTO::CharType;

namespace {

// The choice of the player who stands for a side is made here alone, so that the AI, animation,
// skill and effect calls for one side act on the same player. Callers test the result for null.
Ref<ZANTO::Player> SidePlayer(BATTLE_TEAM team)
{
    return BattlePlayerManager::Instance()->GetAnyPlayer(team, true, 0);
}

// A missing player and a missing unit both come back as null, so callers need a single test.
Ref<Unit> SideUnit(BATTLE_TEAM team, CharType type)
{
    const Ref<ZANTO::Player> player = SidePlayer(team);
    return player ? player->GetUnit(type) : nullptr;
}

// In any other kind of battle the cast gives null, and that is what turns DelayTutorialBattle and
// SetThrowSkillButton into calls without effect there.
Ref<BattleSceneManager_PVE_TableBattle> TableBattle()
{
    const Ref<BattleSceneManagerBase> manager = GameManager::OpenManager();
    return manager ? Ref<BattleSceneManager_PVE_TableBattle>{dynamic_cast<BattleSceneManager_PVE_TableBattle*>(
                         manager.Get())}
                   : nullptr;
}

// Null while the battle screen or its fire controls do not exist; the aim readers then report no
// drag.
Ref<AimButton> HudAimButton()
{
    const Ref<InGameUI> hud = InGameUI::Existing();
    return hud && hud->fireUI ? Ref<AimButton>{hud->fireUI->aimButton} : nullptr;
}

/// What a unit has lost of its health.
float LostHealth(const Ref<Unit>& unit)
{
    // A unit with 500 at most and 320 left has lost 180. A missing unit or one without health
    // counts as 0, so sums can be built without further tests.
    return unit && unit->health ? unit->health->maxHP - unit->health->currentHP() : 0;
}

} // namespace

// Goes through the side's whole list instead of SidePlayer, and passes over players without a main
// shooter or shooters without an AI. It switches the object that carries the AI, not a flag on the
// AI.
void TutorialActions::ActivateAI(BATTLE_TEAM target, bool activate)
{
    for (const Ref<ZANTO::Player>& player : BattlePlayerManager::Instance()->GetPlayers(target, true)) {
        const Ref<ShooterBase> shooter = player ? player->GetMainShooter() : nullptr;
        if (shooter && shooter->AI)
            shooter->AI->GetObject().SetActive(activate);
    }
}

void TutorialActions::ChangeTargetAI(BATTLE_TEAM target, CharType type, ZANTO::UNIT_AI_TYPE typeAI)
{
    if (const Ref<Unit> unit = SideUnit(target, type))
        unit->SetAI(typeAI, true);
}

// Asks for a shooter rather than for any unit, because the animator used here is reached through
// ShooterBase. Without a player, shooter or animator nothing happens.
void TutorialActions::ChangeTargetAnimation(BATTLE_TEAM target, CharType type, ZantoAnimationType customAnimation)
{
    const Ref<ZANTO::Player> player = SidePlayer(target);
    const Ref<ShooterBase> shooter = player ? player->GetShooter(type) : nullptr;
    if (shooter && shooter->zantoAnimator)
        shooter->zantoAnimator->SetCutsceneAnimationNum(customAnimation);
}

// Only raises a flag on the skill. True therefore means that the skill was found and marked, not
// that it has already been used.
bool TutorialActions::TargetUseTutorialSkill(BATTLE_TEAM target, uint32_t skillId)
{
    const Ref<ZANTO::Player> player = SidePlayer(target);
    const Ref<zqSkillManager> skills = player ? Ref<zqSkillManager>{player->skillManager} : nullptr;
    const Ref<zqSkillBase> skill = skills ? skills->GetActivatedSkill(static_cast<int64_t>(skillId)) : nullptr;
    if (!skill)
        return false;
    skill->customSkillFlag = true;
    return true;
}

// The unit must be a shooter and its AI a ShooterAI; if either cast fails, nothing is set. The
// value is stored as given, without limits, and NONE changes nothing.
void TutorialActions::SetShooterAIData(int unitId, SHOOTERAI_DATA_TYPE aiDataType, float value)
{
    const Ref<Unit> unit = BattlePlayerManager::Instance()->GetUnit(unitId);
    const auto* shooter = unit ? dynamic_cast<const ShooterBase*>(unit.Get()) : nullptr;
    auto* ai = shooter && shooter->AI ? dynamic_cast<ShooterAI*>(shooter->AI.Get()) : nullptr;
    if (ai && ai->shooterAIPersonalData && aiDataType == SHOOTERAI_DATA_TYPE::AGGRESSIVE)
        ai->shooterAIPersonalData->aggressiveness = value;
}

void TutorialActions::CreateFX(BATTLE_TEAM target, CharType type, BATTLE_EFFECT_POSITION_TYPE positionType,
                               const Ref<SceneObject>& effectTemplate)
{
    // The effect needs both the unit and a template; when either is null the call is passed over.
    if (const Ref<Unit> unit = SideUnit(target, type); unit && effectTemplate)
        FXCreator::Instance()->CreateEffect(unit, positionType, effectTemplate);
}

// The flag chooses between two ways: true hands over to the main camera and returns, while false
// goes on to set up the cinematic one.
void TutorialActions::ChangeIngameCamera(bool isFPSCamera)
{
    const Ref<InGameCameraManager> cameras = InGameCameraManager::Existing();
    if (!cameras)
        return;
    if (isFPSCamera) {
        cameras->CallChangeCameraToIngameCamera();
        return;
    }
    // A cinematic camera that is already running is not started again, only moved to the new
    // pivot. The 0 is the blend time, so the view changes at once.
    if (cameras->GetNowCameraType() != CAMERA_TYPE::CINEMA)
        cameras->ChangeCameraToCinematicCamera(nullptr, 0);
    cameras->SetCinematicCameraPivot(CinematicCameraPivot::MyMainCamera);
}

void TutorialActions::ForceChangeCinematicToIngameCamera()
{
    if (const Ref<InGameCameraManager> cameras = InGameCameraManager::Existing())
        cameras->ForceChangeCinematicToIngameCamera();
}

// The team's number is cast straight to a pivot with no table between, so the two enums must keep
// matching numbers. The camera change is asked for first, then the pivot, then the flight.
void TutorialActions::PlayCameraAnimation(BATTLE_TEAM target, CameraAinmationType type)
{
    constexpr float kBlendSeconds = 0.5f;
    const Ref<InGameCameraManager> cameras = InGameCameraManager::Existing();
    if (!cameras)
        return;
    // Blends over half a second, and is asked for even when the cinematic camera already runs,
    // unlike in ChangeIngameCamera.
    cameras->ChangeCameraToCinematicCamera(nullptr, kBlendSeconds);
    // The sides' numbers are the pivots of their main shooters: 1 the player's own, 2 the opponent's.
    cameras->SetCinematicCameraPivot(static_cast<CinematicCameraPivot>(static_cast<int>(target)));
    cameras->PlayCinematicCameraAnimation(static_cast<int32_t>(type));
}

// The argument is a hold, not a start signal: GameStart(true) delays the battle just as
// DelayTutorialBattle(true) does, and false lifts the delay.
void TutorialActions::GameStart(bool isDelay)
{
    DelayTutorialBattle(isDelay);
}

void TutorialActions::DelayTutorialBattle(bool delay)
{
    if (const Ref<BattleSceneManager_PVE_TableBattle> table = TableBattle())
        table->DelayBattle(delay);
}

// Reaches the battle's net controller rather than the manager itself, so it has its own cast. A
// missing manager or controller, or a controller of another type, ends the call without effect.
void TutorialActions::GameLoadingActivate()
{
    const Ref<BattleSceneManagerBase> manager = GameManager::OpenManager();
    auto* controller = manager && manager->netController
                           ? dynamic_cast<NetController_PVE_TableBattle*>(manager->netController.Get())
                           : nullptr;
    if (controller)
        controller->DelayLoadingDeactivate();
}

// True asks for the lock, so a step that wants the button usable passes false.
void TutorialActions::SetThrowSkillButton(bool _lock)
{
    if (const Ref<BattleSceneManager_PVE_TableBattle> table = TableBattle())
        table->skillButtonLock(_lock);
}

// A drag of (3, 4) gives 25, not 5, so a caller has to compare it with the square of the length it
// wants.
float TutorialActions::GetDistUserAimMoving()
{
    const Vec2 drag = GetVectorUserAimMoving();
    return drag.x * drag.x + drag.y * drag.y;
}

// Gives (0, 0) without an aim button, which a caller cannot tell from a drag of no length.
Vec2 TutorialActions::GetVectorUserAimMoving()
{
    const Ref<AimButton> aim = HudAimButton();
    return aim ? aim->GetDragVector() : Vec2{};
}

// The result points to a state held elsewhere, so the caller must not delete it. A missing player,
// shooter or commander gives the address of DIE instead of null.
const STATE_BASE* TutorialActions::GetNowUserMainShooterState()
{
    const Ref<ZANTO::Player> user = BattlePlayerManager::Instance()->GetUserPlayer();
    const Ref<ShooterBase> shooter = user ? user->GetMainShooter() : nullptr;
    if (!shooter || !shooter->shooterCommander)
        return &SHOOTER_STATE::DIE;
    return shooter->shooterCommander->GetState();
}

// The ten flags are passed on by position. They are all bool, so a swapped pair would still
// compile and show the wrong part; the order here must follow ForceShowInGameUI.
void TutorialActions::ShowInGameUI(bool hp, bool fire, bool skill, bool gun, bool character, bool throwbtn,
                                   bool charging, bool menu, bool pve, bool swap)
{
    if (const Ref<InGameUI> hud = InGameUI::Existing())
        hud->ForceShowInGameUI(hp, fire, skill, gun, character, throwbtn, charging, menu, pve, swap);
}

void TutorialActions::SetAllInGameUI()
{
    if (const Ref<InGameUI> hud = InGameUI::Existing())
        hud->ShowInGameUI(true);
}

// Measures what is missing at this moment and keeps no total, so health regained lowers the
// result. With 120 lost by the shooter and 300 by the car, both flags give 420, addCar alone 300,
// and neither 0.
float TutorialActions::GetDamage(bool addShooter, bool addCar)
{
    const Ref<ZANTO::Player> enemy = BattlePlayerManager::Instance()->GetFirstEnemyPlayer();
    if (!enemy)
        return 0;
    float damage = 0;
    if (addShooter)
        damage += LostHealth(enemy->GetMainShooter());
    if (addCar)
        damage += LostHealth(enemy->GetCar());
    return damage;
}

// Relies on the order of UNIT_PART: the car's parts form one unbroken run and the shooter's
// another. A new part is found only if its number falls inside the run of the unit it belongs to.
Ref<SceneObject> TutorialActions::GetEnemyPartTransform(ZANTO::UNIT_PART partType)
{
    using ZANTO::UNIT_PART;
    const Ref<ZANTO::Player> enemy = BattlePlayerManager::Instance()->GetFirstEnemyPlayer();
    if (!enemy)
        return nullptr;
    const int part = static_cast<int>(partType);
    // Both ends count, so CAR_ENGINE and CAR_BODY themselves belong to the car.
    if (part >= static_cast<int>(UNIT_PART::CAR_ENGINE) && part <= static_cast<int>(UNIT_PART::CAR_BODY))
        return BattlePlayerManager::GetUnitPartTransform(enemy->GetCar(), partType);
    if (part >= static_cast<int>(UNIT_PART::SHOOTER_ROOTBONE) &&
        part <= static_cast<int>(UNIT_PART::SHOOTER_WEAPONPARTBONE_LEFT))
        return BattlePlayerManager::GetUnitPartTransform(enemy->GetMainShooter(), partType);
    return nullptr;
}

namespace {

// Looks up the selected gun at the time of the call. Adding and removing a callback therefore have
// to happen with the same gun in hand to reach the same handler.
Ref<BattleObject> UsersGun()
{
    const Ref<ZANTO::Player> user = BattlePlayerManager::Instance()->GetUserPlayer();
    const Ref<ShooterBase> shooter = user ? user->GetMainShooter() : nullptr;
    return shooter ? Ref<BattleObject>{shooter->selectedGun()} : nullptr;
}

// The car is looked up anew for each call, and null without an enemy makes the callers do nothing.
Ref<BattleObject> EnemysCar()
{
    const Ref<ZANTO::Player> enemy = BattlePlayerManager::Instance()->GetFirstEnemyPlayer();
    return enemy ? Ref<BattleObject>{enemy->GetCar()} : nullptr;
}

// Adding and removing walk this one list, so an event put in here is taken care of on both sides.
constexpr BATTLE_EVENT_TYPE kHitPointEvents[] = {BATTLE_EVENT_TYPE::HIT_HEAD, BATTLE_EVENT_TYPE::HIT_ENGINE};

} // namespace

// One callback is added under both events and receives only a float, so it cannot tell from its
// argument which of the two occurred.
void TutorialActions::RegistHitPointCallback(const Callback<float>& callback)
{
    if (const Ref<BattleObject> gun = UsersGun()) {
        for (const BATTLE_EVENT_TYPE type : kHitPointEvents)
            gun->eventCallbackHandler.AddEvent(type, callback);
    }
}

// Takes the callback out of both events; it has to be the one given to RegistHitPointCallback.
void TutorialActions::UnregistHitPointCallback(const Callback<float>& callback)
{
    if (const Ref<BattleObject> gun = UsersGun()) {
        for (const BATTLE_EVENT_TYPE type : kHitPointEvents)
            gun->eventCallbackHandler.EraseEvent(type, callback);
    }
}

void TutorialActions::RegistCarDamagedLevelCallback(BATTLE_EVENT_TYPE type, const Callback<float>& callback)
{
    if (const Ref<BattleObject> car = EnemysCar())
        car->eventCallbackHandler.AddEvent(type, callback);
}

// The type has to be the one used when adding, since the callback is looked for under that event
// alone.
void TutorialActions::UnregistCarDamagedLevelCallback(BATTLE_EVENT_TYPE type, const Callback<float>& callback)
{
    if (const Ref<BattleObject> car = EnemysCar())
        car->eventCallbackHandler.EraseEvent(type, callback);
}

// The callback is bound to this object and _OnUnitDamaged, whose body is empty, so a change of
// health has no effect here.
void TutorialActions::RegistDamagedCallback(int unitID)
{
    if (const Ref<Unit> unit = BattlePlayerManager::Instance()->GetUnit(unitID))
        unit->eventCallbackHandler.AddEvent(BATTLE_EVENT_TYPE::UNIT_HP_CHANGED,
                                            {this, &TutorialActions::_OnUnitDamaged});
}

void TutorialActions::UnregistDamagedCallback(int unitID)
{
    // An equal callback is built again from the same object and method, which is why none has to
    // be stored between the two calls.
    if (const Ref<Unit> unit = BattlePlayerManager::Instance()->GetUnit(unitID))
        unit->eventCallbackHandler.EraseEvent(BATTLE_EVENT_TYPE::UNIT_HP_CHANGED,
                                              {this, &TutorialActions::_OnUnitDamaged});
}

void TutorialActions::CreateAimControlUI()
{
    constexpr char kGuideTemplate[] = "ControlArrow";
    // An existing guide is used again, so the loading and placing below happen only while there is
    // none. If the template cannot be loaded, nothing is kept and the next call tries again.
    if (!_aimcontrol) {
        const Ref<SceneObject> anchor = GetAnchor();
        const Ref<SceneObject> original =
            anchor ? ResourceManager::Instance()->LoadAssetFromAssetBundle<SceneObject>(
                         DefsAssetBundle::Tutorial, kGuideTemplate, LoadedAssetType::CommonAsset)
                   : nullptr;
        if (!original)
            return;
        const Ref<SceneObject> created = engine::Instantiate(original, anchor);
        created->SetLocalPosition({});
        created->SetLocalScale({1, 1, 1});
        // The depth is taken from the counter at the moment of making; a guide that is used again
        // keeps it.
        if (engine::Widget* widget = engine::Widget::Of(*created))
            widget->SetDepth(_tutorial_current_depth);
        created->SetActive(true);
        _aimcontrol = created->GetComponent<AimControlGuide>();
        // A copy without the guide component could not be found again through _aimcontrol, so it
        // is destroyed at once.
        if (!_aimcontrol) {
            created->Destroy();
            return;
        }
    }
    // Reached by a new guide and a reused one alike, so both begin from the same state.
    _aimcontrol->OnReset();
}

// The member is emptied before the object goes, so a second call finds nothing to do and the next
// CreateAimControlUI makes a new guide. The whole object is destroyed, not just its component.
void TutorialActions::DestroyAimControlUI()
{
    if (const Ref<AimControlGuide> guide = std::exchange(_aimcontrol, {}))
        guide->GetObject().Destroy();
}
