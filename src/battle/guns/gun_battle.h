#pragma once

#include "battle/units/unit.h"
#include "data/battle/gun_info.h"
#include "net/protocol/battle_records.h"

namespace engine {
class Camera;
struct Ray;
} // namespace engine
class BattleGunSwapUIController;
class BulletBoard;
class GunBase;
class ShooterBase;
class GunRecoil;

/// What a gun asks of the battle around it: who drives a unit, whom the screen follows, the battle's state, the
/// messages to the battle server, the HUD and the cameras. Kept in one place so that the guns read as rules.
namespace GunBattle {

/// The camera the battle is seen through.
Ref<engine::Camera> MainGameCamera();
/// Lets the local player hear an enemy's shot pass, when the battle has an ear for it.
void PlayEarSound(const engine::Ray& shot);
/// The recoil numbers of the gun just prepared, for the test panels.
void ShowRecoilTuning(const cGunStat& stat);

/// This client decides the unit's aim and hits and reports them: the player's own record says who acts for it, and
/// what the unit asks reads that record. In line, so that a gun's check reaches the unit's question with no call of
/// its own between.
inline bool DrivesUnit(const Unit& unit)
{
    return unit.NeedSendNet();
}
/// The unit's player is the one this client's screen follows.
bool IsControlledPlayer(const Unit& unit);
/// The unit's player is this client's own user.
bool IsLocalUser(const Unit& unit);
/// Shots are reported only during the duel; with no battle open they always are.
bool InDuel();
bool BattleEnded();
/// The board of the unit's player, or none.
Ref<BulletBoard> BoardOf(const Unit& unit);
/// The object of the unit's player, or none.
Ref<SceneObject> PlayerObjectOf(const Unit& unit);
/// Any unit of its player is dead.
bool PlayerIsDead(const Unit& unit);
/// The car of a driver who sits at its wheel, or none: its body is round him, and takes what is aimed at him.
Ref<Unit> CarAroundSeatedDriver(const Unit& unit);
/// The gunner of a wrecked car whose crew fights on, as a duel's does: a car at no hit points that has not died.
Ref<Unit> GunnerOnWreck(const Unit& unit);
/// The player's own touch input steers the shooter.
bool TouchDrives(const ShooterBase& shooter);
/// The target that the shooter's AI senses, else one of the units it lists, which it then keeps; none without an AI.
Ref<Unit> SensorTargetOf(const ShooterBase& shooter);
/// Tells the shooter's AI that it fired.
void TellAI(const ShooterBase& shooter);
/// The shooter's input controller hears of each played own shot.
void OnFire(const ShooterBase& shooter);
/// The shooter's input controller asks for a reload of its gun.
void AskReload(const ShooterBase& shooter);
void EndChangeGun(const ShooterBase& shooter);
/// The velocity of the car the shooter rides.
Vec3 RunnerVelocityOf(const Ref<ShooterBase>& shooter);
Vec3 BoardToWorld(const Ref<BulletBoard>& board, Vec3 boardPoint);
/// The hit flash of a unit of another player.
void FlashHit(const Ref<Unit>& unit, DefenseTypeEnum defenseType);
void SwapWidgetChangeEnd(const Ref<BattleGunSwapUIController>& widget, GunSlot slot);

void SendShoot(const Unit& unit, const ZantoPacket::BulletInfo& bullets);
void SendReloadEnd(const Unit& unit, int32_t reloadCount);
void SendReload(const Unit& unit);
void SendZoom(const Unit& unit, bool zoom);
void SendGunSwap(const Unit& unit, int32_t gunId);

// The HUD, for the controlled player.
void AimOn();
void AimOff();
void ReloadStart();
void ReloadEnd();
void ChangeGun(const Ref<GunBase>& gun);
void SwapGunStart();
void SwapGunEnd();
void HitAlarm(DefenseTypeEnum defenseType);

// The cameras, for the controlled player.
void SetFireAnimParam(const cGunStat& stat);
void SetGunRecoil(const Ref<GunRecoil>& recoil);

} // namespace GunBattle
