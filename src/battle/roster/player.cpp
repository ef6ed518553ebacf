/*
 * Builds one battle participant from its record and carries the battle's steps to its driver,
 * shooters and car. Setup must come first: it makes the units, fills the seats, the car set and
 * the unit list, and seats and layers the objects. InitForBattle then picks the side of the track,
 * indexes the units by id and puts the player in play. Later steps reach the units through
 * RunFunctionAllUnit and RunFunctionShooter, which pass over empty seats, so a player without a
 * car or a shooter still works. The timed endings, such as death and running away, are routines
 * that switch the player off after a wait.
 */
#include "battle/roster/player.h"

#include "battle/guns/battle_gun_manager.h"
#include "battle/guns/hits/bullet_board.h"
#include "battle/hud/gauges/player_ui_controller.h"
#include "battle/hud/markers/player_focus_ui.h"
#include "battle/hud/markers/select_target_player.h"
#include "battle/skills/zq_skill_manager.h"
#include "battle/status_effects/status_effect_manager.h"
#include "ui/world/followers.h"

#include "battle/ai/track/car_path_runner.h"
#include "battle/ai/track/tracker.h"
#include "battle/ai/unit_ai.h"

#include "battle/camera/in_game_camera_manager.h"
#include "battle/flow/game_manager.h"
#include "battle/flow/item_manager.h"
#include "battle/roster/battle_player_controller.h"
#include "battle/roster/battle_player_loader.h"
#include "battle/roster/battle_player_manager.h"
#include "battle/roster/player_state.h"
#include "battle/units/cars/unit_car.h"
#include "battle/units/cars/zanto_car.h"
#include "battle/units/health_system.h"
#include "battle/units/shooters/driver.h"
#include "battle/units/shooters/shooter.h"
#include "battle/units/zanto_animators.h"
#include "cutscenes/player_cutscene_fsm.h"
#include "presentation/models/item_models.h"

