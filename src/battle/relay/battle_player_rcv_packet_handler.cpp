#include "battle/relay/battle_player_rcv_packet_handler.h"

#include "battle/flow/battle_scene_manager_base.h"
#include "battle/flow/battle_scene_manager_holder.h"
#include "battle/flow/game_manager.h"
#include "battle/guns/battle_gun_manager.h"
#include "battle/guns/bullet_gun.h"
#include "battle/guns/gun_base.h"
#include "battle/guns/gun_command_ex.h"
#include "battle/hud/in_game_ui.h"
#include "battle/hud/panels/head_shot_counter.h"
#include "battle/roster/battle_player_info_holder.h"
#include "battle/roster/battle_player_manager.h"
#include "battle/roster/player.h"
#include "battle/skills/skill_commands.h"
#include "battle/skills/zq_skill_manager.h"
#include "battle/units/cars/zanto_car.h"
#include "battle/units/health_system.h"
#include "battle/units/shooters/driver.h"
#include "battle/units/shooters/shooter.h"
#include "battle/units/shooters/shooter_state_commander.h"
#include "data/battle/player_info.h"
#include "lobby/shell/achievement_banners.h"
#include "net/battle/battle_packet_data.h"
#include "net/battle/battle_server_client.h"
#include "net/battle/network_rsv_data_holder.h"

ENGINE_REGISTER(BattlePlayerRcvPacketHandler)

using namespace ZantoPacket;

namespace {

constexpr float kRunawaySeconds = 2.0f;

/// The open battle has come to its end. With no holder or no open battle it has not. Read through the references in
/// place, with no copy of them: a shot and every relay of a skill or a spawn ask it.
bool BattleEnded()
{
    const GameManager* game = GameManager::ExistingObject();
    if (!game)
        return false;
    const BattleSceneManagerHolder* holder = game->battleSceneManagerHolder.Get();
    if (!holder)
        return false;
    const BattleSceneManagerBase* open = holder->selectedBattleManager.Get();
    return open && open->battleState == BattleState::End;
}

[[gnu::noinline]] void LogDroppedAfterTheEnd(std::string_view message)
{
    ZantoDebug::Debug::LogFormat("[Battle]", "{0} arrived after the battle's end and was dropped", message);
}

/// Relays and echoes that were on their way when the battle ended still arrive after it. Each is dropped, with a line
/// that says so beside the network's warning of a message not taken.
[[gnu::always_inline]] inline bool DroppedAfterTheEnd(std::string_view message)
{
    if (!BattleEnded()) [[likely]]
        return false;
    LogDroppedAfterTheEnd(message);
    return true;
}

/// This client reports the player's actions itself, so relays of them are its own coming back. Found without a copy
/// of the player's reference, and asked in line as the registry asks it; an unknown id is logged as the registry logs
/// it.
[[gnu::always_inline]] inline bool Reported(BattlePlayerManager& players, int32_t playerId)
{
    if (const BattlePlayerManager::PlayerRef* player = players.FindPlayer(playerId)) {
        const ZANTO::Player* found = player->Get();
        return found && ZANTO::NeedSendNet(*found);
    }
    return players.NeedSendNet(playerId);
}

/// Logs an unknown id as the registry logs it.
[[gnu::noinline]] void LogUnknownPlayer(BattlePlayerManager& players, int32_t playerId)
{
    players.GetPlayer(playerId);
}

/// Found without a copy of the unit's reference; an unknown id is logged as the registry logs it.
template <class UnitClass>
Ref<UnitClass> UnitAs(const BattlePlayerManager& players, int32_t unitId)
{
    if (const Ref<Unit>* unit = players.FindUnit(unitId))
        return unit->As<UnitClass>();
    players.GetUnit(unitId);
    return nullptr;
}

Ref<GunBase> CurrentGun(const Ref<ShooterBase>& shooter)
{
    return shooter->gunManager ? shooter->gunManager->selectedGunBase : nullptr;
}

/// What a shooter with no gun manager holds. Made before the program starts, so that reading it asks no guard.
const Ref<GunBase> kNoGun;

/// The same, borrowed where the gun manager keeps it, for a command that reads it before anything that it sets off
/// could choose another gun.
const Ref<GunBase>& SelectedGun(const ShooterBase& shooter)
{
    const BattleGunManager* guns = shooter.gunManager.Get();
    return guns ? guns->selectedGunBase : kNoGun;
}

void RaiseHitGun(const Ref<GunBase>& gun, int32_t hitUnitId)
{
    if (gun)
        gun->eventCallbackHandler.CallEvent(BATTLE_EVENT_TYPE::RCV_HIT_GUN, static_cast<float>(hitUnitId));
}

void CountHeadShot(const ShooterBase& shooter)
{
    if (shooter.headShotCounter)
        shooter.headShotCounter->HitHead();
}

/// This client fired the shot: its head hits are counted, nothing is replayed. A body hit is no head shot here
/// either: the counter is shown as the head shots, beside the result's head-shot rate that the server keeps of head
/// hits alone. Out of line, so that the code that replays a rival's shot lies together.
[[gnu::noinline]] void CountOwnShot(const ShooterBase& shooter, const Ref<GunBase>& gun, const BulletInfo& bullet_info)
{
    for (const BulletUnit& hit : bullet_info.unit_list) {
        if (hit.defense_type == DefenseTypeEnum::DefShooterHead)
            CountHeadShot(shooter);
        if (hit.attack_type == AttackTypeEnum::AtkNormal && hit.defense_type != DefenseTypeEnum::DefInitial)
            RaiseHitGun(gun, hit.unit_id);
    }
}

/// The live skill that the ids name, through the unit's player.
Ref<zqSkillBase> SkillOf(const Ref<Unit>& unit, int32_t unitId, int32_t gunIdx, int32_t skillId)
{
    const Ref<ZANTO::Player>& player = unit->player();
    if (!player || !player->skillManager)
        return nullptr;
    return player->skillManager->GetSkill(zqSkillKeyId{unitId, static_cast<uint32_t>(gunIdx), skillId});
}

} // namespace

