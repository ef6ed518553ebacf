#pragma once

#include "engine/net/client.h"
#include "net/protocol/battle_protocol.h"
#include "net/protocol/match_protocol.h"
#include "net/protocol/peer_protocol.h"
#include "net/protocol/was_api.h"
#include "sandbox/sandbox.h"

/// A second player in a battle, scripted rather than tapped: it asks the web API with the bodies that the client
/// sends and keeps real connections to the matchmaker and the battle server, so that the player under test meets it
/// as it would any opponent.
class BattlePeer {
public:
    /// What the matchmaker answered.
    struct Match {
        uint64_t vs = 0;
        std::string room;
        int32_t type = 0;
        std::string host;
        int32_t port = 0;
        int32_t code = 0;
    };

    BattlePeer(sandbox::Sandbox& sandbox, std::string nickname);
    /// A peer for an account that exists already.
    BattlePeer(sandbox::Sandbox& sandbox, uint64_t account);
    ~BattlePeer();

    /// Refused requests throw, with the server's message.
    boost::json::object Ask(WASAPI api, boost::json::object body = {});
    /// Once a frame, for both connections' messages.
    void Pump();

    /// Connects to the matchmaker and attaches.
    void EnterMatchServer();
    /// One more entry on the connection it has, unanswered so far.
    void EnterAgain();
    void Search(BattleType type);
    void CancelSearch();
    void AskForFriendlyMatch(uint64_t chatRow, bool challenger);
    /// Pumps until the matchmaker has answered, or throws.
    Match WaitForMatch(const std::function<void()>& eachPump = {});

    /// Connects to the battle server and joins the room.
    void Join(const Match& match, ZantoPacket::GameMode mode, int32_t map = 0);
    void SendLoading(int32_t percent);
    void Ready();
    /// A story map of the first step of the first spot, where a new account's story begins.
    static constexpr int32_t kFirstStoryMap = 103;
    /// Searches for a story battle, starts that first step with the web API, joins the room on that map, loads and
    /// stands ready until the battle has begun.
    Match StartStoryBattle(int32_t map = kFirstStoryMap);
    /// Hits on a unit in one report of its gunner: one is what a gun's batch reports of a pistol's shot, more is what
    /// no gun fires at once.
    void Shoot(int32_t unit, DefenseTypeEnum part, int32_t count = 1, bool critical = false);
    /// Shots at a unit as a gun fires them: one a report, each after the slowest gun's interval on the sandbox's
    /// clock and from a magazine filled before it.
    void ShootInTime(int32_t unit, DefenseTypeEnum part, int32_t shots, bool critical = false);
    /// Where one shot of its gunner went: the unit struck (0 for none) and the point of the target's bullet board.
    struct Shot {
        int32_t unit = 0;
        DefenseTypeEnum part = DefenseTypeEnum::DefInitial;
        float x = 0;
        float y = 0;
    };
    /// One report of its gunner's gun, as the gun sends what it resolved in a frame.
    void Fire(const std::vector<Shot>& shots);
    /// Its gunner's reload as a gun plays it: the word to the other clients as it starts, and the magazine refilled
    /// at its end.
    void Reload(int32_t unit);
    void ReloadEnd(int32_t unit, int32_t count);
    /// Its gunner's zoom, relayed to the other clients.
    void Zoom(int32_t unit, bool on);
    /// Where its gunner aims, at that point of the aimed-at player's bullet board, relayed to the other clients.
    void Aim(int32_t unit, float x, float y);
    /// Its gunner puts its gun away and takes up the one of that id.
    void Swap(int32_t unit, int32_t gun);
    /// Shows the emote of that place in the list over its own player, on every client of the room; or claims to show
    /// it over another.
    void Emote(int32_t index, int32_t over = 0);
    /// A skill of one of its units as the deciding client casts it: the start and each decision, relayed to the
    /// other clients, and the server asked to end it.
    void StartSkill(int32_t unit, int32_t gun, int32_t skill);
    void RelaySkill(int32_t unit, int32_t gun, int32_t skill, const ZantoPacket::SkillRelayDataInfos& decision);
    void EndSkill(int32_t unit, int32_t gun, int32_t skill);
    /// Relays a battle object (a stray bullet, a chain object) to the other clients, as its acting client does.
    void RelayBattleData(const ZantoPacket::BattleData& data);
    /// Says that one of its own units starts or ends taking cover, or stands up, as its posture graph would.
    void HideStart(int32_t unit);
    void HideEnd(int32_t unit);
    void Stand(int32_t unit);
    /// Asks for a status effect on one of its own units, or on that unit's gun.
    void StartStatusEffect(int32_t unit, int32_t gun, int32_t effect);
    /// Claims a skill's damage and effects on its targets, as the deciding client of a cast does, from its gunner.
    void SkillFire(int32_t skill, const std::vector<ZantoPacket::SkillTarget>& targets, int32_t spawn = 0);
    /// An effect of its gunner's at work: the effects that it lays and those that it ends.
    void EffectFire(int32_t root, const std::vector<ZantoPacket::StatusEffectTarget>& laid,
                    const std::vector<ZantoPacket::StatusEffectTarget>& ended);
    /// Asks the battle server for a spawn of the computer's, as a room host may.
    void AskForSpawn(int32_t team, int32_t spawnRow);
    void Exit();
    /// Its battle connection closes without a word, as when its program is killed.
    void Vanish();
    /// What the battle server writes to it is kept back on the way from now on, as by a hop that has stopped passing
    /// it on: its pumps then wait for no answer, which could only come once the test let it through.
    void HearNoMoreFromTheBattleServer() { *_battleServerHeldBack = true; }
    /// Asks the battle server for the answer that measures a round trip (`ReRTTCheck`).
    void CheckRoundTrip();
    /// Sends a call as it stands, its id and arguments, to the battle server or to the room's other clients: what a
    /// client that writes its own bytes can send.
    void SendAsIs(engine::net::ByteView call, bool toRoom = false);
    /// The same to the matchmaker.
    void SendToMatchmakerAsIs(engine::net::ByteView call);
    /// While set, every call that it makes to the battle server or to the room is kept in `said`, as it went out.
    bool keepsWhatItSays = false;
    struct Said {
        bool toRoom = false;
        engine::net::Bytes call;
    };
    std::vector<Said> said;
    /// Tells the battle server that the application went to the background, or came back.
    void ToTheBackground(bool away);
    /// Pumps until it has heard a message of that id from the battle server or a peer, or throws.
    void WaitFor(int messageId, const std::function<void()>& eachPump = {});
    bool Heard(int messageId) const { return Count(messageId) > 0; }
    size_t Count(int messageId) const;
    /// The same for the matchmaker's messages.
    void WaitForMatchmaker(int messageId);
    bool HeardFromMatchmaker(int messageId) const;
    size_t CountFromMatchmaker(int messageId) const;

