/*
 * Sends the battle's outgoing calls either over the network or back into the local client.
 * Starting with a connection attaches the two proxies, and each call is then forwarded to one of
 * them. Starting without one sets `clientMode`, where a call raises the matching receive event as
 * if a server or peer had answered, or just reports success if it has no local answer. The answer
 * to a finished loading report is held back until `AnswerLoaded` is called.
 */
#include "net/battle/zq_proxy_server.h"

#include "net/battle/net_stat_viewer.h"

using namespace ZantoPacket;

namespace {

/// The loading report that says a client has loaded.
constexpr int32_t kLoaded = 100;

} // namespace

void zqProxy::NotifySend(engine::net::HostList, const engine::net::CallSummary& call, engine::net::Delivery,
                         const engine::net::Message&)
{
    // The log keeps a view of `call.name` without copying it, so the name has to outlive the line.
    NetStatViewer::Instance()->AddSendMessage("send : ", call.name);
}

void zqProxyServer::Start(engine::net::Host* connection)
{
    // Has to be settled before the first send, since each method below chooses its route by this
    // flag.
    clientMode = connection == nullptr;
    if (clientMode)
        return;
    connection->Attach(m_C2BTProxy);
    connection->Attach(m_C2CProxy);
}

// Raises a receive event with the target itself as the sender, so a message to one host looks like
// that host's reply. A target that is not a single host raises nothing, yet the result is still
// true, so callers cannot tell the two cases apart.
template <class Slot, class... Args>
bool zqProxyServer::_LoopBack(const Slot& slot, Targets to, Delivery delivery, const Args&... arguments)
{
    if (to.IsOneHost()) {
        const engine::net::HostId host = to.List().front();
        slot.Raise(host, engine::net::CallContext::Of(host, delivery), arguments...);
    }
    return true;
}

bool zqProxyServer::Join(Targets to, Delivery delivery, const BattleStartInfo& battle_start_info,
                         const BattleOptionInfo& battle_option_info)
{
    // In client mode the proxy is never touched and the call counts as sent; no event answers it.
    // The other one-line methods of this form work alike.
    return clientMode || m_C2BTProxy.Join(to, delivery, battle_start_info, battle_option_info);
}

bool zqProxyServer::Ready(Targets to, Delivery delivery, const BattleStartInfo& battle_start_info)
{
    // Without a server, being ready starts the battle straight away; the event's last argument is
    // left empty.
    if (clientMode)
        return _LoopBack(_stubs.m_BT2CStub.BattleStart, to, delivery, battle_start_info, std::nullopt);
    return m_C2BTProxy.Ready(to, delivery, battle_start_info);
}

bool zqProxyServer::HideStart(Targets to, Delivery delivery, const std::string& room_id, const BattleInfo& battle_info)
{
    // The local event takes the room id, while the network message goes without it. This holds for
    // the hide, stand, reload end, gun swap and shoot calls alike.
    if (clientMode)
        return _LoopBack(_stubs.m_BT2CStub.RelayHideStart, to, delivery, room_id, battle_info);
    return m_C2BTProxy.HideStart(to, delivery, battle_info);
}

bool zqProxyServer::HideEnd(Targets to, Delivery delivery, const std::string& room_id, const BattleInfo& battle_info)
{
    if (clientMode)
        return _LoopBack(_stubs.m_BT2CStub.RelayHideEnd, to, delivery, room_id, battle_info);
    return m_C2BTProxy.HideEnd(to, delivery, battle_info);
}

bool zqProxyServer::Stand(Targets to, Delivery delivery, const std::string& room_id, const BattleInfo& battle_info)
{
    if (clientMode)
        return _LoopBack(_stubs.m_BT2CStub.RelayStand, to, delivery, room_id, battle_info);
    return m_C2BTProxy.Stand(to, delivery, battle_info);
}

bool zqProxyServer::ReloadEnd(Targets to, Delivery delivery, const std::string& room_id, const BattleInfo& battle_info,
                              int32_t reload_count)
{
    // The count is handed on unchanged on both routes, so the local handler gets the number that a
    // server would have been sent.
    if (clientMode)
        return _LoopBack(_stubs.m_BT2CStub.RelayReloadEnd, to, delivery, room_id, battle_info, reload_count);
    return m_C2BTProxy.ReloadEnd(to, delivery, battle_info, reload_count);
}

bool zqProxyServer::GunSwap(Targets to, Delivery delivery, const std::string& room_id, const BattleInfo& battle_info,
                            int32_t gun_index)
{
    if (clientMode)
        return _LoopBack(_stubs.m_BT2CStub.RelayGunSwap, to, delivery, room_id, battle_info, gun_index);
    return m_C2BTProxy.GunSwap(to, delivery, battle_info, gun_index);
}

