/*
 * Runs the client's end of a connection as a state machine driven by `Pump`, which sends what is
 * due, reads what has arrived and then checks the time limits. A greeting and a ping are both
 * questions, and `askedAt` holds the open one, so at most one awaits its answer. A Welcome
 * completes a join or a recovery; a Pong confirms frames and corrects the clock offset. A lost
 * stream goes to `_OnStreamLost`, which starts or continues a recovery or hands over to `_End`,
 * and `_End` closes the link before it tells the owner.
 */
#include "engine/net/client.h"

#include "engine/base/patience.h"
#include "engine/net/recording.h"

#include <algorithm>
#include <utility>

namespace engine::net {

using namespace std::chrono_literals;

namespace {

constexpr Milliseconds kRecoveryInterval = 1s;
/// How far the server's clock may seem to move, beyond what the ping explains, before it is taken anew.
constexpr Milliseconds kClockTolerance = 50ms;
/// The real time that a lock-step pump grants a server before it lets virtual time go on without it.
constexpr Milliseconds kLockStepPatience = 5s;

} // namespace

Client::Client(Network network) : _network(std::move(network))
{
    // A run that is being recorded writes what its connections receive, and a replay reads it back in its place.
    if (_network.recorded)
        _network.transport = Recording::Wrap(std::move(_network.transport));
}

Client::~Client()
{
    Dispose();
}

// Refused in `Disconnecting` too: after a joined client's `Disconnect`, a new attempt has to wait
// until `Pump` gets to reporting the departure.
bool Client::Connect(ConnectOptions options)
{
    if (_state != ConnectionState::Disconnected)
        return false;
    _options = std::move(options);
    _state = ConnectionState::Connecting;
    // Forgets the ticket and the frame counts, so that the greeting asks for a fresh join.
    // `KeepUnconfirmed` must come after it, as its flag lives in the channel replaced here.
    _link = {};
    if (_options.autoRecover)
        _link.channel.KeepUnconfirmed();
    _Greet();
    return true;
}

void Client::Disconnect()
{
    if (!_IsActive())
        return;
    const bool hadJoined = _state == ConnectionState::Connected;
    Dispose();
    // Overrides the `Disconnected` that `Dispose` has set, so that the end of a `Pump` still calls
    // `onServerLeft`.
    if (hadJoined)
        _state = ConnectionState::Disconnecting;
}

void Client::Dispose()
{
    _link.channel.Send(FrameKind::Goodbye, "The client left");
    _link.channel.SetStream(nullptr);
    _link.askedAt.reset();
    _state = ConnectionState::Disconnected;
    // Lets the socket close now: nothing may ever pump this transport again.
    _network.transport->Poll();
}

bool Client::Send(HostList targets, Delivery delivery, const Message& message)
{
    const bool hasTarget = std::ranges::any_of(targets, [](HostId target) { return target != HostId::None; });
    // A recovery leaves the state at `Connected`, so calls are accepted meanwhile and wait in the
    // suspended channel.
    if (_state != ConnectionState::Connected || !hasTarget)
        return false;

    Message frame = Channel::Begin(FrameKind::Call);
    frame.Write(delivery);
    frame.Write(static_cast<std::uint32_t>(targets.size()));
    for (const HostId target : targets)
        frame.Write(target);
    frame.WriteRaw(message.Data());
    if (!_link.channel.Send(std::move(frame))) {
        // Queued rather than raised here, because `Send` may run outside `Pump` and callbacks may
        // not.
        _unreportedErrors.push_back({ErrorType::MessageTooLarge, "A message is too large to send"});
        return false;
    }
    _link.sentSincePing = true;
    return true;
}

void Client::Pump()
{
    // The list is emptied before the first callback, so an error that a callback causes goes into
    // a new list and is told by the next pump.
    for (const Error& error : std::exchange(_unreportedErrors, {}))
        onError(error);

    _SendWhatIsDue();
    _network.transport->Poll();
    if (_network.lockStep && _link.askedAt && !_link.tiredOfWaiting) {
        _WaitForAnswer();
    } else {
        while (_ReceiveOne()) {
        }
    }
    // Comes after the reading, so that an answer that has already arrived still counts before its
    // time limit is applied.
    _CheckDeadlines();

    if (_state == ConnectionState::Disconnecting) {
        // Set before the callback, which may then call `Connect` at once.
        _state = ConnectionState::Disconnected;
        onServerLeft({ErrorType::ClosedByUs, "User called Disconnect()."}, true);
    }
}

// Serves first joins and recoveries alike. A ticket of 0 asks for a new session; in a recovery the
// kept ticket and count tell the server where to carry on.
void Client::_Greet()
{
    Channel& channel = _link.channel;
    channel.SetStream(_network.transport->Connect(_options.host, _options.port));
    channel.Send(FrameKind::Hello, _options.version, _options.autoRecover, _link.ticket, channel.ReceivedCount(),
                 _options.credential);
    _NoteQuestion();
}

void Client::_NoteQuestion()
{
    _link.askedAt = _network.clock();
    _link.tiredOfWaiting = false;
    // Lets `_WaitForAnswer` tell a question asked by a callback from the one it is waiting for.
    ++_questionsAsked;
}

void Client::_SendWhatIsDue()
{
    if (_state != ConnectionState::Connected || _link.askedAt)
        return;
    const Milliseconds now = _network.clock();
    if (_link.offlineSince) {
        if (now >= _link.nextRecoveryAttempt)
            _Greet();
        return;
    }
    // The server works in order, so the answer to a ping comes after the answers to all that went before it.
    if (now >= _link.nextPing || (_network.lockStep && _link.sentSincePing)) {
        _link.channel.Send(FrameKind::Ping, _link.channel.ReceivedCount());
        _NoteQuestion();
        _link.nextPing = now + kPingInterval;
        _link.sentSincePing = false;
    }
}

void Client::_WaitForAnswer()
{
    // Measured in real time, as the virtual clock stands still during this loop and would never
    // reach a deadline.
    const Milliseconds deadline = SteadyTime() + Patient(kLockStepPatience);
    // A callback may start another attempt; waiting for that one too could go on for ever.
    const int question = _questionsAsked;
    const auto isOpen = [&] { return _link.askedAt && _questionsAsked == question; };
    while (isOpen() && !_link.tiredOfWaiting) {
        if (_ReceiveOne() || !isOpen())
            continue;
        if (_network.whileWaiting)
            _network.whileWaiting();
        // Checked after `whileWaiting`, which may just have produced the answer. Giving up leaves
        // `askedAt` set, so later pumps read without waiting and can still take the answer.
        _link.tiredOfWaiting = _CannotAnswerThisFrame() || SteadyTime() >= deadline;
        if (!_link.tiredOfWaiting)
            _network.transport->Poll(1ms);
    }
}

bool Client::_CannotAnswerThisFrame() const
{
    // So a replay gives up where its run did, once it has been given what the run read in this frame.
    return !_link.channel.MayReceiveMoreNow() || (_network.holdsBack && _network.holdsBack());
}

bool Client::_ReceiveOne()
{
    if (std::optional<Frame> frame = _link.channel.Receive()) {
        _Handle(*frame);
        return true;
    }
    // Looked at only when no whole frame is left, so that frames that came before the break, a
    // Goodbye among them, are handled first.
    if (const Error failure = _link.channel.Failure())
        _OnStreamLost(failure);
    return false;
}

void Client::_Handle(Frame& frame)
{
    Message& body = frame.body;
    if (frame.kind == FrameKind::Goodbye) {
        _End({ErrorType::ClosedByPeer, body.Take<std::string>()});
    } else if (frame.kind == FrameKind::Welcome && !_IsOnline()) {
        _OnWelcome(body);
    } else if (frame.kind == FrameKind::Pong && _IsOnline() && _link.askedAt) {
        _OnPong(body);
    } else if (frame.kind == FrameKind::Call && _IsOnline()) {
        // The delivery precedes the sender on the wire, so it is taken in a statement of its own.
        // What then remains unread in the body is the message itself.
        const auto delivery = body.Take<Delivery>();
        CallContext context = CallContext::Of(body.Take<HostId>(), delivery);
        context.relayed = context.sender != HostId::Server;
        _Deliver(body, context);
    } else if ((frame.kind == FrameKind::PeerJoined || frame.kind == FrameKind::PeerLeft) && _IsOnline()) {
        // Taken before the call, since C++ does not fix the order in which two arguments are
        // evaluated and the group could be read first.
        const auto member = body.Take<HostId>();
        (frame.kind == FrameKind::PeerJoined ? onPeerJoined : onPeerLeft)(member, body.Take<HostId>());
    } else {
        _OnStreamLost({ErrorType::BadFrame, "Received a frame that makes no sense here"});
    }
}

void Client::_OnWelcome(Message& body)
{
    const auto verdict = body.Take<ErrorType>();
    const auto localId = body.Take<HostId>();
    const auto ticket = body.Take<std::uint64_t>();
    const auto received = body.Take<std::uint64_t>();
    if (verdict != ErrorType::Ok) {
        _End({verdict, verdict == ErrorType::VersionMismatch ? "The server speaks another version of the protocol"
                       : verdict == ErrorType::NotAdmitted   ? "The server does not admit this client"
                                                             : "The server has given this client up"});
        return;
    }
    if (body.RanShort() || !_link.channel.Resume(received)) {
        _End({ErrorType::BadFrame, "The server's greeting makes no sense"});
        return;
    }

    _link.localId = localId;
    _link.ticket = ticket;
    _link.askedAt.reset();
    _state = ConnectionState::Connected;
    // Tells a recovery from a first join, and clears the mark before the callback, so that the
    // client already counts as online inside it.
    if (std::exchange(_link.offlineSince, std::nullopt))
        onServerOnline();
    else
        onJoinCompleted({});
}

void Client::_OnPong(Message& body)
{
    const Milliseconds serverTime{body.Take<std::int64_t>()};
    _link.channel.Confirm(body.Take<std::uint64_t>());

    const Milliseconds now = _network.clock();
    const Milliseconds roundTrip = now - *std::exchange(_link.askedAt, std::nullopt);
    // Zero means not yet measured; the lower bound of 1 ms below keeps later pings from looking
    // like the first.
    const bool isFirst = _link.lastPing == 0ms;
    Milliseconds shown = roundTrip;
    if (_network.streamRoundTrips) {
        if (const std::optional<std::chrono::microseconds> measured = _link.channel.RoundTrip())
            shown = std::chrono::ceil<Milliseconds>(*measured);
    }
    _link.lastPing = std::max(shown, 1ms);

    // Bounds the time that the server claims, so that the sum below cannot overflow.
    constexpr Milliseconds kLatestTime = Milliseconds::max() / 4;
    // Assumes that the answer took half the round trip. With a server time of 10,000, a round trip
    // of 80 and a local 4,000, the offset is 6,040. A later 6,120 is 80 away, within 40 + 50, and
    // changes nothing; 6,140 is 100 away and replaces it.
    const Milliseconds offset = std::clamp(serverTime, 0ms, kLatestTime) + roundTrip / 2 - now;
    if (isFirst || abs(offset - _link.clockOffset) > roundTrip / 2 + kClockTolerance) {
        _link.clockOffset = offset;
        onClockSynchronized();
    }
}

// Acts on one limit at most, as ending the link may run a callback that connects anew. With
// recovery on, a ping left unanswered from second 0 breaks the stream at 10. If the new greeting
// gets no answer either, it lapses at 20, another follows at 21, and the recovery is given up at
// 25.
void Client::_CheckDeadlines()
{
    if (!_IsActive())
        return;
    const Milliseconds now = _network.clock();
    if (_link.offlineSince && now - *_link.offlineSince >= kRecoveryTimeOut)
        _End({ErrorType::ConnectionLost, "The connection could not be recovered"});
    else if (_link.channel.IsOverflowing())
        _End({ErrorType::ConnectionLost, "The server does not keep up"});
    else if (_link.askedAt && now - *_link.askedAt >= (_IsOnline() ? kPingTimeOut : kJoinTimeOut))
        _OnStreamLost({ErrorType::TimedOut, "The server does not answer"});
}

void Client::_OnStreamLost(const Error& error)
{
    const bool joined = _state == ConnectionState::Connected;
    if (joined && error.type == ErrorType::BadFrame)
        _unreportedErrors.push_back(error);
    if (!joined || !_options.autoRecover || error.type == ErrorType::BadFrame) {
        _End(error);
        return;
    }

    const Milliseconds now = _network.clock();
    _link.channel.SetStream(nullptr);
    // Holds back calls made while offline until the Welcome's `Resume`, which sends them after the
    // older unconfirmed ones.
    _link.channel.Suspend();
    const std::optional<Milliseconds> unanswered = std::exchange(_link.askedAt, std::nullopt);
    // A failed attempt within a recovery only schedules the next one. `offlineSince` and
    // `silentSince` stay, so the limit runs from the first break.
    if (_link.offlineSince) {
        _link.nextRecoveryAttempt = now + kRecoveryInterval;
        return;
    }
    _link.offlineSince = now;
    _link.silentSince = unanswered.value_or(now);
    _link.nextRecoveryAttempt = now;
    onServerOffline();
}

void Client::_End(const Error& error)
{
    // Read before `Dispose` resets the state; it decides which of the two callbacks reports the
    // end.
    const bool hadJoined = _state == ConnectionState::Connected;
    Dispose();
    if (hadJoined)
        onServerLeft(error, false);
    else
        onJoinCompleted(error);
}

} // namespace engine::net
