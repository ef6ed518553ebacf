/*
 * Gives gun code short calls into the camera, HUD, network, AI and player, so that it need not
 * know their classes. The functions keep no state: they look up what they need on each call. The
 * HUD, camera-setting and sending calls do nothing when their target is absent, so guns can fire
 * in a scene without them. The questions answer with a fallback instead, which differs from one to
 * the next.
 */
#include "battle/guns/gun_battle.h"
#include "battle/ai/unit_ai.h"
#include "battle/guns/hits/bullet_board.h"

#include "battle/camera/in_game_camera_manager.h"
#include "battle/developer/battle_test_option_manager.h"
#include "battle/flow/game_manager.h"
#include "battle/guns/gun_base.h"
#include "battle/guns/hits/shot_records.h"
#include "battle/guns/recoil.h"
#include "battle/hud/crosshair/battle_crosshair_ui_controller.h"
#include "battle/hud/in_game_ui.h"
#include "battle/hud/input/input_controller_base.h"
#include "battle/hud/panels/battle_gun_swap_ui_controller.h"
#include "battle/relay/battle_player_send_packet_handler.h"
#include "battle/roster/player.h"
#include "battle/sound/battle_ear_sound_controller.h"
#include "battle/units/cars/zanto_car.h"
#include "battle/units/health_system.h"
#include "battle/units/shooters/shooter_base.h"
#include "battle/units/unit_emitter.h"
#include "engine/render/camera.h"
#include "net/battle/battle_server_client.h"

