#pragma once

#include "engine/base/date_time.h"
#include "engine/base/ref.h"
#include "net/protocol/match_protocol.h"
#include "sandbox/realtime_service.h"

#include <deque>
#include <map>
#include <set>

namespace sandbox {

/// The matchmaker: it pairs players who search for a PvP battle, sends those left alone for an AI after the
/// pairing wait, gives solo battles their room, and meets two members of a family under their challenge's row.
class MatchServer : public RealtimeService, public engine::Object {
public:
    using HostId = engine::net::HostId;

    explicit MatchServer(Sandbox& sandbox);

    void Poll() override;

    // For tests.

    /// How long a PvP search waits for a partner before it is sent for an AI.
    engine::TimeSpan pairingWait = engine::TimeSpan::FromSeconds(3);
    /// How many match requests a connection may make in a row, and how soon it may make one more after those: more
    /// than any search sends, so that only a flood is refused, and it costs the other players nothing. Entries have an
    /// allowance of the same size of their own. A call past its allowance is dropped before its arguments are read.
    static constexpr double kRequestBurst = 5;
    static constexpr engine::TimeSpan kRequestEvery{engine::TimeSpan::kTicksPerSecond};
    /// Answers of this message id are not sent: the attach's or the registration's, for instance.
    std::set<int> withheld;
    /// Breaks a player's connection, as a failing network would.
    void Cut(uint64_t account);
    /// Whether the account is waiting for a partner.
    bool IsSearching(uint64_t account) const;

private:
    using Context = const engine::net::CallContext&;

    struct Search {
        HostId host = HostId::None;
        uint64_t account = 0;
        int32_t type = 0;
        engine::DateTime since{};
        /// Of a friendly battle: its chat row, and whether this is the side that challenged.
        uint64_t chatRow = 0;
        bool challenger = false;
    };

    bool _Enter(HostId host, Context, uint64_t user_id, int32_t fame, int32_t winning_streak);
    bool _Request(HostId host, Context, uint64_t user_id, int32_t fame, int32_t type);
    bool _Cancel(HostId host, Context, uint64_t user_id);
    bool _Friendly(HostId host, uint64_t match_idx, uint64_t user_id, int32_t type, bool challenger);
    void _Left(HostId host);

    /// The account that the host acts for, when it names it.
    bool _ActsFor(HostId host, uint64_t account) const;
    void _Registered(HostId host);
    void _Reply(const Search& search, uint64_t vs, const std::string& room, int32_t code);
    void _PairSearches();
    void _OfferSolo(const Search& search);
    /// True when both sides of the challenge are in, and sends them to their room.
    bool _MeetFriends(uint64_t chatRow);
    void _Drop(HostId host);
    /// Whether the call fits its sender's allowance, which it takes; a call past it is refused before it is read.
    bool _MayRead(const engine::net::CallSummary& call);
    /// Tells the host that a call past its allowance was refused, once a `kRequestEvery` at most: the rest of a flood
    /// is dropped unanswered and costs nothing more than its header's reading.
    void _RefuseAsOverAllowance(HostId host);

    /// How many calls of one kind a connection may still make.
    struct Allowance {
        double calls = kRequestBurst;
        engine::DateTime at{};

        /// Whether one more may be made at `now`; takes it.
        bool Take(engine::DateTime now);
    };
    /// What a connection may still ask of the matchmaker.
    struct Allowances {
        Allowance requests;
        Allowance entries;
        engine::DateTime refusedAt{};
    };

    Sandbox& _sandbox;
    MM2CL::Proxy _send;
    CL2MM::Stub _hear;
    std::map<HostId, uint64_t> _attached;
    std::map<HostId, Allowances> _allowances;
    std::deque<Search> _queue;
};

} // namespace sandbox