bool BattlePlayerRcvPacketHandler::IsMyPlayer(int player_id)
{
    return BattlePlayerInfoHolder::Instance()->IsMyPlayer(player_id);
}

// A frame's relays name the same gunner again and again; a unit's class never changes, so it is cast once for as long
// as the registry names that unit. The kept reference to it keeps its identity from going to another, so that a unit
// of the same identity is the one cast, and a shooter. Found in line, with the registries below, as a peer relays its
// gunner's aim several times a frame.
[[gnu::always_inline]] inline const Ref<ShooterBase>&
BattlePlayerRcvPacketHandler::_ShooterOf(const BattlePlayerManager& players, int32_t unitId)
{
    const Ref<Unit>* unit = players.FindUnit(unitId);
    if (unit && *unit == _castShooter) [[likely]]
        return _castShooter;
    return _CastShooter(players, unit, unitId);
}

const Ref<ShooterBase>& BattlePlayerRcvPacketHandler::_CastShooter(const BattlePlayerManager& players,
                                                                   const Ref<Unit>* unit, int32_t unitId)
{
    static const Ref<ShooterBase> none;
    if (!unit) {
        players.GetUnit(unitId);
        return none;
    }
    _castShooter = unit->As<ShooterBase>();
    _castDriver = _castShooter && _castShooter->Type().Derives(Driver::StaticType());
    return _castShooter;
}

// They live for the battle, and the kept references read as empty once they have gone. Each is handed back, so that a
// caller keeps nothing across the call of its own.
BattlePlayerManager& BattlePlayerRcvPacketHandler::_FindPlayers()
{
    _players = BattlePlayerManager::Instance();
    return *_players;
}

const BattlePlayerInfoHolder& BattlePlayerRcvPacketHandler::_FindInfoHolder()
{
    _infoHolder = BattlePlayerInfoHolder::Instance();
    return *_infoHolder;
}

[[gnu::always_inline]] inline bool BattlePlayerRcvPacketHandler::_IsMine(int32_t playerId)
{
    // As IsMyPlayer, through the holder kept as the registry is.
    const BattlePlayerInfoHolder* holder = _infoHolder.Get();
    return (holder ? *holder : _FindInfoHolder()).IsMyPlayer(playerId);
}

[[gnu::always_inline]] inline BattlePlayerManager& BattlePlayerRcvPacketHandler::_Players()
{
    // A frame's messages reach the registry a few dozen times.
    if (BattlePlayerManager* players = _players.Get()) [[likely]]
        return *players;
    return _FindPlayers();
}

