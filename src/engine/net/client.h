#pragma once

#include "engine/net/channel.h"
#include "engine/net/host.h"

namespace engine::net {

/// What a client runs on.
struct Network {
    std::shared_ptr<Transport> transport;
    Clock clock = SteadyTime;
    /// For a virtual clock over real sockets, where a frame takes next to no real time: the pump waits until the
    /// server has answered a join, or has worked through all that was sent. Time-outs then never expire just
    /// because the frames ran ahead.
    bool lockStep = false;
    /// Called over and over during that wait, to run a server that lives on the same thread.
    std::function<void()> whileWaiting{};
    /// Whether that server keeps back something that it has written, as a slow network would. Held back by the clock,
    /// which stands still during the wait, the answer cannot come in this frame: the pump stops waiting for it, and it
    /// comes in a later frame.
    std::function<bool()> holdsBack{};
    /// Whether a recorded run writes what this connection receives. Not for one that stands in for another program in
    /// the same process, such as a second player in a test, whose replay has no such program.
    bool recorded = true;
    /// Whether the ping shown is the round trip that the stream measures where it measures one, rather than the time
    /// from the ping's going out to its answer's being read. A client pumped once a frame reads an answer that came at
    /// once in the same frame or in the next, so that the clock's figure is nothing or the frame's length. Only for a
    /// run whose clock is real: a replay must show what its run showed, and it has the clock alone to go by.
    bool streamRoundTrips = false;
};

struct ConnectOptions {
    std::string host{};
    std::uint16_t port = 0;
    /// The server refuses a client whose version is not its own.
    std::string version{};
    /// Bridges a broken connection with a new one, losing no message.
    bool autoRecover = false;
    /// What the server takes to admit this client: who it is, as another server vouched. Travels with the join
    /// only, over the encrypted connection.
    std::string credential{};
};

enum class ConnectionState { Disconnected, Connecting, Connected, Disconnecting };

/// A connection to one server. Every callback and every message comes from inside `Pump`, in order, and may
/// itself send, disconnect or connect.
class Client final : public Host {
public:
    static constexpr Milliseconds kJoinTimeOut{10'000};
    static constexpr Milliseconds kPingInterval{1'000};
    static constexpr Milliseconds kPingTimeOut{10'000};
    static constexpr Milliseconds kRecoveryTimeOut{15'000};

    explicit Client(Network network);
    ~Client() override;

    /// Starts an attempt to join. Does nothing, and returns false, unless the client is disconnected.
    bool Connect(ConnectOptions options);
    /// Leaves the server. An attempt that has not completed is dropped without any callback.
    void Disconnect();
    /// Closes the connection at once and without any callback.
    void Dispose();
    /// Call once a frame.
    void Pump();

    bool Send(HostList targets, Delivery delivery, const Message& message) override;

    /// Stays `Connected` during a recovery.
    ConnectionState State() const { return _state; }
    HostId LocalId() const { return _link.localId; }
    /// The server's clock; the local one until it has been measured.
    Milliseconds ServerTime() const { return _network.clock() + _link.clockOffset; }
    /// The last ping's round trip, at least a millisecond. Zero until it has been measured, and never after.
    Milliseconds LastPing() const { return _link.lastPing; }
    /// Between `onServerOffline` and the recovery's end.
    bool IsRecovering() const { return _IsActive() && _link.offlineSince; }
    /// How long a recovery has gone on; zero while the server is online.
    Milliseconds OfflineFor() const { return IsRecovering() ? _network.clock() - *_link.offlineSince : Milliseconds{}; }
    /// How long the server has kept this client waiting: for the answer to its last question, and through a recovery
    /// since the question that it left unanswered, so that a server that falls silent is silent for ever longer until
    /// the client gives up.
    Milliseconds Silence() const
    {
        if (IsRecovering())
            return _network.clock() - *_link.silentSince;
        return _IsActive() && _link.askedAt ? _network.clock() - *_link.askedAt : Milliseconds{};
    }

    /// Once for each attempt, with `ErrorType::Ok` on success.
    Callback<const Error&> onJoinCompleted;
    /// The second argument tells whether `Disconnect` asked for it.
    Callback<const Error&, bool> onServerLeft;
    /// With the member and the group. A client also hears of its own joining and leaving.
    Callback<HostId, HostId> onPeerJoined;
    Callback<HostId, HostId> onPeerLeft;
    /// A recovery has begun. It ends with `onServerOnline` or with `onServerLeft`.
    Callback<> onServerOffline;
    Callback<> onServerOnline;
    Callback<const Error&> onError;
    Callback<> onClockSynchronized;

private:
    /// All that is forgotten between two connections.
    struct Link {
        Channel channel;
        HostId localId = HostId::None;
        std::uint64_t ticket = 0;

        /// When the greeting or ping went out that the server has yet to answer.
        std::optional<Milliseconds> askedAt;
        bool tiredOfWaiting = false;
        bool sentSincePing = false;
        Milliseconds nextPing{};
        Milliseconds lastPing{};
        Milliseconds clockOffset{};

        std::optional<Milliseconds> offlineSince;
        /// When the server was last asked something that it never answered, as the recovery began.
        std::optional<Milliseconds> silentSince;
        Milliseconds nextRecoveryAttempt{};
    };

    bool _IsActive() const { return _state == ConnectionState::Connecting || _state == ConnectionState::Connected; }
    bool _IsOnline() const { return _state == ConnectionState::Connected && !_link.offlineSince; }

    void _Greet();
    void _NoteQuestion();
    void _SendWhatIsDue();
    void _WaitForAnswer();
    bool _ReceiveOne();
    void _Handle(Frame& frame);
    void _OnWelcome(Message& body);
    void _OnPong(Message& body);
    bool _CannotAnswerThisFrame() const;
    void _CheckDeadlines();
    void _OnStreamLost(const Error& error);
    void _End(const Error& error);

    Network _network;
    ConnectOptions _options;
    ConnectionState _state = ConnectionState::Disconnected;
    Link _link;
    int _questionsAsked = 0;
    std::vector<Error> _unreportedErrors;
};

} // namespace engine::net
