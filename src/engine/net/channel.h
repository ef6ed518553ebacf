#pragma once

#include "engine/net/transport.h"

#include <optional>
#include <vector>

namespace engine::net {

/// What travels between a client and its server. On the wire a frame is its length (32 bits, counting what
/// follows), its kind (one byte) and the body noted here.
enum class FrameKind : std::uint8_t {
    Hello = 1,      ///< version text, wants recovery, ticket to resume with or 0, frames received, credential
    Welcome = 2,    ///< error type, host id, ticket, frames received
    Ping = 3,       ///< frames received
    Pong = 4,       ///< the server's time, frames received
    Goodbye = 5,    ///< comment
    Call = 6,       ///< delivery; a count and the targets (upward) or the sender (downward); the message
    PeerJoined = 7, ///< member, group
    PeerLeft = 8,   ///< member, group
};

struct Frame {
    FrameKind kind{};
    Message body;
};

/// Frames over a stream that may be replaced. Calls and peer notices are counted on both sides and can be kept
/// until the other side has confirmed its count, so a new stream carries on exactly where the old one broke.
class Channel {
public:
    static constexpr std::size_t kMaxFrameSize = std::size_t{1024} * 1024;
    static constexpr std::size_t kMaxUnconfirmedBytes = 8 * kMaxFrameSize;

    /// A frame's start, to write the body after.
    static Message Begin(FrameKind kind);

    /// Takes a new stream, or none. Unread bytes of the old one are dropped.
    void SetStream(std::unique_ptr<Stream> stream);
    /// Moves the stream of `other` here, with its unread bytes.
    void TakeStream(Channel& other);
    bool HasStream() const { return _stream != nullptr; }

    template <class... Values>
    void Send(FrameKind kind, const Values&... values)
    {
        Message frame = Begin(kind);
        (frame.Write(values), ...);
        Send(std::move(frame));
    }
    /// Sends a frame made with `Begin`. Returns false when it is too large.
    bool Send(Message frame);

    /// The next whole frame that has arrived.
    std::optional<Frame> Receive();
    /// Why no more frames will come. Meaningful once `Receive` has run dry.
    Error Failure() const;
    /// Whether more may arrive before the clock moves on.
    bool MayReceiveMoreNow() const { return _stream && _stream->MayReceiveMoreNow(); }
    /// The stream's own measure of the round trip, where it has one.
    std::optional<std::chrono::microseconds> RoundTrip() const { return _stream ? _stream->RoundTrip() : std::nullopt; }

    /// From now on, keeps counted frames until they are confirmed.
    void KeepUnconfirmed() { _keeps = true; }
    /// Holds counted frames back until `Resume`.
    void Suspend() { _suspended = true; }
    /// Sends again all that came after the first `received` frames. False when the count cannot be true.
    bool Resume(std::uint64_t received);
    bool Confirm(std::uint64_t received);
    std::uint64_t ReceivedCount() const { return _receivedCount; }
    /// Whether so much is unconfirmed that the other side should be given up.
    bool IsOverflowing() const { return _unconfirmedBytes > kMaxUnconfirmedBytes; }

private:
    std::unique_ptr<Stream> _stream;
    Bytes _inbox;
    std::size_t _inboxPosition = 0;
    bool _sawBadLength = false;

    bool _keeps = false;
    bool _suspended = false;
    /// Oldest first. A list that keeps its room, where a queue's blocks would come and go as frames pass through.
    std::vector<Message> _unconfirmed;
    std::size_t _unconfirmedBytes = 0;
    std::uint64_t _confirmedCount = 0;
    std::uint64_t _receivedCount = 0;
};

} // namespace engine::net