namespace {

/// Hands `visit` each slot of the two stubs that this handler serves, with its handler: one list for taking them on
/// and off, so the two cannot drift apart. The handlers are named when compiling, so that a message reaches its
/// handler by a direct call: the battle's relays come dozens a frame.
template <class Visit>
void EachPacketFunction(BT2C::Stub& server, C2C::Stub& peers, Visit visit)
{
    using Self = BattlePlayerRcvPacketHandler;
    visit(server.StartLoading,
          engine::kMethod<static_cast<bool (Self::*)(
              engine::net::HostId, const engine::net::CallContext&, const int32_t&, const uint64_t&, const LoadingInfo&,
              const PlayerSpawnInfos&, const WaveInfo&)>(&Self::RcvStartLoading)>);
    visit(server.BattleStart, engine::kMethod<&Self::RcvBattleStart>);
    visit(server.RelayHideStart, engine::kMethod<&Self::RcvRelayHideStart>);
    visit(server.RelayHideEnd, engine::kMethod<&Self::RcvRelayHideEnd>);
    visit(server.RelayStand, engine::kMethod<&Self::RcvRelayStand>);
    visit(server.RelayReloadEnd, engine::kMethod<&Self::RcvRelayReloadEnd>);
    visit(server.RelayGunSwap, engine::kMethod<&Self::RcvRelayGunSwap>);
    visit(server.RelayShoot, engine::kMethod<&Self::RcvRelayShoot>);
    visit(server.HPSync, engine::kMethod<&Self::RcvHPSync>);
    visit(server.SpawnFromServer, engine::kMethod<&Self::RcvSpawnFromServer>);
    visit(server.DespawnFromServer, engine::kMethod<&Self::RcvDespawnFromServer>);
    visit(server.BattleEnd, engine::kMethod<&Self::RcvBattleEnd>);
    visit(server.PVEEnd, engine::kMethod<&Self::RcvPVEEnd>);
    visit(server.PVENewWave, engine::kMethod<&Self::RcvPVENewWave>);
    visit(server.CancelBattle, engine::kMethod<&Self::RcvCancelBattle>);
    visit(server.ReStartStatusEffect, engine::kMethod<&Self::RcvReStartStatusEffect>);
    visit(server.ReEndStatusEffect, engine::kMethod<&Self::RcvReEndStatusEffect>);
    visit(server.ReEndSkill, engine::kMethod<&Self::RcvReEndSkill>);
    visit(server.PlayerDead, engine::kMethod<&Self::RcvPlayerDead>);
    visit(server.PlayerRunaway, engine::kMethod<&Self::RcvPlayerRunaway>);
    visit(server.AchievementCount, engine::kMethod<&Self::RcvAchievementCount>);
    visit(server.ReLoadingState, engine::kMethod<&Self::RcvOpponentLoadingState>);

    visit(peers.RelayAimDirection, engine::kMethod<&Self::RcvRelayAimDirection>);
    visit(peers.RelayBattleData, engine::kMethod<&Self::RcvRelayBattleData>);
    visit(peers.RelayEmoji, engine::kMethod<&Self::RcvReEmoji>);
    visit(peers.RelayReload, engine::kMethod<&Self::RcvRelayReload>);
    visit(peers.RelaySkillStart, engine::kMethod<&Self::RcvReSkillStart>);
    visit(peers.RelaySkillRelayInfo, engine::kMethod<&Self::RcvReSkillRelayInfo>);
    visit(peers.RelayZoomInfo, engine::kMethod<&Self::RcvRelayZoom>);
}

} // namespace

void BattlePlayerRcvPacketHandler::RegisterPacketFunctions()
{
    const Ref<BattleServerClient> client = BattleServerClient::Instance();
    EachPacketFunction(client->S2CStub(), client->C2CStub(),
                       [this](auto& slot, auto handler) { slot.Add(this, handler); });
}

void BattlePlayerRcvPacketHandler::DetachPacketFunctions()
{
    const Ref<BattleServerClient> client = BattleServerClient::Existing();
    if (!client)
        return;
    EachPacketFunction(client->S2CStub(), client->C2CStub(), [this](auto& slot, auto) { slot.RemoveAll(this); });
}

// The battle server.