bool zqProxyServer::Shoot(Targets to, Delivery delivery, const std::string& room_id, const BattleInfo& battle_info,
                          const BulletInfo& bullet_info)
{
    // The local event repeats the caller's own bullet data; nothing is checked or computed here,
    // so hits have to be worked out elsewhere.
    if (clientMode)
        return _LoopBack(_stubs.m_BT2CStub.RelayShoot, to, delivery, room_id, battle_info, bullet_info);
    return m_C2BTProxy.Shoot(to, delivery, battle_info, bullet_info);
}

bool zqProxyServer::Taunt(Targets to, Delivery delivery, const std::string& room_id, const BattleInfo& battle_info,
                          const BattleInfo& vs_battle_info)
{
    // `room_id` is used on neither route.
    return clientMode || m_C2BTProxy.Taunt(to, delivery, battle_info, vs_battle_info);
}

bool zqProxyServer::Spawn(Targets to, Delivery delivery, const std::string& room_id, int32_t team_id,
                          int32_t spawn_type_enum, int32_t spawn_id)
{
    // Unlike the battle actions above, this message does carry the room id.
    return clientMode || m_C2BTProxy.Spawn(to, delivery, room_id, team_id, spawn_type_enum, spawn_id);
}

bool zqProxyServer::OneShootOneKill(Targets to, Delivery delivery, const std::string& room_id,
                                    const BattleInfo& battle_info)
{
    return clientMode || m_C2BTProxy.OneShootOneKill(to, delivery, battle_info);
}

bool zqProxyServer::SkillFire(Targets to, Delivery delivery, int32_t player_id, int32_t unit_id, int32_t gun_idx,
                              int32_t skillId, int32_t SpawnId, const SkillTargetInfos& target_infos)
{
    return clientMode ||
           m_C2BTProxy.SkillFire(to, delivery, player_id, unit_id, gun_idx, skillId, SpawnId, target_infos);
}

bool zqProxyServer::EndSkill(Targets to, Delivery delivery, int32_t player_id, int32_t unit_id, int32_t gun_idx,
                             int32_t skillId, float Damage_percent)
{
    // The local event has no place for `Damage_percent`; only the network message carries it.
    if (clientMode)
        return _LoopBack(_stubs.m_BT2CStub.ReEndSkill, to, delivery, player_id, unit_id, gun_idx, skillId);
    return m_C2BTProxy.EndSkill(to, delivery, player_id, unit_id, gun_idx, skillId, Damage_percent);
}

bool zqProxyServer::StartStatusEffect(Targets to, Delivery delivery, int32_t player_id, int32_t unit_id,
                                      int32_t gun_idx, int32_t statueEffectId)
{
    return clientMode || m_C2BTProxy.StartStatusEffect(to, delivery, player_id, unit_id, gun_idx, statueEffectId);
}

// No value at all is a failure, while an empty list is a success with nothing to send. The order
// of the checks matters, since `front()` below needs at least one entry.
bool zqProxyServer::StartStatusEffect(Targets to, Delivery delivery,
                                      const std::optional<StatusEffectTargetInfos>& statustargetInfos)
{
    if (!statustargetInfos)
        return false;
    if (statustargetInfos->StatusEffectTarget_list.empty())
        return true;
    if (clientMode)
        return _LoopBack(_stubs.m_BT2CStub.ReStartStatusEffect, to, delivery, *statustargetInfos);
    // The network message describes a single target, so a list of three sends its first entry
    // through the overload above. The local event gets the whole list.
    const StatusEffectTarget& target = statustargetInfos->StatusEffectTarget_list.front();
    return StartStatusEffect(to, delivery, target.player_id, target.unit_id, target.gun_idx, target.statueEffectId);
}

bool zqProxyServer::StatusEffectFire(Targets to, Delivery delivery, int32_t player_id, int32_t unit_id, int32_t gun_idx,
                                     int32_t root_StEffect, const StatusEffectTargetInfos& target_infos,
                                     const StatusEffectTargetInfos& delete_target_infos)
{
    return clientMode || m_C2BTProxy.StatusEffectFire(to, delivery, player_id, unit_id, gun_idx, root_StEffect,
                                                      target_infos, delete_target_infos);
}

bool zqProxyServer::TimeUpFromClient(Targets to, Delivery delivery, int32_t player_id)
{
    // `player_id` is not part of the message.
    return clientMode || m_C2BTProxy.TimeUpFromClient(to, delivery);
}

bool zqProxyServer::Exit(Targets to, Delivery delivery)
{
    return clientMode || m_C2BTProxy.Exit(to, delivery);
}

