#include "battle/units/shooters/shooter_fsm_actions.h"

#include "battle/flow/game_manager.h"
#include "battle/guns/battle_gun_manager.h"
#include "battle/guns/command/state_commander_base.h"
#include "battle/guns/gun_base.h"
#include "battle/guns/gun_command_ex.h"
#include "battle/guns/gun_state.h"
#include "battle/hud/crosshair/battle_crosshair_ui_controller.h"
#include "battle/hud/in_game_ui.h"
#include "battle/relay/battle_player_send_packet_handler.h"
#include "battle/roster/battle_player_manager.h"
#include "battle/roster/player.h"
#include "battle/units/shooter_aim_direction_rotator.h"
#include "battle/units/shooters/shooter_base.h"
#include "battle/units/zanto_animators.h"
#include "data/battle/gun_info.h"
#include "data/battle/player_info.h"
#include "net/battle/battle_server_client.h"

ENGINE_REGISTER(ShooterFsmActionBase)
ENGINE_REGISTER(ShooterStanceFsmAction)
ENGINE_REGISTER(BusyShooterFsmAction)
ENGINE_REGISTER(CrouchShooterFsmAction)
ENGINE_REGISTER(StandShooterFsmAction)
ENGINE_REGISTER(CommandToShooter)
ENGINE_REGISTER(MarkShooterStateFsmAction)

namespace {

constexpr float kDriverSpeed = 0.5f;
constexpr float kSlowestFactor = 0.1f;

enum class CoverMessage { HideStart, HideEnd, Stand };

/// The message itself, through the battle client's sender, when there is one.
[[gnu::noinline]] void Send(const ShooterBase& shooter, CoverMessage message)
{
    const Ref<BattlePlayerSendPacketHandler> send = BattleServerClient::Instance()->sendPacketHandler;
    if (!send)
        return;
    switch (message) {
    case CoverMessage::HideStart: send->SendHideStart(shooter); break;
    case CoverMessage::HideEnd: send->SendHideEnd(shooter); break;
    case CoverMessage::Stand: send->SendStand(shooter); break;
    }
}

/// Only the client that drives a shooter tells the server of its cover. Asked in line, through the shooter's player
/// as the shooter asks it, at every change of cover.
void Tell(const ShooterBase& shooter, CoverMessage message)
{
    if (const ZANTO::Player* player = shooter.player().Get(); player && ZANTO::NeedSendNet(*player))
        Send(shooter, message);
}

void Blend(const ShooterStateData& data, float value)
{
    if (data.animator)
        data.animator->SetStandCrouchValue(value);
}

void Raise(const ShooterStateData& data, BATTLE_EVENT_TYPE type, float value)
{
    if (data.shooter)
        data.shooter->eventCallbackHandler.CallEvent(type, value);
}

/// The stats of the shooter's selected gun, read where the gun keeps them without a share of the record or a copy of
/// the gun's reference; none without a gun.
const cGunStat* SelectedGunStat(const ShooterBase& shooter)
{
    const GunBase* gun = shooter.gunManager ? shooter.gunManager->selectedGunBase.Get() : nullptr;
    return gun ? gun->gunData.NowGunStat.Get() : nullptr;
}

/// The gunner of the player that this client's user controls, whose stance the HUD shows.
bool IsControlledGunner(const ShooterStateData& data, const ShooterBase& shooter)
{
    return ZANTO::IsControlled(shooter.player()) && !data.driver;
}

/// The fire panel's standing or crouched layout, and the crosshair with it.
void ShowStance(bool standing)
{
    const Ref<InGameUI> hud = GameManager::Instance()->inGameUI();
    if (!hud)
        return;
    if (standing)
        hud->Uncrouch();
    else
        hud->Crouch();
    if (hud->crosshairUI) {
        if (standing)
            hud->crosshairUI->AimOn();
        else
            hud->crosshairUI->AimOff();
    }
}

} // namespace

Shared<ShooterStateData> LookUpShooterStateData(const engine::StateGraph& graph, const std::string& variable)
{
    const Ref<engine::GraphVariable> found = graph.FindVariable(variable);
    if (!found)
        return {};
    const Ref<SceneObject> object = found->Get().Get<Ref<SceneObject>>();
    const Ref<ShooterStateCommander> commander = object ? object->GetComponent<ShooterStateCommander>() : nullptr;
    return commander ? commander->shooterStateData : nullptr;
}

void ShooterFsmActionBase::_LookUp()
{
    _data = LookUpShooterStateData(Graph(), obj);
}

void BusyShooterFsmAction::OnEnter()
{
    // The record and its shooter are read once: nothing below replaces either.
    ShooterStateData* data = _Data().Get();
    ShooterBase* owner = data ? data->shooter.Get() : nullptr;
    if (!owner)
        return;
    ShooterBase& shooter = *owner;
    const STATE_BASE* before = data->state();
    if (data->animator)
        data->state(&SHOOTER_STATE::BUSY);

    engine::StateGraph& graph = Graph();
    const bool up = graph.Get<bool>(toStand, _up);
    if (before == &SHOOTER_STATE::STAND)
        graph.Set(hideToStandTransition, _transition, 1.0f);
    else if (before == &SHOOTER_STATE::CROUCH)
        graph.Set(hideToStandTransition, _transition, 0.0f);

    if (data->driver) {
        _currentActionSpeed = up ? kDriverSpeed : -kDriverSpeed;
    } else if (const cGunStat* stat = SelectedGunStat(shooter)) {
        if (up && stat->standTime > 0)
            _currentActionSpeed = 1 / stat->standTime;
        else if (!up && stat->sitTime > 0)
            _currentActionSpeed = -1 / stat->sitTime;
    }

    if (up) {
        Tell(shooter, CoverMessage::Stand);
        shooter.Uncrouch();
    } else {
        Tell(shooter, CoverMessage::HideStart);
        shooter.Crouch();
    }
}