bool BattlePlayerRcvPacketHandler::RcvStartLoading(engine::net::HostId, const engine::net::CallContext&, const int32_t&,
                                                   const uint64_t&, const LoadingInfo&,
                                                   const PlayerSpawnInfos& spawninfo, const WaveInfo& waveinfo)
{
    const Ref<NetworkRsvDataHolder> received = NetworkRsvDataHolder::Instance();
    received->spawnInfos_New = spawninfo;
    received->waveInfos_New = waveinfo;
    return true;
}

bool BattlePlayerRcvPacketHandler::RcvStartLoading(engine::net::HostId, const engine::net::CallContext&, int32_t,
                                                   int32_t, const std::string&, const SpawnedContextInfo&,
                                                   const SpawnedContextInfo&, int32_t, int32_t, int32_t)
{
    return true;
}

bool BattlePlayerRcvPacketHandler::RcvBattleStart(engine::net::HostId, const engine::net::CallContext&,
                                                  const BattleStartInfo&, const std::optional<BattleStartParam>&)
{
    return true;
}

bool BattlePlayerRcvPacketHandler::_OnRelayedShooter(const BattleInfo& battle_info, Relayed relayed)
{
    // A frame's relays name the player and the shooter that its other messages named.
    if (const BattlePlayerManager* players = _players.Get()) [[likely]] {
        const BattlePlayerManager::PlayerRef* player = players->FindPlayerInSlot(battle_info.player_id);
        const Ref<Unit>* unit = players->FindUnitInSlot(battle_info.unit_id);
        if (player && unit && *unit == _castShooter) [[likely]] {
            if (const ZANTO::Player* found = player->Get(); found && ZANTO::NeedSendNet(*found))
                return true;
            return _Command(_castShooter, _castDriver, relayed);
        }
    }
    return _RelayToShooter(battle_info, relayed);
}

bool BattlePlayerRcvPacketHandler::_RelayToShooter(const BattleInfo& battle_info, Relayed relayed)
{
    BattlePlayerManager& players = _Players();
    const bool stance = relayed == Relayed::HideStart || relayed == Relayed::HideEnd || relayed == Relayed::Stand;
    // This client reports its own player's actions itself, so relays of them are its own coming back. A peer that
    // loads first reports its shooters' spawn stance while this client is still loading, and the units that it builds
    // later take that stance of their own; any other relay of a player not entered yet is logged as the registry logs
    // an unknown id.
    if (const BattlePlayerManager::PlayerRef* player = players.FindPlayer(battle_info.player_id)) {
        if (const ZANTO::Player* found = player->Get(); found && ZANTO::NeedSendNet(*found))
            return true;
    } else if (stance || players.NeedSendNet(battle_info.player_id)) {
        return true;
    }
    // Borrowed: each command reads it before anything it sets off could relay again, and the kept reference changes
    // only when a relay names another unit. It is the one cast last, or none, so the note of its class is its own.
    const Ref<ShooterBase>& shooter = _ShooterOf(players, battle_info.unit_id);
    return _Command(shooter, _castDriver, relayed);
}

bool BattlePlayerRcvPacketHandler::_Command(const Ref<ShooterBase>& shooter, bool driver, Relayed relayed)
{
    if (relayed == Relayed::HideStart) {
        // A hide start crouches every shooter but a driver; a driver's crouch comes with the hide end.
        if (shooter && !driver)
            ShooterCommandEx::cmd_Shooter_Crouch(shooter, false);
        return true;
    }
    // Only a driver sits down on a hide end: the relay of a gunner's, or of a unit that is not there, is not taken.
    if (!shooter || (relayed == Relayed::HideEnd && !driver))
        return false;
    // Chosen by plain tests rather than a table of jumps, whose line the frames between the relays push out of the
    // cache. The gun is borrowed too: each gun command reads it before its graph hears anything.
    if (relayed == Relayed::Stand) {
        ShooterCommandEx::cmd_Shooter_Stand(shooter, false);
    } else if (relayed == Relayed::HideEnd) {
        ShooterCommandEx::cmd_Shooter_Crouch(shooter, false);
    } else if (const Ref<GunBase>& gun = SelectedGun(*shooter); relayed == Relayed::ZoomIn) {
        GunCommandEx::cmd_Gun_Zoom_In(gun, true);
    } else if (relayed == Relayed::ZoomOut) {
        GunCommandEx::cmd_Gun_Zoom_Out_Wait_NetFire(gun, false);
    } else {
        ZantoDebug::Debug::Log("[RELOAD]", "BattlePlayerRcvPacketHandler -  RcvRelayReload!!");
        GunCommandEx::cmd_Gun_Reload_Smart_Wait_NetFire(gun, false);
    }
    return true;
}