    /// What it heard from the battle server and its peers, as "id arguments".
    std::vector<std::string> heard;
    std::vector<std::string> heardFromMatchmaker;
    /// From the battle server's StartLoading.
    int32_t player = 0;
    uint64_t roomHost = 0;
    ZantoPacket::PlayerSpawnInfos spawns;
    ZantoPacket::WaveInfo firstWave;
    std::optional<Match> match;
    std::vector<ZantoPacket::HPInfo> hitPoints;
    /// The effects that the battle server started, as it told them.
    std::vector<ZantoPacket::StatusEffectTargetInfos> effectsStarted;
    /// What its battle connection warned of: among them the calls that none of its receivers takes.
    std::vector<std::string> warnings;
    std::vector<ZantoPacket::BattleEndInfo> ends;
    /// The battle objects relayed in the room, its own included.
    std::vector<ZantoPacket::BattleData> battleData;

    sandbox::Sandbox& sandbox;
    const uint64_t account;

    /// The units of a player of the room, from StartLoading.
    ZantoPacket::UnitIDInfo UnitsOf(int32_t playerId) const;
    /// Its own.
    ZantoPacket::UnitIDInfo MyUnits() const { return UnitsOf(player); }

private:
    struct Listener;
    /// A sender that keeps what it sends while its peer keeps what it says.
    template <class Proxy>
    class Noting : public Proxy {
    public:
        Noting(BattlePeer& peer, bool toRoom) : _peer(peer), _toRoom(toRoom) {}

    private:
        void NotifySend(engine::net::HostList, const engine::net::CallSummary&, engine::net::Delivery,
                        const engine::net::Message& message) override
        {
            if (_peer.keepsWhatItSays)
                _peer.said.push_back({_toRoom, {message.Data().begin(), message.Data().end()}});
        }

        BattlePeer& _peer;
        bool _toRoom;
    };

    void _Pump();

    std::unique_ptr<Listener> _listener;
    /// Shared with the battle connection's network, which asks it while it waits.
    std::shared_ptr<bool> _battleServerHeldBack = std::make_shared<bool>(false);
    engine::net::Client _matchClient;
    engine::net::Client _battleClient;
    CL2MM::Proxy _toMatch;
    Noting<C2BT::Proxy> _toBattle{*this, false};
    Noting<C2C::Proxy> _toPeers{*this, true};
    std::string _room;
    engine::net::HostId _group = engine::net::HostId::None;
};
