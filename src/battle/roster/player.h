#pragma once

#include "battle/units/type_converter.h"
#include "core/function_handler.h"
#include "core/prelude.h"
#include "data/battle/char_type.h"
#include "data/battle/player_info.h"

#include <functional>
#include <map>

class BulletBoard;
class PlayerFocusUI;
class PlayerSpawnEventController;
class PlayerState;
class PlayerUIController;
class PlayerCutsceneFSM;
class SelectTargetPlayer;
class ShooterBase;
class Tracker;
class Unit;
class ZantoCar;
class zqSkillManager;
class zqStatusEffectManager;

namespace ZANTO {

ENGINE_ENUM(PLAYER_BATTLE_EVENT, NONE, PLAYER_ONSTART, MAX_COUNT);
ENGINE_ENUM(ConsumableItemType, NONE, POTION, REPAIRKIT, STIMPACK);

/// Who sits on one seat: the shooter and its body model.
struct ShooterSet {
    Ref<ShooterBase> shooter;
    Ref<SceneObject> avatar;
};

struct CarSet;

/// One participant of a battle: a car with its driver and shooters, each a unit, with its seat table, car mover,
/// battle record, HUD controller, state machine and skill and status-effect managers. The registry and the loader
/// make it and drive its battle; the server's death report ends it.
class Player : public Component {
public:
    Player();

    // Look-ups.

    /// Car gives the battle car; any other seat its shooter.
    Ref<Unit> GetUnit(CharType type) const;
    Ref<Unit> GetUnit(int32_t unitId) const;
    Ref<ShooterBase> GetMainShooter() const { return GetShooter(CharType::Shooter00); }
    Ref<ShooterBase> GetMainDriver() const { return GetShooter(CharType::Driver); }
    Ref<ShooterBase> GetShooter(CharType type) const;
    Ref<ZantoCar> GetCar() const;
    Ref<SceneObject> getCameraDefalutTransform() const;
    bool IsCarDead() const;
    /// As soon as any of its units is dead.
    bool IsDead() const;

    /// The seats' shooters in the order the seats were filled, then the car.
    void RunFunctionAllUnit(const std::function<void(Unit&)>& action) const;
    void RunFunctionShooter(SHOOTER_TYPE kind, const std::function<void(ShooterBase&)>& action) const;

    // Set-up and the battle's steps.

    /// Builds the units from the record.
    void Setup(bool isLocal);
    /// The player enters: tracker placed, side set, in play.
    void InitForBattle();
    void OnReady();
    void OnStart();
    void OnInitBattle();
    void OnPlay();
    /// A wave member's entry: fights after `time` seconds, if `battleStart`.
    void StartBattlePlay(float time, bool battleStart);
    void OnStartBattle();
    void OnEndBattle();
    /// Runs once; the player goes away 5 seconds later.
    void OnDie();
    void Disable();
    void Reset();
    /// Every shooter's AI.
    void EnableAI(bool value);
    /// Every unit's AI.
    void EnableAllAI(bool value);
    /// Every unit's AI starts thinking; called by name once a tested wave has arrived.
    void StartAI() { EnableAllAI(true); }
    void SetBackRunner(bool bBack);
    void Runway(float runawayTime);
    void Emoji(int32_t emoji_id);
    void Show(bool bEnable);
    void _ShowOn();
    void _ShowOff();
    void _ThrowGun();
    void AddUnit(const Ref<Unit>& unit);
    void _ArrangeUnitDictionary();
    /// Everything below the player on its team's layer, but for the layers that keep their own.
    void InitLayer();
    void BindUnitForEditor();

    Ref<Tracker> tracker;
    Shared<cPlayerInfo> playerInfo;
    std::map<CharType, ShooterSet> passengers_charType;
    OrderedMap<int32_t, Ref<Unit>> units;
    std::vector<Ref<Unit>> unitList;
    Shared<CarSet> carSet;
    OptionalRef<SceneObject> bombingPlace;
    OptionalRef<SceneObject> cameraTargetedTransform;
    OptionalRef<SceneObject> cameraPostionTransform;
    OptionalRef<SceneObject> cameraPostionDefaultFront;
    OptionalRef<SceneObject> cameraPostionDefaultBack;
    bool isBackPos = false;
    ConsumableItemType consumableItemCategory = ConsumableItemType::NONE;
    int32_t throwableItemCategory = 0;
    OptionalRef<PlayerUIController> UIController;
    OptionalRef<PlayerState> state;
    OptionalRef<BulletBoard> bulletBoard;
    OptionalRef<zqSkillManager> skillManager;
    OptionalRef<zqStatusEffectManager> SEManager;
    Shared<PlayerSpawnEventController> spawnEventController;
    OptionalRef<PlayerFocusUI> focusUI;
    OptionalRef<SelectTargetPlayer> selectTargeter;
    OptionalRef<PlayerCutsceneFSM> cutsceneFsm;
    FunctionHandler<PLAYER_BATTLE_EVENT, Ref<Player>> eventCallbackHandler;

private:
    void CreateDriver();
    void CreateShooter();
    void CreateCar();
    void SetDriverAvatar(const Ref<ShooterBase>& shooter, const Ref<SceneObject>& avatar,
                         const Shared<cDriverInfo>& info);
    void SetShooterAvatar(const Ref<ShooterBase>& shooter, const Ref<SceneObject>& avatar,
                          const Shared<cShooterInfo>& info, CharType seat);
    void RebindTransform();
    /// The HUD's HP gauge of the unit keeps to the head of its body.
    void _FollowHead(const ShooterBase& shooter, const Ref<SceneObject>& avatar) const;
    Routine _StartBattlePlay(float time, bool battleStart);
    Routine _Deactivate(float time);
    Routine _Runaway(float runawayTime);
    void _ReleaseCamera() const;

    ENGINE_COMPONENT(Player, Component, bombingPlace, cameraTargetedTransform, cameraPostionTransform,
                     cameraPostionDefaultFront, cameraPostionDefaultBack, UIController, bulletBoard, focusUI,
                     selectTargeter, skillManager)
};

/// The player's record, or none before it has one.
const cPlayerData* RecordOf(const Player& player);
/// Whether this client steers the player and follows it with the camera; not for no player, or one without a record.
bool IsControlled(const Player& player);
/// In line, as every loss that a unit takes asks it.
inline bool IsControlled(const Ref<Player>& player)
{
    return player && IsControlled(*player);
}
/// Whether this client reports the player's actions itself; throws for a player without a record.
inline bool NeedSendNet(const Player& player)
{
    return player.playerInfo->playerData->NeedSendNet();
}
/// Whether the player is this client's user; not for no player, or one without a record.
bool IsLocalUser(const Player& player);
bool IsLocalUser(const Ref<Player>& player);

} // namespace ZANTO