bool BattlePlayerRcvPacketHandler::RcvRelayHideStart(engine::net::HostId, const engine::net::CallContext&,
                                                     const std::string&, const BattleInfo& battle_info)
{
    return _OnRelayedShooter(battle_info, Relayed::HideStart);
}

bool BattlePlayerRcvPacketHandler::RcvRelayHideEnd(engine::net::HostId, const engine::net::CallContext&,
                                                   const std::string&, const BattleInfo& battle_info)
{
    return _OnRelayedShooter(battle_info, Relayed::HideEnd);
}

bool BattlePlayerRcvPacketHandler::RcvRelayStand(engine::net::HostId, const engine::net::CallContext&,
                                                 const std::string&, const BattleInfo& battle_info)
{
    return _OnRelayedShooter(battle_info, Relayed::Stand);
}

bool BattlePlayerRcvPacketHandler::RcvRelayReloadEnd(engine::net::HostId, const engine::net::CallContext&,
                                                     const std::string&, const BattleInfo&, const int32_t&)
{
    // The server's echo of a magazine refilled: the reload itself is replayed from the owner's own relay, so there is
    // nothing to do, and the message is answered as not taken.
    return false;
}

bool BattlePlayerRcvPacketHandler::RcvRelayGunSwap(engine::net::HostId, const engine::net::CallContext&,
                                                   const std::string&, const BattleInfo& battle_info,
                                                   const int32_t& gun_id)
{
    if (DroppedAfterTheEnd("RelayGunSwap"))
        return false;
    BattlePlayerManager& players = _Players();
    if (Reported(players, battle_info.player_id))
        return true;
    const Ref<Shooter> shooter = UnitAs<Shooter>(players, battle_info.unit_id);
    if (!shooter)
        return false;
    GunCommandEx::cmd_Gun_Pack(CurrentGun(shooter), static_cast<uint32_t>(gun_id), true);
    return true;
}

bool BattlePlayerRcvPacketHandler::RcvRelayShoot(engine::net::HostId, const engine::net::CallContext&,
                                                 const std::string&, const BattleInfo& battle_info,
                                                 const BulletInfo& bullet_info)
{
    if (DroppedAfterTheEnd("RelayShoot"))
        return false;
    BattlePlayerManager& players = _Players();
    // Borrowed, as a relay's shooter is: the kept reference changes only when a relay names another unit.
    const Ref<ShooterBase>& shooter = _ShooterOf(players, battle_info.unit_id);
    if (!shooter)
        return true;
    const Ref<GunBase> gun = CurrentGun(shooter);

    if (Reported(players, battle_info.player_id)) {
        CountOwnShot(*shooter, gun, bullet_info);
        return true;
    }

    // A gun of bullets queues the pellets in line, each at the clock's one reading while the message is handled, as
    // its AddFireGunInfo would; any other gun is asked through it. Its class is asked once, with no reference of its
    // own: the gun is reached through the one kept, which reads as empty with it.
    const bool queues = gun && gun->Type().Derives(BulletGun::StaticType());
    const float now = Time::Now();
    // The gun and its queue are kept in hand over the hits, and read again through the reference after any call that
    // may have reached someone else, who could take the gun away: the head counter, a gun's own queueing, a hit heard.
    GunBase* held = nullptr;
    fireNetInfo* queue = nullptr;
    const auto reread = [&] {
        held = gun.Get();
        queue = held && queues ? &static_cast<BulletGun*>(held)->RelayedShots() : nullptr;
    };
    reread();
    int32_t replayed = 0;
    auto next = bullet_info.unit_list.begin();
    const auto end = bullet_info.unit_list.end();
    // A gun of bullets whose hits nobody hears, as most guns' are, queues the shot's pellets up to its first head hit
    // with nothing read again between them: queueing a pellet reaches nobody.
    if (queue && !held->eventCallbackHandler.Hears(BATTLE_EVENT_TYPE::RCV_HIT_GUN)) [[likely]] {
        for (; next != end && next->defense_type != DefenseTypeEnum::DefShooterHead; ++next) {
            if (next->attack_type == AttackTypeEnum::AtkNormal)
                queue->AddRelayed(now, *next, ++replayed);
        }
    }
    for (; next != end; ++next) {
        const BulletUnit& hit = *next;
        // Laid out for a gun of bullets and body hits, most of any shot: a head hit and another kind of gun lie aside.
        if (hit.defense_type == DefenseTypeEnum::DefShooterHead) [[unlikely]] {
            CountHeadShot(*shooter);
            reread();
        }
        if (hit.attack_type != AttackTypeEnum::AtkNormal)
            continue;
        ++replayed;
        if (queue) [[likely]] {
            queue->AddRelayed(now, hit, replayed);
        } else if (held) {
            held->AddFireGunInfo(hit.shot_time, hit.bullet_checker_x, hit.bullet_checker_y, replayed, nullptr, 1.0f);
            reread();
        }
        if (hit.defense_type != DefenseTypeEnum::DefInitial && held &&
            held->eventCallbackHandler.CallEvent(BATTLE_EVENT_TYPE::RCV_HIT_GUN, static_cast<float>(hit.unit_id)))
            reread();
    }
    return true;
}