void BusyShooterFsmAction::OnUpdate()
{
    if (!_data || !_data->shooter)
        return;
    ShooterBase& shooter = *_data->shooter;
    const float ratio = shooter.shooterAddStat.AddStat ? shooter.shooterAddStat.AddStandTimeRatio() : 1;
    const float factor = ratio > 0 ? ratio : kSlowestFactor;
    float transition =
        Graph().Get<float>(hideToStandTransition, _transition) + factor * engine::Time::Delta() * _currentActionSpeed;
    if (transition <= 0) {
        transition = 0;
        Blend(*_data, transition);
        shooter.OnCrouchEnd();
        SendEvent("OnCrouch");
    } else if (transition >= 1) {
        transition = 1;
        Blend(*_data, transition);
        shooter.OnUncrouchEnd();
        SendEvent("OnStand");
    } else {
        Blend(*_data, transition);
    }
    Graph().Set(hideToStandTransition, _transition, transition);
    Raise(*_data, BATTLE_EVENT_TYPE::SHOOTER_BUSY, transition);
}

void CrouchShooterFsmAction::OnEnter()
{
    if (!_Data() || !_data->shooter)
        return;
    Tell(*_data->shooter, CoverMessage::HideEnd);
    if (_data->animator) {
        _data->state(&SHOOTER_STATE::CROUCH);
        Raise(*_data, BATTLE_EVENT_TYPE::SHOOTER_CROUCH, 0);
    }
    Blend(*_data, 0);
}

void CrouchShooterFsmAction::OnExit()
{
    Graph().Set(toStand, _up, true);
}

void StandShooterFsmAction::OnEnter()
{
    if (!_Data() || !_data->shooter)
        return;
    if (_data->animator) {
        _data->state(&SHOOTER_STATE::STAND);
        Raise(*_data, BATTLE_EVENT_TYPE::SHOOTER_STAND, 1);
    }
    Blend(*_data, 1);
    _stanceShown = false;
    _ShowStanceOnceTheGunIsIdle();
    if (_data->shooter->aimRotator)
        _data->shooter->aimRotator->FollowAim(true);
}

void StandShooterFsmAction::OnUpdate()
{
    if (!_stanceShown && _data && _data->shooter)
        _ShowStanceOnceTheGunIsIdle();
}

// The standing layout waits for the gun to be idle. A gunner who rises while the gun is still putting its zoom away
// after a dive into cover gets it as soon as the gun is done, rather than Fire greyed out over a loaded gun until a
// reload or a swap happens to enable it again.
void StandShooterFsmAction::_ShowStanceOnceTheGunIsIdle()
{
    const ShooterBase& shooter = *_data->shooter;
    if (!IsControlledGunner(*_data, shooter)) {
        _stanceShown = true;
        return;
    }
    const Ref<GunBase> gun = shooter.selectedGun();
    if (gun && gun->commander && gun->commander->GetState() == &GUN_STATE_NEW::IDLE) {
        ShowStance(true);
        _stanceShown = true;
    }
}

void StandShooterFsmAction::OnExit()
{
    ShooterBase* shooter = _data ? _data->shooter.Get() : nullptr;
    if (shooter) {
        // A copy: what the gun's graph does as it hears may change the shooter's selection.
        const Ref<GunBase> gun = shooter->gunManager ? shooter->gunManager->selectedGunBase : nullptr;
        GunCommandEx::cmd_Gun_Cancle_Fire_Then_Detrigger(gun);
        // Asked again, once: what the gun's graph did as it heard may have ended the shooter, which throws here.
        shooter = &*_data->shooter;
        if (IsControlledGunner(*_data, *shooter))
            ShowStance(false);
    }
    Graph().Set(toStand, _up, false);
    if (shooter && shooter->aimRotator)
        shooter->aimRotator->FollowAim(false);
}

void MarkShooterStateFsmAction::OnEnter()
{
    if (_Data())
        _data->state(SHOOTER_STATE::FromInt(state));
}

void CommandToShooter::OnEnter()
{
    if (!_Shooter) {
        const Ref<BattlePlayerManager> registry = BattlePlayerManager::Instance();
        Ref<ZANTO::Player> side;
        if (targetShooter == ZANTO::BATTLE_TEAM::FRIENDLY)
            side = registry->GetUserPlayer();
        else if (targetShooter == ZANTO::BATTLE_TEAM::ENEMY)
            side = registry->GetAnyEnemyPlayer(false);
        if (side)
            _Shooter = side->GetMainShooter();
    }
    if (_Shooter && _Shooter->commander) {
        const STATE_BASE* state = _Shooter->commander->GetState();
        switch (command) {
        case CMD_SHOOTER::DETRIGGER: GunCommandEx::cmd_Gun_Detrigger(_Shooter->selectedGun(), false); break;
        case CMD_SHOOTER::CROUCH:
            if (state == &SHOOTER_STATE::STAND)
                ShooterCommandEx::cmd_Shooter_Crouch(_Shooter, false);
            break;
        case CMD_SHOOTER::UNCROUCH:
            if (state == &SHOOTER_STATE::CROUCH)
                ShooterCommandEx::cmd_Shooter_Stand(_Shooter, false);
            break;
        }
    }
    Finish();
}