namespace ZANTO {

// Show hands _ShowOn and _ShowOff to CallAfter as strings, so renaming either means changing this
// list and that string together.
ENGINE_REGISTER(Player, _ShowOn, _ShowOff, _ThrowGun, Reset, StartAI)

namespace {

constexpr float kShowOnDelay = 1;
constexpr float kShowOffDelay = 5;
// Seconds that a dead player's object stays in the scene before _Deactivate switches it off.
constexpr float kDeactivateDelay = 5;
constexpr float kBulletBoardBackYaw = 0;
constexpr float kBulletBoardFrontYaw = 180;
/// The staging slot ahead, where a car that runs away leaves the field.
constexpr TrackPositionZone::Zone kRunawayZone = 9;

/// Layers that keep their own when the team's layer is laid on a player.
constexpr std::string_view kOwnLayers[] = {"Ignore Raycast", "TouchObject",          "BulletBoard",
                                           "Trigger",        "GlobalProjectorLayer", "SelectTargetLayer"};

void ResetLocal(SceneObject& object)
{
    object.SetLocalScale(Vec3{1});
    object.SetLocalRotation(Quat{1, 0, 0, 0});
    object.SetLocalPosition(Vec3{0});
}

// Links both ways: the unit keeps its health, and the health knows its player and unit. When no
// health is found the unit's own field is left as it was, which is why the death checks test it
// first. Seated shooters pass here twice during Setup, and the second pass only writes the same
// links again.
void BindHealth(const Ref<SceneObject>& object, const Ref<Player>& player, const Ref<Unit>& unit)
{
    const Ref<HealthSystem> health = object->GetComponentInChildren<HealthSystem>(true);
    if (!health)
        return;
    unit->health = health;
    health->OwnerPlayer = player;
    health->SetOwnerUnit(unit);
}

// Without a hit point record the object's health data is left untouched.
void CopyHP(const Ref<SceneObject>& object, const Shared<cAvataHPInfo>& hp)
{
    if (hp)
        ItemManager::Instance()->UpdateAvataHpData(object, *hp);
}

/// Depth first, a child compared before its own children are searched.
Ref<SceneObject> FindDeep(const SceneObject& root, std::string_view name)
{
    for (const Ref<SceneObject>& child : root.Children()) {
        if (child->name == name)
            return child;
        // A match deep in an earlier child wins over a later sibling: with children A and X, where
        // A also holds an X, the X inside A is returned. The root itself is not compared.
        if (const Ref<SceneObject> found = FindDeep(*child, name))
            return found;
    }
    return nullptr;
}

/// Walks the children where they stand: a list of each one's would be made and freed for every object of a player.
void ListBelow(const SceneObject& root, std::vector<Ref<SceneObject>>& all)
{
    for (int i = 0; i < root.ChildCount(); ++i) {
        SceneObject& child = root.Child(i);
        // A parent is listed before its children, and the root is left out.
        all.emplace_back(child);
        ListBelow(child, all);
    }
}

void SwitchAI(Unit& unit, bool enable)
{
    if (unit.AI)
        unit.AI->Enable(enable);
}

} // namespace

// Made here and not in Setup, so OnDie can call Despawn without a null check.
Player::Player() : spawnEventController(Make<PlayerSpawnEventController>()) {}

// Look-ups.

Ref<Unit> Player::GetUnit(CharType type) const
{
    // The car has no entry among the seats, so it is answered from the car set.
    if (type == CharType::Car)
        return GetCar();
    return GetShooter(type);
}

// Finds a unit only after OnPlay has indexed the unit list; before that the units are reachable by
// seat alone.
Ref<Unit> Player::GetUnit(int32_t unitId) const
{
    return units.ValueOr(unitId);
}

Ref<ShooterBase> Player::GetShooter(CharType type) const
{
    // Searched with find, because the index operator would add an empty seat for a type that
    // nobody holds.
    const auto seat = passengers_charType.find(type);
    return seat != passengers_charType.end() ? seat->second.shooter : nullptr;
}

// None also when a car model was made but carries no battle car, since CreateCar then leaves
// zantoCar unset.
Ref<ZantoCar> Player::GetCar() const
{
    return carSet ? carSet->zantoCar : nullptr;
}

Ref<SceneObject> Player::getCameraDefalutTransform() const
{
    return isBackPos ? cameraPostionDefaultFront : cameraPostionDefaultBack;
}

// A car without a health never counts as dead.
bool Player::IsCarDead() const
{
    const Ref<ZantoCar> car = GetCar();
    return car && car->health && car->health->dead;
}

// One dead unit is enough: a player whose driver lives but whose gunner is dead is dead. Units
// without a health are passed over.
bool Player::IsDead() const
{
    for (const auto& [seat, set] : passengers_charType)
        if (set.shooter && set.shooter->health && set.shooter->health->dead)
            return true;
    return IsCarDead();
}

// Takes the units from the seats and then the car set, not from the unit list, so a unit known
// only to AddUnit is not reached.
void Player::RunFunctionAllUnit(const std::function<void(Unit&)>& action) const
{
    for (const auto& [seat, set] : passengers_charType)
        if (set.shooter)
            action(*set.shooter);
    if (const Ref<ZantoCar> car = GetCar())
        action(*car);
}

void Player::RunFunctionShooter(SHOOTER_TYPE kind, const std::function<void(ShooterBase&)>& action) const
{
    for (const auto& [seat, set] : passengers_charType) {
        if (!set.shooter)
            continue;
        const bool driver = seat == CharType::Driver;
        // For DRIVER the left comparison is true and matches the driver's seat alone; for SHOOTER
        // it is false and matches the seats that are not the driver's.
        if (kind == SHOOTER_TYPE::ALL || (kind == SHOOTER_TYPE::DRIVER) == driver)
            action(*set.shooter);
    }
}

// Set-up.

void Player::Setup(bool isLocal)
{
    // Written into the player's record first, where IsLocalUser reads it. The record and its
    // player data must be set before this call.
    playerInfo->playerData->localUser = isLocal;
    if (!UIController)
        UIController = GetObject().GetComponent<PlayerUIController>();
    if (UIController)
        UIController->Enable();
    tracker = GetObject().GetComponent<Tracker>();
    if (tracker)
        tracker->CreateTracker();
    // The order matters: CreateCar hands on the tracker made above, and RebindTransform seats only
    // shooters that already have an entry among the passengers.
    CreateDriver();
    CreateShooter();
    CreateCar();
    RebindTransform();
    for (const auto& [seat, set] : passengers_charType)
        if (set.avatar)
            set.avatar->Broadcast("CombatReady", true);
    if (bombingPlace)
        bombingPlace->SetActive(false);
    for (const Shared<cBattleItemInfo>& item : playerInfo->playerData->itemInfos) {
        if (static_cast<int32_t>(item->itemType) != 0)
            throwableItemCategory = static_cast<int32_t>(item->itemType);
        else
            consumableItemCategory = ConsumableItemType::NONE;
    }
    // The state object is made once and kept, but InitState runs at each Setup, so a player set up
    // again starts from a fresh state.
    if (!state)
        state = PlayerState::Create(this);
    state->InitState();
    if (UIController)
        UIController->ActivateUIAll(true);
    if (focusUI)
        focusUI->Init(this);
    // The registry picks an AI by the unit's type and its player's kind, so this waits until the
    // units are listed and know their player.
    const Ref<BattlePlayerManager> registry = BattlePlayerManager::Instance();
    for (const Ref<Unit>& unit : unitList)
        registry->SetAI(unit);
    OnInitBattle();
}

void Player::CreateDriver()
{
    if (!playerInfo->driver)
        return;
    // A driver that already exists is kept and only set up again; a new one is built only for an
    // empty place.
    Ref<ShooterBase> driver = GetMainDriver();
    Ref<SceneObject> avatar;
    if (!driver)
        driver = BattleUnitCreator::CreateDriver(playerInfo->driver->shooterBaseInfo, avatar);
    // The avatar that the driver holds itself takes precedence over the one the creator handed
    // back.
    if (driver && driver->avata)
        avatar = driver->avata;
    if (driver)
        SetDriverAvatar(driver, avatar, playerInfo->driver);
}

void Player::SetDriverAvatar(const Ref<ShooterBase>& shooter, const Ref<SceneObject>& avatar,
                             const Shared<cDriverInfo>& info)
{
    // A driver without an avatar is neither seated nor listed, so the battle's steps will not
    // reach it.
    if (!avatar)
        return;
    CopyHP(shooter->GetObject(), info->shooterBaseInfo->hpInfo);
    ShooterSet& set = passengers_charType[CharType::Driver];
    set.shooter = shooter;
    set.avatar = avatar;
    shooter->GetObject().SetParent(GetObject(), SceneObject::Keep::LocalPlacement);
    shooter->characterType = CharType::Driver;
    ResetLocal(shooter->GetObject());
    ResetLocal(*avatar);
    if (const Ref<Driver> driver = shooter.As<Driver>())
        driver->SetInfo(info);
    shooter->SetPlayer(this);
    AddUnit(shooter);
    BindHealth(shooter->GetObject(), this, shooter);
    _FollowHead(*shooter, avatar);
    for (const char* socket : {"Dummy_Weapon", "Dummy_WeaponL"}) {
        if (const Ref<SceneObject> found = FindDeep(*avatar, socket)) {
            shooter->weaponSocket[std::string_view{socket} == "Dummy_Weapon" ? 0 : 1] = found;
            break;
        }
    }
    shooter->ChangeAvatar(avatar);
}

void Player::CreateShooter()
{
    for (const Shared<cShooterInfo>& record : playerInfo->shooters) {
        if (!record || !record->shooterBaseInfo)
            continue;
        Ref<ShooterBase> shooter = GetMainShooter();
        Ref<SceneObject> avatar;
        if (!shooter) {
            const auto& base = record->shooterBaseInfo;
            // Find gives a pointer or null, so a shooter with no costume for the head or the body
            // passes null for that part.
            const auto* head = base->costumeInfos.Find(DefsCostume::COSTUME_AVATA_TYPE::Head);
            const auto* body = base->costumeInfos.Find(DefsCostume::COSTUME_AVATA_TYPE::Body);
            shooter = BattleUnitCreator::CreateShooter(base, head ? *head : nullptr, body ? *body : nullptr, avatar);
        }
        // A body that could not be built leaves the seat empty.
        if (!shooter)
            continue;
        if (shooter->avata)
            avatar = shooter->avata;
        SetShooterAvatar(shooter, avatar, record, CharType::Shooter00);
    }
}

void Player::SetShooterAvatar(const Ref<ShooterBase>& shooter, const Ref<SceneObject>& avatar,
                              const Shared<cShooterInfo>& info, CharType seat)
{
    CopyHP(shooter->GetObject(), info->shooterBaseInfo->hpInfo);
    ShooterSet& set = passengers_charType[seat];
    set.shooter = shooter;
    if (const Ref<Shooter> gunner = shooter.As<Shooter>())
        gunner->SetInfo(info);
    shooter->SetPlayer(this);
    AddUnit(shooter);
    shooter->characterType = seat;
    set.avatar = avatar;
    BindHealth(shooter->GetObject(), this, shooter);
    ResetLocal(shooter->GetObject());
    // Unlike the driver, a shooter without an avatar is already seated and listed by now; only the
    // avatar's placing and the weapon sockets are skipped.
    if (avatar) {
        ResetLocal(*avatar);
        if (const Ref<ZantoBaseAnimator> animator = avatar->GetComponentInChildren<ZantoBaseAnimator>(true)) {
            shooter->weaponSocket[0] = animator->weaponBone;
            shooter->weaponSocket[1] = animator->weaponBone_left;
        }
        shooter->ChangeAvatar(avatar);
    }
    _FollowHead(*shooter, avatar);
}

// Makes the hit point gauge follow the avatar's head. The gauge is looked up by the shooter's unit
// id, so the shooter must have its ids by now. When the gauge, the animator or the head bone is
// absent, the gauge keeps the target it had.
void Player::_FollowHead(const ShooterBase& shooter, const Ref<SceneObject>& avatar) const
{
    if (!UIController || !avatar)
        return;
    const Ref<PositionFollow> follow = UIController->GetHpPosition(shooter.GetIDs().unit_id);
    const Ref<ZantoBaseAnimator> animator = avatar->GetComponentInChildren<ZantoBaseAnimator>(true);
    if (follow && animator && animator->headBone)
        follow->target = animator->headBone;
}

void Player::CreateCar()
{
    if (!playerInfo->carInfo)
        return;
    if (!carSet)
        carSet = Make<CarSet>();
    // A model left from an earlier Setup is used again. Otherwise the first skin in the record
    // decides the model, and a car with no skin is not built.
    if (!carSet->avatarCar) {
        if (playerInfo->carInfo->skinInfo.empty())
            return;
        const auto& skin = playerInfo->carInfo->skinInfo.front();
        carSet->avatarCar = ItemModels::CreateCar(skin->assetBundleName, skin->assetName, LoadedAssetType::InGameAsset);
    }
    if (!carSet->avatarCar)
        return;
    const Ref<ZantoCar> car = carSet->avatarCar->GetComponent<ZantoCar>();
    // Without a socket of this name the model stays under the parent it has, and the set-up goes
    // on.
    if (const Ref<SceneObject> socket = FindDeep(GetObject(), "SocketCar")) {
        carSet->avatarCar->SetParent(socket, SceneObject::Keep::LocalPlacement);
        ResetLocal(*carSet->avatarCar);
    }
    // The model stays in the scene, but zantoCar remains unset, so GetCar gives none and the
    // player carries on as one without a car.
    if (!car) {
        Debug::LogError(Format("The car {0} has no battle car.", carSet->avatarCar->name));
        return;
    }
    car->SetInfo(playerInfo->carInfo);
    carSet->zantoCar = car;
    car->SetPlayer(this);
    AddUnit(car);
    car->Init();
    if (tracker)
        car->SetTracker(tracker);
    BindHealth(car->GetObject(), this, car);
}

void Player::RebindTransform()
{
    // The list is taken before the loop moves anything, because seating a shooter changes the very
    // children that a live walk would be standing on.
    std::vector<Ref<SceneObject>> below;
    ListBelow(GetObject(), below);
    const bool controlled = playerInfo->playerData->controlledTarget;
    // A template may keep the controlled player's camera at its seats with a follower.
    const Ref<PositionFollow> follower =
        controlled && cameraPostionTransform ? cameraPostionTransform->GetComponent<PositionFollow>() : nullptr;
    for (const Ref<SceneObject>& object : below) {
        const Ref<CarSit> sit = object->GetComponent<CarSit>();
        if (!sit)
            continue;
        // A seat whose shooter was not built is skipped whole, so neither the bullet board nor the
        // camera points move to it.
        const auto seat = passengers_charType.find(sit->type);
        if (seat == passengers_charType.end() || !seat->second.shooter)
            continue;
        const Ref<ShooterBase> shooter = seat->second.shooter;
        if (sit->type == CharType::Shooter00 && bulletBoard) {
            bulletBoard->GetObject().SetParent(object, SceneObject::Keep::LocalPlacement);
            ResetLocal(bulletBoard->GetObject());
        }
        shooter->SetPlayer(this);
        // The shooter was listed when it was created; AddUnit ignores the repeat.
        AddUnit(shooter);
        shooter->GetObject().SetParent(object, SceneObject::Keep::LocalPlacement);
        if (seat->second.avatar)
            seat->second.avatar->SetParent(shooter->GetObject(), SceneObject::Keep::LocalPlacement);
        shooter->GetObject().SetLocalPosition(Vec3{0});
        if (follower)
            follower->target = object;
        BindHealth(shooter->GetObject(), this, shooter);
        if (object->name == "Socket_Passenger") {
            if (follower)
                follower->target = object;
            else if (!controlled && cameraTargetedTransform) {
                // Reached only for a player that is not the controlled one: its targeted camera
                // point sits exactly on the passenger's socket.
                cameraTargetedTransform->SetParent(object, SceneObject::Keep::LocalPlacement);
                ResetLocal(*cameraTargetedTransform);
            }
        }
        if (object->name == "Socket_Driver") {
            shooter->GetObject().SetPosition(object->Position());
            shooter->GetObject().SetParent(object);
        }
    }
    // Done last, so that shooters, avatars and the bullet board seated above already lie below
    // this player and take the team's layer with the rest.
    InitLayer();
}

void Player::InitLayer()
{
    const std::string layer = BattlePlayerManager::Instance()->GetTeamLayerName(playerInfo->playerData->teamNum);
    std::vector<Ref<SceneObject>> below;
    ListBelow(GetObject(), below);
    for (const Ref<SceneObject>& object : below) {
        const std::string& current = object->layer.Name();
        // An object on one of the own layers, such as "Trigger", keeps it; others get "Friendly"
        // for the local team and "Enemy" for the other.
        if (std::ranges::find(kOwnLayers, current) == std::end(kOwnLayers))
            object->layer = engine::Layer{layer};
    }
}

// The battle's steps.

void Player::InitForBattle()
{
    if (tracker) {
        tracker->InitTracker();
        tracker->FrameMove(0);
    }
    const Ref<BattlePlayerManager> registry = BattlePlayerManager::Instance();
    // The side is relative to the local player: if that player is at the back, a team mate is set
    // to the back and an opponent to the front. The local player itself only gets its own value
    // again. Its side must therefore be decided before other players come here.
    if (const Ref<Player> me = registry->GetMyPlayer()) {
        const bool sameTeam = playerInfo->playerData->teamNum == me->playerInfo->playerData->teamNum;
        SetBackRunner(sameTeam ? me->isBackPos : !me->isBackPos);
    }
    if (const Ref<ZantoCar> car = GetCar())
        car->SetCulling(playerInfo->playerData->controlledTarget);
    OnPlay();
    OnStart();
}

void Player::OnReady()
{
    RunFunctionAllUnit([](Unit& unit) { unit.OnReady(); });
}

void Player::OnStart()
{
    RunFunctionAllUnit([](Unit& unit) { unit.OnStart(); });
}

void Player::OnInitBattle()
{
    if (skillManager)
        skillManager->OnInitBattle();
    RunFunctionShooter(SHOOTER_TYPE::ALL, [](ShooterBase& shooter) { shooter.Init(); });
    // Made once; a later Setup keeps the same one.
    if (!cutsceneFsm)
        cutsceneFsm = PlayerCutsceneFSM::CreateFsmData(this);
}

void Player::OnPlay()
{
    // The ids are indexed before the registry puts the player in play, so a player found there can
    // already answer GetUnit by id.
    _ArrangeUnitDictionary();
    BattlePlayerManager::Instance()->AddInGamePlayer(this);
}

// Keeps the car in its side position with the shooters' AI off for the given seconds, then lets it
// back. Only with battleStart does the wait end in the AI being switched on and the battle
// starting; otherwise the AI stays off.
void Player::StartBattlePlay(float time, bool battleStart)
{
    if (tracker && tracker->trackBehaviour)
        tracker->trackBehaviour->SetSidePosition(true);
    RunFunctionShooter(SHOOTER_TYPE::ALL, [](ShooterBase& shooter) { SwitchAI(shooter, false); });
    StartRoutine(_StartBattlePlay(time, battleStart), "_StartBattlePlay");
}

Routine Player::_StartBattlePlay(float time, bool battleStart)
{
    co_await engine::Seconds(time);
    if (tracker && tracker->trackBehaviour)
        tracker->trackBehaviour->SetSidePosition(false);
    if (!battleStart)
        co_return;
    EnableAI(true);
    OnStartBattle();
}

void Player::OnStartBattle()
{
    // Two passes over the units: InitBattle has run on each of them, and the managers have
    // started, before the first unit gets OnStartBattle. The event goes out last, so its listeners
    // see a player that has fully started.
    RunFunctionAllUnit([](Unit& unit) { unit.InitBattle(); });
    if (tracker)
        tracker->OnStartBattle();
    if (skillManager)
        skillManager->OnStartBattle();
    if (SEManager)
        SEManager->OnStartBattle();
    if (focusUI)
        focusUI->OnStartBattle();
    RunFunctionAllUnit([](Unit& unit) { unit.OnStartBattle(); });
    eventCallbackHandler.CallEvent(PLAYER_BATTLE_EVENT::PLAYER_ONSTART, Ref<Player>{this});
}

void Player::OnEndBattle()
{
    RunFunctionAllUnit([](Unit& unit) { unit.OnEndBattle(); });
    if (selectTargeter)
        selectTargeter->SetEnable(false);
}

void Player::OnDie()
{
    // A second call for the same death stops here, for example when another unit of the player
    // dies as well. A player without a state has no such guard.
    if (state && state->GetState() == STATE_PAYER::DIE)
        return;
    // The state changes before anything else, so a step below that leads back into OnDie finds the
    // player dead and returns.
    if (state)
        state->NextState(STATE_PAYER::DIE);
    const Ref<BattlePlayerManager> registry = BattlePlayerManager::Instance();
    registry->deadPlayer = this;
    // Out of play at once, while the object itself stays active until _Deactivate has waited its 5
    // seconds.
    registry->RemoveInGamePlayer(this);
    spawnEventController->Despawn();
    if (UIController)
        UIController->Disable();
    RunFunctionAllUnit([](Unit& unit) { unit.OnDie(); });
    if (UIController)
        UIController->Disable();
    if (focusUI)
        focusUI->EnableAll(false);
    if (tracker)
        tracker->CollideWithBoids(false);
    StartRoutine(_Deactivate(kDeactivateDelay), "_Deactivate");
}

Routine Player::_Deactivate(float time)
{
    co_await engine::Seconds(time);
    // The main camera lets go of this player's camera point before the units and the object are
    // switched off.
    _ReleaseCamera();
    RunFunctionAllUnit([](Unit& unit) { unit.Deactivate(); });
    GetObject().SetActive(false);
    Disable();
}

void Player::_ReleaseCamera() const
{
    if (const auto cameras = GameManager::Instance()->cameraManager; cameras && cameraPostionTransform)
        cameras->ReleaseMainCameraFollowingTarget(cameraPostionTransform);
}

// Stops the units and the tracker only; hiding the object and leaving play are up to the caller.
void Player::Disable()
{
    RunFunctionAllUnit([](Unit& unit) { unit.Disable(); });
    if (tracker)
        tracker->Disable();
}

// Undoes the car's explosion and nothing more: the state, the health and the place in play stay as
// they are.
void Player::Reset()
{
    if (const Ref<ZantoCar> car = GetCar())
        car->ResetExplosion();
}

// Switches the driver's and the shooters' AI and leaves the car's alone; EnableAllAI takes the car
// in too.
void Player::EnableAI(bool value)
{
    RunFunctionShooter(SHOOTER_TYPE::ALL, [value](ShooterBase& shooter) { SwitchAI(shooter, value); });
}

void Player::EnableAllAI(bool value)
{
    RunFunctionAllUnit([value](Unit& unit) { SwitchAI(unit, value); });
}

void Player::SetBackRunner(bool bBack)
{
    // Kept because the default camera point and the other players' InitForBattle read it later.
    isBackPos = bBack;
    RunFunctionShooter(SHOOTER_TYPE::ALL, [bBack](ShooterBase& shooter) { shooter.SetBack(bBack); });
    if (bulletBoard) {
        SceneObject& board = bulletBoard->GetObject();
        // Only the yaw is replaced, so a tilt given to the board in its other two angles survives
        // the turn.
        Vec3 euler = engine::ToEuler(board.LocalRotation());
        euler.y = bBack ? kBulletBoardBackYaw : kBulletBoardFrontYaw;
        board.SetLocalRotation(engine::FromEuler(euler));
    }
}

void Player::Runway(float runawayTime)
{
    // With no runner the car does not drive off, but the player still leaves after the same time.
    if (tracker && tracker->runner)
        tracker->runner->MoveToTrackPosition(kRunawayZone, runawayTime, {});
    StartRoutine(_Runaway(runawayTime), "_Runaway");
}

Routine Player::_Runaway(float runawayTime)
{
    co_await engine::Seconds(runawayTime);
    _ReleaseCamera();
    Disable();
    GetObject().SetActive(false);
    // Unlike a death, which leaves play at once, a runaway stays in play until the wait is over.
    // The state and the registry's dead player are not touched, so it is not recorded as having
    // died.
    BattlePlayerManager::Instance()->RemoveInGamePlayer(this);
}

void Player::Emoji(int32_t emoji_id)
{
    if (UIController)
        UIController->ShowEmoji(emoji_id);
}

void Player::Show(bool bEnable)
{
    if (bEnable)
        CallAfter(kShowOnDelay, "_ShowOn");
    else
        CallAfter(kShowOffDelay, "_ShowOff");
}

void Player::_ShowOn()
{
    GetObject().SetActive(true);
    // The shooters are enabled one by one besides the object; _ShowOff switches off the object
    // alone.
    RunFunctionShooter(SHOOTER_TYPE::ALL, [](ShooterBase& shooter) { shooter.SetEnabled(true); });
}

void Player::_ShowOff()
{
    GetObject().SetActive(false);
}

void Player::_ThrowGun()
{
    // The driver is left out by the kind, and a shooter without a gun manager is skipped.
    RunFunctionShooter(SHOOTER_TYPE::SHOOTER, [](ShooterBase& shooter) {
        if (shooter.gunManager)
            shooter.gunManager->ThrowGun();
    });
}

// Keeps the list free of nulls and repeats. Set-up adds the same shooter both when it is created
// and when it is seated, and a repeat would make Setup ask for its AI twice.
void Player::AddUnit(const Ref<Unit>& unit)
{
    if (unit && std::ranges::find(unitList, unit) == unitList.end())
        unitList.push_back(unit);
}

void Player::_ArrangeUnitDictionary()
{
    // A unit without base info has no id to be filed under; it stays in the unit list, and GetUnit
    // by id does not find it.
    for (const Ref<Unit>& unit : unitList)
        if (unit && unit->unitBaseInfo)
            units.Add(unit->unitBaseInfo->nUnitId, unit);
}

// Fills the seats from the units found below the object instead of from the player's record.
// Shooters take seats in the order they are found: the first gets Shooter00, the second the next
// value. A later driver or car replaces an earlier one. The unit list is not filled here.
void Player::BindUnitForEditor()
{
    passengers_charType.clear();
    std::vector<Ref<SceneObject>> below;
    ListBelow(GetObject(), below);
    auto nextSeat = static_cast<int32_t>(CharType::Shooter00);
    for (const Ref<SceneObject>& object : below) {
        const Ref<Unit> unit = object->GetComponent<Unit>();
        if (!unit)
            continue;
        switch (unit->GetBattleObjectType()) {
        case BATTLE_OBJECT_TYPE::CAR:
            carSet = Make<CarSet>();
            carSet->zantoCar = unit.As<ZantoCar>();
            break;
        case BATTLE_OBJECT_TYPE::SHOOTER:
            passengers_charType[static_cast<CharType>(nextSeat++)].shooter = unit.As<ShooterBase>();
            break;
        case BATTLE_OBJECT_TYPE::DRIVER: passengers_charType[CharType::Driver].shooter = unit.As<ShooterBase>(); break;
        default: break;
        }
    }
}

// None when either the info or its player data is missing. The pointer is borrowed from the
// player's record, so it must not be kept beyond it.
const cPlayerData* RecordOf(const Player& player)
{
    return player.playerInfo && player.playerInfo->playerData ? player.playerInfo->playerData.Get() : nullptr;
}

// A player without a record counts as not controlled, and likewise as not local below.
bool IsControlled(const Player& player)
{
    const cPlayerData* record = RecordOf(player);
    return record && record->controlledTarget;
}

bool IsLocalUser(const Player& player)
{
    const cPlayerData* record = RecordOf(player);
    return record && record->localUser;
}

// Lets callers pass the result of a look-up directly: no player is not the local user.
bool IsLocalUser(const Ref<Player>& player)
{
    return player && IsLocalUser(*player);
}

} // namespace ZANTO