bool BattlePlayerRcvPacketHandler::RcvHPSync(engine::net::HostId, const engine::net::CallContext&, const std::string&,
                                             const HPInfo& hp_info)
{
    if (!hp_info.hpinfo_unit_list.empty())
        HealthSystem::TakeSync(_Players(), hp_info);
    return true;
}

bool BattlePlayerRcvPacketHandler::RcvSpawnFromServer(engine::net::HostId, const engine::net::CallContext&,
                                                      const std::string&, const SpawnInfo& spawn_info)
{
    if (DroppedAfterTheEnd("SpawnFromServer"))
        return false;
    _Players().ResSpawn(spawn_info);
    return true;
}

bool BattlePlayerRcvPacketHandler::RcvDespawnFromServer(engine::net::HostId, const engine::net::CallContext&,
                                                        const std::string&, const SpawnedContextInfo&)
{
    return true;
}

bool BattlePlayerRcvPacketHandler::RcvBattleEnd(engine::net::HostId, const engine::net::CallContext&,
                                                const BattleEndInfo&)
{
    return true;
}

bool BattlePlayerRcvPacketHandler::RcvPVEEnd(engine::net::HostId, const engine::net::CallContext&, const BattleEndInfo&)
{
    return true;
}

bool BattlePlayerRcvPacketHandler::RcvPVENewWave(engine::net::HostId, const engine::net::CallContext&, const WaveInfo&)
{
    return true;
}

bool BattlePlayerRcvPacketHandler::RcvCancelBattle(engine::net::HostId, const engine::net::CallContext&,
                                                   const std::string&, const int32_t&)
{
    return true;
}

bool BattlePlayerRcvPacketHandler::RcvReStartStatusEffect(engine::net::HostId, const engine::net::CallContext&,
                                                          const StatusEffectTargetInfos& statustargetInfos)
{
    if (DroppedAfterTheEnd("ReStartStatusEffect"))
        return false;
    for (const StatusEffectTarget& target : statustargetInfos.StatusEffectTarget_list)
        _Players().AddStatusEffect(target.unit_id, target.gun_idx, static_cast<uint32_t>(target.statueEffectId));
    return true;
}

bool BattlePlayerRcvPacketHandler::RcvReEndStatusEffect(engine::net::HostId, const engine::net::CallContext&,
                                                        const StatusEffectTargetInfos& statustargetInfos)
{
    for (const StatusEffectTarget& target : statustargetInfos.StatusEffectTarget_list)
        _Players().EndStatusEffect(target.unit_id, target.gun_idx, static_cast<uint32_t>(target.statueEffectId));
    return true;
}

bool BattlePlayerRcvPacketHandler::RcvReEndSkill(engine::net::HostId, const engine::net::CallContext&, const int32_t&,
                                                 const int32_t& unit_id, const int32_t& gun_idx, const int32_t& skillId)
{
    const Ref<Unit> unit = _Players().GetUnit(unit_id);
    if (!unit)
        return false;
    const Ref<zqSkillBase> skill = SkillOf(unit, unit_id, gun_idx, skillId);
    if (!skill)
        return false;
    skill->EndSkill();
    return true;
}

