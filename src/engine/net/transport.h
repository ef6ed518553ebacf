#pragma once

#include "engine/net/message.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace engine::net {

using Milliseconds = std::chrono::milliseconds;

/// Tells the time since some fixed moment. Tests hand in one that they move themselves.
using Clock = std::function<Milliseconds()>;

/// The machine's own clock, which never goes back.
Milliseconds SteadyTime();

enum class ErrorType : std::int32_t {
    Ok = 0,
    ConnectFailed = 1,
    TimedOut = 2,
    UntrustedServer = 3,
    VersionMismatch = 4,
    ConnectionLost = 5,
    ClosedByPeer = 6,
    ClosedByUs = 7,
    RecoveryRefused = 8,
    BadFrame = 9,
    MessageTooLarge = 10,
    NotAdmitted = 11,
    /// The other side read so little of what it was sent that it was given up.
    TooFarBehind = 12,
};

struct Error {
    ErrorType type = ErrorType::Ok;
    std::string comment;

    explicit operator bool() const { return type != ErrorType::Ok; }
};

/// One end of a reliable pipe of bytes. Nothing blocks. Destroying it closes it.
class Stream {
public:
    virtual ~Stream() = default;

    /// Queues the bytes, also while the stream is still opening.
    virtual void Write(ByteView bytes) = 0;

    /// Appends what has arrived to `buffer`.
    void ReadInto(Bytes& buffer)
    {
        _BeforeRead();
        buffer.insert(buffer.end(), _arrived.begin(), _arrived.end());
        _arrived.clear();
    }

    /// Why the stream ended, once it has. What arrived before that can still be read.
    const Error& Failure() const { return _failure; }
    /// False once nothing more can arrive before the clock moves on, as in a replay whose record has given all that
    /// was read in this step.
    virtual bool MayReceiveMoreNow() const { return true; }
    /// The round trip that the system measures on the connection under the stream, where it measures one: the
    /// network's alone, with nothing of the time that an answer lies unread until the next poll.
    virtual std::optional<std::chrono::microseconds> RoundTrip() const { return std::nullopt; }

protected:
    /// For a stream that stands in for another: the moment to take over what that one has received.
    virtual void _BeforeRead() {}

    Bytes _arrived;
    Error _failure;
};

class Listener {
public:
    virtual ~Listener() = default;

    /// The next stream that came in, if any.
    virtual std::unique_ptr<Stream> Accept() = 0;
    virtual std::uint16_t Port() const = 0;
};

/// Makes streams and moves their bytes. It outlives them, and all belong to one thread.
class Transport {
public:
    virtual ~Transport() = default;

    /// Starts to connect. A failure shows later, on the stream.
    virtual std::unique_ptr<Stream> Connect(const std::string& host, std::uint16_t port) = 0;

    /// Listens on loopback; port 0 picks a free one. Throws when the port cannot be had.
    virtual std::unique_ptr<Listener> Listen(std::uint16_t port) = 0;

    /// Moves whatever bytes can be moved, first waiting up to `patience` for something to happen.
    /// Returns false when nothing did.
    virtual bool Poll(Milliseconds patience = {}) = 0;
};

} // namespace engine::net