namespace GunBattle {
namespace {

// Null without a client, and also when the client has no handler yet, so each sender checks the
// result. Asking anew for each packet means a client that comes or goes is noticed.
Ref<BattlePlayerSendPacketHandler> Sender()
{
    const Ref<BattleServerClient> client = BattleServerClient::Existing();
    return client ? Ref<BattlePlayerSendPacketHandler>{client->sendPacketHandler} : nullptr;
}

} // namespace

Ref<engine::Camera> MainGameCamera()
{
    const Ref<InGameCameraManager> cameras = InGameCameraManager::Existing();
    if (cameras && cameras->MainGameCamera())
        return cameras->MainGameCamera();
    // Without the battle's camera manager, or before it has a main camera, the engine's main
    // camera is used.
    return engine::Camera::Main();
}

void PlayEarSound(const engine::Ray& shot)
{
    const Ref<GameManager> game = GameManager::Existing();
    if (const Ref<BattleEarSoundController> ear = game ? game->earSoundController() : nullptr)
        ear->PlayEarSound(shot);
}

void ShowRecoilTuning(const cGunStat& stat)
{
    BattleTestOptionManager::RecoilValues& values = BattleTestOptionManager::Instance()->recoil;
    // The values are matched by position, so this order must stay in step with the fields of
    // RecoilValues.
    values = {stat.minIncrement,         stat.maxIncrement,    stat.recoilAngle, stat.recoilWeight,
              stat.maxRecoilRadius,      stat.maxSpreadRadius, stat.decrement,   stat.detriggerDecrementBonus,
              stat.cameraFollowingRatio, stat.recoilSpeed};
}

bool IsControlledPlayer(const Unit& unit)
{
    return ZANTO::IsControlled(unit.player());
}

bool IsLocalUser(const Unit& unit)
{
    return ZANTO::IsLocalUser(unit.player());
}

bool InDuel()
{
    const Ref<GameManager> game = GameManager::Existing();
    const Ref<BattleSceneManagerBase> manager = game ? game->battleSceneManagerHolder->GetManager() : nullptr;
    // No game or no scene manager counts as a duel, so guns outside a full battle behave as in
    // one. BattleEnded leans the other way: without a game, nothing has ended.
    return !manager || manager->battleState == BattleState::Duel;
}

bool BattleEnded()
{
    const Ref<GameManager> game = GameManager::Existing();
    return game && game->curState() == BattleState::End;
}

Ref<BulletBoard> BoardOf(const Unit& unit)
{
    const Ref<ZANTO::Player>& player = unit.player();
    // Null for a unit without a player; check it before handing it to BoardToWorld, which does
    // not.
    return player ? Ref<BulletBoard>{player->bulletBoard} : nullptr;
}

Ref<SceneObject> PlayerObjectOf(const Unit& unit)
{
    const Ref<ZANTO::Player>& player = unit.player();
    // A unit without a player stands in with its own object.
    return player ? Ref<SceneObject>{player->GetObject()} : Ref<SceneObject>{unit.GetObject()};
}

bool PlayerIsDead(const Unit& unit)
{
    const Ref<ZANTO::Player>& player = unit.player();
    // A unit without a player is never reported dead here, whatever its own health says.
    return player && player->IsDead();
}

Ref<Unit> CarAroundSeatedDriver(const Unit& unit)
{
    // The type test has to come first, as the cast is valid only for a unit that is a shooter. A
    // driver counts as seated while crouched.
    if (unit.GetBattleObjectType() != BATTLE_OBJECT_TYPE::DRIVER || !static_cast<const ShooterBase&>(unit).crouched)
        return nullptr;
    const Ref<ZANTO::Player>& player = unit.player();
    return player ? Ref<Unit>{player->GetCar()} : nullptr;
}

Ref<Unit> GunnerOnWreck(const Unit& unit)
{
    // Catches the car between running out of health and being marked dead. With currentHP 0 and
    // dead still false, a living main shooter is returned; with currentHP 1, or once dead is set,
    // nothing is.
    if (unit.GetBattleObjectType() != BATTLE_OBJECT_TYPE::CAR || !unit.health || unit.health->dead ||
        unit.health->currentHP() > 0)
        return nullptr;
    const Ref<ZANTO::Player>& player = unit.player();
    const Ref<ShooterBase> gunner = player ? player->GetMainShooter() : nullptr;
    // Null as well when the gunner is dead or has no health of its own.
    return gunner && gunner->health && !gunner->health->dead ? Ref<Unit>{gunner} : nullptr;
}

bool TouchDrives(const ShooterBase& shooter)
{
    // Having a controller is not enough: its inputControll flag must be on too.
    return shooter.inputController && shooter.inputController->inputControll;
}

Ref<Unit> SensorTargetOf(const ShooterBase& shooter)
{
    // Null when the shooter has no AI, the AI no sensor, or the sensor no target.
    return shooter.AI && shooter.AI->sensor ? shooter.AI->sensor->GetTarget() : nullptr;
}

void TellAI(const ShooterBase& shooter)
{
    if (shooter.AI)
        shooter.AI->AddEvent(ZANTO::AI_EVENT_TYPE::SHOOT, 1);
}

void OnFire(const ShooterBase& shooter)
{
    if (shooter.inputController)
        shooter.inputController->OnFire();
}

void AskReload(const ShooterBase& shooter)
{
    // Does nothing for a shooter without an input controller, so such a shooter's reload has to be
    // started some other way.
    if (shooter.inputController)
        shooter.inputController->ReloadStart();
}

void EndChangeGun(const ShooterBase& shooter)
{
    if (shooter.inputController)
        shooter.inputController->EndChangeGun();
}

Vec3 RunnerVelocityOf(const Ref<ShooterBase>& shooter)
{
    // No shooter counts as standing still.
    return shooter ? shooter->velcoityChecker.velocity : Vec3{};
}

Vec3 BoardToWorld(const Ref<BulletBoard>& board, Vec3 boardPoint)
{
    // The point is in the board's own space. For an unturned, unscaled board at (0, 0, 10), the
    // point (1, 2, 0) becomes (1, 2, 10). The board must not be null.
    return board->GetObject().ToWorld(boardPoint);
}

void FlashHit(const Ref<Unit>& unit, DefenseTypeEnum defenseType)
{
    if (unit && unit->emitter)
        unit->emitter->StartEmit(defenseType);
}

void SwapWidgetChangeEnd(const Ref<BattleGunSwapUIController>& widget, GunSlot slot)
{
    // The widget is not checked here, so the caller must have one.
    widget->ChangeEnd(slot);
}

void SendShoot(const Unit& unit, const ZantoPacket::BulletInfo& bullets)
{
    if (const Ref<BattlePlayerSendPacketHandler> sender = Sender())
        sender->SendShoot(unit, bullets);
}

void SendReloadEnd(const Unit& unit, int32_t reloadCount)
{
    if (const Ref<BattlePlayerSendPacketHandler> sender = Sender())
        sender->SendReloadEnd(unit, reloadCount);
}

void SendReload(const Unit& unit)
{
    if (const Ref<BattlePlayerSendPacketHandler> sender = Sender())
        sender->SendReload(unit);
}

void SendZoom(const Unit& unit, bool zoom)
{
    if (const Ref<BattlePlayerSendPacketHandler> sender = Sender())
        sender->SendZoom(unit, zoom);
}

void SendGunSwap(const Unit& unit, int32_t gunId)
{
    if (const Ref<BattlePlayerSendPacketHandler> sender = Sender())
        sender->SendGunSwap(unit, gunId);
}

void AimOn()
{
    // The HUD can exist without a crosshair, so both are tested, as in AimOff and HitAlarm.
    if (const Ref<InGameUI> hud = InGameUI::Existing(); hud && hud->crosshairUI)
        hud->crosshairUI->AimOn();
}

void AimOff()
{
    if (const Ref<InGameUI> hud = InGameUI::Existing(); hud && hud->crosshairUI)
        hud->crosshairUI->AimOff();
}

void ReloadStart()
{
    if (const Ref<InGameUI> hud = InGameUI::Existing())
        hud->ReloadStart();
}

void ReloadEnd()
{
    if (const Ref<InGameUI> hud = InGameUI::Existing())
        hud->ReloadEnd();
}

void ChangeGun(const Ref<GunBase>& gun)
{
    if (const Ref<InGameUI> hud = InGameUI::Existing())
        hud->ChangeGun(gun);
}

void SwapGunStart()
{
    if (const Ref<InGameUI> hud = InGameUI::Existing())
        hud->SwapGunStart();
}

void SwapGunEnd()
{
    if (const Ref<InGameUI> hud = InGameUI::Existing())
        hud->SwapGunEnd();
}

void HitAlarm(DefenseTypeEnum defenseType)
{
    if (const Ref<InGameUI> hud = InGameUI::Existing(); hud && hud->crosshairUI)
        hud->crosshairUI->HitAlram(defenseType);
}

void SetFireAnimParam(const cGunStat& stat)
{
    if (const Ref<InGameCameraManager> cameras = InGameCameraManager::Existing())
        cameras->SetFireAnimParam(stat.rotationX, stat.rotationZ, stat.movementX, stat.movementY, stat.movementZ,
                                  stat.amplitudeX, stat.amplitudeZ, stat.decrementRotation, stat.decrementPosition);
}

void SetGunRecoil(const Ref<GunRecoil>& recoil)
{
    if (const Ref<InGameCameraManager> cameras = InGameCameraManager::Existing())
        cameras->SetGunRecoil(recoil.Get());
}

} // namespace GunBattle