bool BattlePlayerRcvPacketHandler::RcvPlayerDead(engine::net::HostId, const engine::net::CallContext&,
                                                 const int32_t& unit_id)
{
    if (const Ref<Unit> unit = _Players().GetUnit(unit_id))
        unit->Die();
    return true;
}

bool BattlePlayerRcvPacketHandler::RcvPlayerRunaway(engine::net::HostId, const engine::net::CallContext&,
                                                    const int32_t& player_id)
{
    if (const Ref<ZANTO::Player> player = _Players().GetPlayer(player_id))
        player->Runway(kRunawaySeconds);
    return true;
}

bool BattlePlayerRcvPacketHandler::RcvAchievementCount(engine::net::HostId, const engine::net::CallContext&,
                                                       const int32_t& _id, const int32_t& count)
{
    if (const Ref<InGameUI> screen = InGameUI::Existing(); screen && screen->achievementUI)
        screen->achievementUI->CheckAchievement(_id, count);
    return true;
}

bool BattlePlayerRcvPacketHandler::RcvOpponentLoadingState(engine::net::HostId, const engine::net::CallContext&,
                                                           const int32_t& _id, const int32_t& _loadingPercent)
{
    ZantoDebug::Debug::LogFormat("[Loading]", " opponent Loading : {0}", _loadingPercent);
    NetworkRsvDataHolder::Instance()->UpdatePlayerLoadingProgress(_id, _loadingPercent);
    return true;
}

// The other clients of the room.

bool BattlePlayerRcvPacketHandler::RcvRelayAimDirection(engine::net::HostId, const engine::net::CallContext&,
                                                        const BattleInfo& battle_info, const float& pos_x,
                                                        const float& pos_y)
{
    // A peer relays its gunner's aim several times a frame. Once that gunner was found as the last shooter asked for,
    // the first of a frame notes its manager to settle and the player whose aim it took, and the next ones are written
    // to the manager straight, with the checks below and no call: nothing is looked up for the first time.
    if (const BattlePlayerManager* players = _players.Get()) [[likely]] {
        const Ref<Unit>* unit = players->FindUnitInSlot(battle_info.unit_id);
        if (unit && *unit == _castShooter) [[likely]] {
            // The manager noted last is known by its reference's identity, which the note keeps from going to
            // another, so that the list itself is read only to note a frame's first.
            if (const ShooterBase* shooter = _castShooter.Get()) [[likely]] {
                const Ref<BattleGunManager>* guns = &shooter->gunManager;
                if (BattleGunManager* aimed = guns->Get()) [[likely]] {
                    // The player was asked whether it is the local user's as the manager was noted this frame.
                    if (guns->Identity() == _aimedIdentity && battle_info.player_id == _aimedPlayer) [[likely]] {
                        aimed->SetAimDirection({pos_x, pos_y, 0});
                        return true;
                    }
                    if (_relayedAims.empty())
                        return _AimFirst(*guns, battle_info.player_id, pos_x, pos_y);
                }
            }
        }
    }
    return _RelayAim(battle_info, pos_x, pos_y);
}

bool BattlePlayerRcvPacketHandler::_AimFirst(const Ref<BattleGunManager>& guns, int32_t playerId, float pos_x,
                                             float pos_y)
{
    // Only the local user's own aim is filtered: an AI that this client hosts follows its relayed aim.
    if (_IsMine(playerId))
        return true;
    guns->SetAimDirection({pos_x, pos_y, 0});
    _NoteAimed(guns, playerId);
    return true;
}

bool BattlePlayerRcvPacketHandler::_RelayAim(const BattleInfo& battle_info, float pos_x, float pos_y)
{
    // Only the local user's own aim is filtered: an AI that this client hosts follows its relayed aim.
    if (_IsMine(battle_info.player_id))
        return true;
    BattlePlayerManager& players = _Players();
    // Read alone, so it is not copied.
    const Ref<ShooterBase>& shooter = _ShooterOf(players, battle_info.unit_id);
    if (!shooter)
        return false;
    if (const Ref<BattleGunManager>& guns = shooter->gunManager) {
        guns->SetAimDirection({pos_x, pos_y, 0});
        if (_relayedAims.empty() || _relayedAims.back() != guns)
            _NoteAimed(guns, battle_info.player_id);
    }
    return true;
}

void BattlePlayerRcvPacketHandler::_NoteAimed(const Ref<BattleGunManager>& guns, int32_t playerId)
{
    _relayedAims.push_back(guns);
    _aimedIdentity = guns.Identity();
    _aimedPlayer = playerId;
}

