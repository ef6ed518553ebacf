#pragma once

#include "core/prelude.h"
#include "engine/net/host.h"
#include "engine/scene/component.h"
#include "net/protocol/battle_records.h"

#include <vector>

class BattleGunManager;
class BattlePlayerInfoHolder;
class BattlePlayerManager;
class ShooterBase;
class Unit;

/// Turns the battle messages that concern the course of a fight into changes of the running battle: it replays
/// what other clients' units did, applies the battle server's results (hit points, deaths, runaways, status effects,
/// skill ends, spawns), records the other players' loading and rebuilds the blobs that peers relay. It never sends.
///
/// Every handler answers whether it handled the message; a false answer only makes the networking kit warn.
class BattlePlayerRcvPacketHandler : public Component {
public:
    /// Appends the handlers to the battle server's slots, then to the peers'. Called once, after the battle-server
    /// client's own handlers, so on the shared slots this handler runs last.
    void RegisterPacketFunctions();
    /// Takes the same handlers off the same slots.
    void DetachPacketFunctions();

    /// Whether the id is the local user's own player; an AI that this client hosts is not.
    static bool IsMyPlayer(int player_id);
    /// Works out the aims that the messages just read relayed: of the several a peer sends a frame only the last
    /// of each gunner counts. The battle client calls it once it has read what arrived.
    void SettleRelayedAims();

    // From the battle server.

    bool RcvStartLoading(engine::net::HostId remote, const engine::net::CallContext& rmiContext,
                         const int32_t& userPlayerID, const uint64_t& RoomHost_UserID,
                         const ZantoPacket::LoadingInfo& loading_info, const ZantoPacket::PlayerSpawnInfos& spawninfo,
                         const ZantoPacket::WaveInfo& waveinfo);
    /// A form that no slot takes, kept with the others: it does nothing.
    bool RcvStartLoading(engine::net::HostId remote, const engine::net::CallContext& rmiContext, int32_t user_id,
                         int32_t vs_user_id, const std::string& room_id,
                         const ZantoPacket::SpawnedContextInfo& spawn_info,
                         const ZantoPacket::SpawnedContextInfo& vs_spawn_info, int32_t start_point, int32_t battle_map,
                         int32_t game_mode);
    bool RcvBattleStart(engine::net::HostId remote, const engine::net::CallContext& rmiContext,
                        const ZantoPacket::BattleStartInfo& battle_start_info,
                        const std::optional<ZantoPacket::BattleStartParam>& battle_start_param);
    bool RcvRelayHideStart(engine::net::HostId remote, const engine::net::CallContext& rmiContext,
                           const std::string& room_id, const ZantoPacket::BattleInfo& battle_info);
    bool RcvRelayHideEnd(engine::net::HostId remote, const engine::net::CallContext& rmiContext,
                         const std::string& room_id, const ZantoPacket::BattleInfo& battle_info);
    bool RcvRelayStand(engine::net::HostId remote, const engine::net::CallContext& rmiContext,
                       const std::string& room_id, const ZantoPacket::BattleInfo& battle_info);
    bool RcvRelayReloadEnd(engine::net::HostId remote, const engine::net::CallContext& rmiContext,
                           const std::string& room_id, const ZantoPacket::BattleInfo& battle_info,
                           const int32_t& reload_count);
    bool RcvRelayGunSwap(engine::net::HostId remote, const engine::net::CallContext& rmiContext,
                         const std::string& room_id, const ZantoPacket::BattleInfo& battle_info, const int32_t& gun_id);
    bool RcvRelayShoot(engine::net::HostId remote, const engine::net::CallContext& rmiContext,
                       const std::string& room_id, const ZantoPacket::BattleInfo& battle_info,
                       const ZantoPacket::BulletInfo& bullet_info);
    bool RcvHPSync(engine::net::HostId remote, const engine::net::CallContext& rmiContext, const std::string& room_id,
                   const ZantoPacket::HPInfo& hp_info);
    bool RcvSpawnFromServer(engine::net::HostId remote, const engine::net::CallContext& rmiContext,
                            const std::string& room_id, const ZantoPacket::SpawnInfo& spawn_info);
    bool RcvDespawnFromServer(engine::net::HostId remote, const engine::net::CallContext& rmiContext,
                              const std::string& room_id, const ZantoPacket::SpawnedContextInfo& spawn_info);
    bool RcvBattleEnd(engine::net::HostId remote, const engine::net::CallContext& rmiContext,
                      const ZantoPacket::BattleEndInfo& end_info);
    bool RcvPVEEnd(engine::net::HostId remote, const engine::net::CallContext& rmiContext,
                   const ZantoPacket::BattleEndInfo& end_info);
    bool RcvPVENewWave(engine::net::HostId remote, const engine::net::CallContext& rmiContext,
                       const ZantoPacket::WaveInfo& wave_info);
    bool RcvCancelBattle(engine::net::HostId remote, const engine::net::CallContext& rmiContext,
                         const std::string& room_id, const int32_t& code);
    bool RcvReStartStatusEffect(engine::net::HostId remote, const engine::net::CallContext& rmiContext,
                                const ZantoPacket::StatusEffectTargetInfos& statustargetInfos);
    bool RcvReEndStatusEffect(engine::net::HostId remote, const engine::net::CallContext& rmiContext,
                              const ZantoPacket::StatusEffectTargetInfos& statustargetInfos);
    bool RcvReEndSkill(engine::net::HostId remote, const engine::net::CallContext& rmiContext, const int32_t& player_id,
                       const int32_t& unit_id, const int32_t& gun_idx, const int32_t& skillId);
    /// The message names the dead unit `player_id`; it is a unit id.
    bool RcvPlayerDead(engine::net::HostId remote, const engine::net::CallContext& rmiContext, const int32_t& unit_id);
    bool RcvPlayerRunaway(engine::net::HostId remote, const engine::net::CallContext& rmiContext,
                          const int32_t& player_id);
    bool RcvAchievementCount(engine::net::HostId remote, const engine::net::CallContext& rmiContext, const int32_t& _id,
                             const int32_t& count);
    bool RcvOpponentLoadingState(engine::net::HostId remote, const engine::net::CallContext& rmiContext,
                                 const int32_t& _id, const int32_t& _loadingPercent);