bool zqProxyServer::LodaingState(Targets to, Delivery delivery, int32_t player_id, int32_t percent)
{
    if (!clientMode)
        return m_C2BTProxy.LoadingState(to, delivery, player_id, percent);
    // Only remembered here, so the answer does not arrive inside the caller's own report. A report
    // of 99 sets nothing, 100 or more sets the flag, and repeated reports before the answer still
    // give one answer.
    if (percent >= kLoaded)
        _loadedAnswerDue = true;
    return true;
}

void zqProxyServer::AnswerLoaded()
{
    // The flag is cleared before the event is raised, so a handler that reports loading again asks
    // for a new answer instead of having its request wiped out.
    if (!std::exchange(_loadedAnswerDue, false))
        return;
    const engine::net::HostId server = engine::net::HostId::Server;
    _stubs.m_BT2CStub.FinishLoadingAllUser.Raise(server,
                                                 engine::net::CallContext::Of(server, Delivery::SecureReliable));
}

bool zqProxyServer::ChangeAppStutus(Targets to, Delivery delivery, bool isBackground)
{
    return clientMode || m_C2BTProxy.IsAppBackGround(to, delivery, isBackground);
}

bool zqProxyServer::SendRTTCheck(Targets to, Delivery delivery)
{
    // In client mode this returns true although no echo event is raised.
    return clientMode || m_C2BTProxy.RTTCheck(to, delivery);
}

bool zqProxyServer::SkillStart(Targets to, Delivery delivery, int32_t player_id, int32_t unit_id, int32_t gun_idx,
                               int32_t skillId)
{
    // The network route uses the client-to-client proxy, but the local answer is raised on the
    // stub that takes the battle server's messages, so the handler for this case sits there.
    if (clientMode)
        return _LoopBack(_stubs.m_BT2CStub.ReSkillStart, to, delivery, player_id, unit_id, gun_idx, skillId);
    return m_C2CProxy.RelaySkillStart(to, delivery, player_id, unit_id, gun_idx, skillId);
}

// Sends the same message as `RelayReload` below and raises the same local event; `room_id` is
// accepted but not used.
bool zqProxyServer::Reload(Targets to, Delivery delivery, const std::string& room_id, const BattleInfo& battle_info)
{
    if (clientMode)
        return _LoopBack(_stubs.m_C2CStub.RelayReload, to, delivery, battle_info);
    return m_C2CProxy.RelayReload(to, delivery, battle_info);
}

bool zqProxyServer::RelayReload(Targets to, Delivery delivery, const BattleInfo& battle_info)
{
    if (clientMode)
        return _LoopBack(_stubs.m_C2CStub.RelayReload, to, delivery, battle_info);
    return m_C2CProxy.RelayReload(to, delivery, battle_info);
}

bool zqProxyServer::RelayAimDirection(Targets to, Delivery delivery, const BattleInfo& battle_info, float pos_x,
                                      float pos_y)
{
    // From here on, both routes use the same client-to-client message with the same arguments, so
    // a handler need not know which mode is on.
    if (clientMode)
        return _LoopBack(_stubs.m_C2CStub.RelayAimDirection, to, delivery, battle_info, pos_x, pos_y);
    return m_C2CProxy.RelayAimDirection(to, delivery, battle_info, pos_x, pos_y);
}

bool zqProxyServer::RelayBattleData(Targets to, Delivery delivery, const BattleData& battle_data)
{
    if (clientMode)
        return _LoopBack(_stubs.m_C2CStub.RelayBattleData, to, delivery, battle_data);
    return m_C2CProxy.RelayBattleData(to, delivery, battle_data);
}

bool zqProxyServer::RelayEmoji(Targets to, Delivery delivery, int32_t player_id, int32_t Emoji_Id)
{
    if (clientMode)
        return _LoopBack(_stubs.m_C2CStub.RelayEmoji, to, delivery, player_id, Emoji_Id);
    return m_C2CProxy.RelayEmoji(to, delivery, player_id, Emoji_Id);
}

bool zqProxyServer::RelaySkillRelayInfo(Targets to, Delivery delivery, int32_t player_id, int32_t unit_id,
                                        int32_t gun_idx, int32_t skillId, const SkillRelayDataInfos& data)
{
    if (clientMode)
        return _LoopBack(_stubs.m_C2CStub.RelaySkillRelayInfo, to, delivery, player_id, unit_id, gun_idx, skillId,
                         data);
    return m_C2CProxy.RelaySkillRelayInfo(to, delivery, player_id, unit_id, gun_idx, skillId, data);
}

bool zqProxyServer::RelayZoomInfo(Targets to, Delivery delivery, const BattleInfo& battle_info, bool bZoom)
{
    if (clientMode)
        return _LoopBack(_stubs.m_C2CStub.RelayZoomInfo, to, delivery, battle_info, bZoom);
    return m_C2CProxy.RelayZoomInfo(to, delivery, battle_info, bZoom);
}