void BattlePlayerRcvPacketHandler::SettleRelayedAims()
{
    for (const Ref<BattleGunManager>& guns : _relayedAims) {
        if (guns)
            guns->SettleAim();
    }
    _relayedAims.clear();
    _aimedIdentity = nullptr;
}

bool BattlePlayerRcvPacketHandler::RcvRelayBattleData(engine::net::HostId, const engine::net::CallContext&,
                                                      const BattleData& battle_data)
{
    if (DroppedAfterTheEnd("RelayBattleData"))
        return false;
    // The kind that the message names decides the class; the bytes are read as its fields alone, so a peer cannot
    // choose which code runs here.
    const BattlePacketFactory::Lent blob = BattlePacketFactory::Lend(battle_data.battle_data_type);
    if (!blob)
        return true;
    // Read where they arrived: chains relay a message at every throw and every jump.
    const std::string_view bytes{reinterpret_cast<const char*>(battle_data.dummy_data.data()),
                                 battle_data.dummy_data.size()};
    try {
        if (!bytes.empty())
            blob->FromBytes(bytes);
    } catch (const engine::DataError& error) {
        ZantoDebug::Debug::LogWarning(Format("A relayed battle object of kind {0} does not read: {1}",
                                             battle_data.battle_data_type, error.what()));
        return true;
    }
    blob->RcvMessage();
    return true;
}

bool BattlePlayerRcvPacketHandler::RcvReEmoji(engine::net::HostId, const engine::net::CallContext&,
                                              const int32_t& player_id, const int32_t& Emoji_Id)
{
    // Found without a copy of the player's reference; an unknown id is logged as the registry logs it, out of line, so
    // that the emote keeps no registers for it.
    BattlePlayerManager& players = _Players();
    if (const BattlePlayerManager::PlayerRef* player = players.FindPlayer(player_id)) [[likely]] {
        if (ZANTO::Player* emoting = player->Get())
            emoting->Emoji(Emoji_Id);
        return true;
    }
    LogUnknownPlayer(players, player_id);
    return true;
}

bool BattlePlayerRcvPacketHandler::RcvRelayReload(engine::net::HostId, const engine::net::CallContext&,
                                                  const BattleInfo& battle_info)
{
    return _OnRelayedShooter(battle_info, Relayed::Reload);
}

bool BattlePlayerRcvPacketHandler::RcvReSkillStart(engine::net::HostId, const engine::net::CallContext&,
                                                   const int32_t& player_id, const int32_t& unit_id,
                                                   const int32_t& gun_idx, const int32_t& skillId)
{
    if (DroppedAfterTheEnd("RelaySkillStart"))
        return false;
    const Ref<Unit> unit = _Players().GetUnit(unit_id);
    if (IsMyPlayer(player_id))
        return true;
    if (!unit)
        return false;
    const Ref<ZANTO::Player>& player = unit->player();
    if (player && player->playerInfo && player->playerInfo->playerData &&
        player->playerInfo->playerData->userType == BATTLE_USER_TYPE::AI)
        return true;
    SkillCommandEx::cmd_Skill_DoSkill(SkillOf(unit, unit_id, gun_idx, skillId), true);
    return true;
}

bool BattlePlayerRcvPacketHandler::RcvReSkillRelayInfo(engine::net::HostId, const engine::net::CallContext&,
                                                       const int32_t&, const int32_t& unit_id, const int32_t& gun_idx,
                                                       const int32_t& skillId, const SkillRelayDataInfos& data)
{
    if (DroppedAfterTheEnd("RelaySkillRelayInfo"))
        return false;
    const Ref<Unit> unit = _Players().GetUnit(unit_id);
    if (!unit)
        return false;
    const Ref<zqSkillBase> skill = SkillOf(unit, unit_id, gun_idx, skillId);
    if (!skill || !skill->skillBehaviour)
        return false;
    skill->skillBehaviour->RecvPacket(data);
    return true;
}

bool BattlePlayerRcvPacketHandler::RcvRelayZoom(engine::net::HostId, const engine::net::CallContext&,
                                                const BattleInfo& battle_info, const bool& zoom)
{
    return _OnRelayedShooter(battle_info, zoom ? Relayed::ZoomIn : Relayed::ZoomOut);
}