    // From the other clients of the room.

    bool RcvRelayAimDirection(engine::net::HostId remote, const engine::net::CallContext& rmiContext,
                              const ZantoPacket::BattleInfo& battle_info, const float& pos_x, const float& pos_y);
    bool RcvRelayBattleData(engine::net::HostId remote, const engine::net::CallContext& rmiContext,
                            const ZantoPacket::BattleData& battle_data);
    bool RcvReEmoji(engine::net::HostId remote, const engine::net::CallContext& rmiContext, const int32_t& player_id,
                    const int32_t& Emoji_Id);
    bool RcvRelayReload(engine::net::HostId remote, const engine::net::CallContext& rmiContext,
                        const ZantoPacket::BattleInfo& battle_info);
    bool RcvReSkillStart(engine::net::HostId remote, const engine::net::CallContext& rmiContext,
                         const int32_t& player_id, const int32_t& unit_id, const int32_t& gun_idx,
                         const int32_t& skillId);
    bool RcvReSkillRelayInfo(engine::net::HostId remote, const engine::net::CallContext& rmiContext,
                             const int32_t& player_id, const int32_t& unit_id, const int32_t& gun_idx,
                             const int32_t& skillId, const ZantoPacket::SkillRelayDataInfos& data);
    bool RcvRelayZoom(engine::net::HostId remote, const engine::net::CallContext& rmiContext,
                      const ZantoPacket::BattleInfo& battle_info, const bool& zoom);

private:
    /// The battle's registry of players and units, which every handler of a player or a unit reads.
    BattlePlayerManager& _Players();
    bool _IsMine(int32_t playerId);
    /// The unit of that id as a shooter; none when there is no such unit, which is logged as the registry logs it, or
    /// when it is no shooter. It stands until the next call: a caller that does more than read it takes a copy.
    const Ref<ShooterBase>& _ShooterOf(const BattlePlayerManager& players, int32_t unitId);
    [[gnu::noinline]] const Ref<ShooterBase>& _CastShooter(const BattlePlayerManager& players, const Ref<Unit>* unit,
                                                           int32_t unitId);
    [[gnu::noinline]] BattlePlayerManager& _FindPlayers();
    [[gnu::noinline]] const BattlePlayerInfoHolder& _FindInfoHolder();
    /// A relayed aim, the whole way: the first of a frame, or one that names another gunner or one not found before.
    [[gnu::noinline]] bool _RelayAim(const ZantoPacket::BattleInfo& battle_info, float pos_x, float pos_y);
    /// A frame's first relayed aim of the gunner cast last, whose manager is that one.
    [[gnu::noinline]] bool _AimFirst(const Ref<BattleGunManager>& guns, int32_t playerId, float pos_x, float pos_y);
    /// Notes a gun manager to settle after the one noted last, with the player, not the local user's, whose aim it
    /// took.
    void _NoteAimed(const Ref<BattleGunManager>& guns, int32_t playerId);
    /// What a relay asks of one of a player's shooters.
    enum class Relayed : uint8_t { HideStart, HideEnd, Stand, ZoomIn, ZoomOut, Reload };
    /// The relays about one shooter in one body, so that a frame's zoom, its dive into cover and the rise after it run
    /// the same code, which the frames between them have pushed out of the processor's cache. The player's own relays
    /// coming back are handled untouched; a stance of a player not entered yet too, while any other relay of it is
    /// unhandled, as is one about a unit that is not a shooter there.
    ///
    /// It first asks only where the slots say, for the player and for the unit cast last, and hands the command on with
    /// no call of its own, so that it keeps no frame; anything else takes the whole way, which asks everything anew.
    [[gnu::noinline]] bool _OnRelayedShooter(const ZantoPacket::BattleInfo& battle_info, Relayed relayed);
    [[gnu::noinline]] bool _RelayToShooter(const ZantoPacket::BattleInfo& battle_info, Relayed relayed);
    /// What the relay asks of the shooter found, which may be none, and which is a driver when `driver` says so; false
    /// when the relay is not taken.
    [[gnu::noinline]] static bool _Command(const Ref<ShooterBase>& shooter, bool driver, Relayed relayed);

    /// The gun managers given a relayed aim since the last settling, kept so that their room serves every frame.
    std::vector<Ref<BattleGunManager>> _relayedAims;
    /// The identity of the last of them, none while there is none, and the player whose aim it took: the frame's later
    /// aims of the same player and gunner are written without asking again whose they are.
    const void* _aimedIdentity = nullptr;
    int32_t _aimedPlayer = 0;
    Ref<BattlePlayerManager> _players;
    Ref<BattlePlayerInfoHolder> _infoHolder;
    /// The unit last asked for as a shooter, as one; none when it was none.
    Ref<ShooterBase> _castShooter;
    /// Whether it is a driver, which its class decides too: a hide start crouches every shooter but a driver, and a
    /// hide end only a driver.
    bool _castDriver = false;

    ENGINE_COMPONENT(BattlePlayerRcvPacketHandler, Component)
};
