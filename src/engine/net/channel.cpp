#include "engine/net/channel.h"

#include <utility>

namespace engine::net {

namespace {

using Length = std::uint32_t;

constexpr std::size_t kInboxRoom = std::size_t{16} * 1024;

bool IsCounted(FrameKind kind)
{
    return kind >= FrameKind::Call;
}

} // namespace

Message Channel::Begin(FrameKind kind)
{
    Message frame = Message::ForWriting();
    frame.Write(Length{});
    frame.Write(kind);
    return frame;
}

void Channel::SetStream(std::unique_ptr<Stream> stream)
{
    _stream = std::move(stream);
    _inbox.clear();
    // Room for a busy frame's arrivals from the start, so that the inbox does not grow in play.
    if (_inbox.capacity() < kInboxRoom)
        _inbox.reserve(kInboxRoom);
    _inboxPosition = 0;
    _sawBadLength = false;
}

void Channel::TakeStream(Channel& other)
{
    SetStream(std::move(other._stream));
    _inbox = std::exchange(other._inbox, {});
    _inboxPosition = std::exchange(other._inboxPosition, 0);
}

bool Channel::Send(Message frame)
{
    const std::size_t length = frame.Size() - sizeof(Length);
    if (length > kMaxFrameSize)
        return false;
    frame.Overwrite(0, static_cast<Length>(length));

    const bool counted = IsCounted(FrameKind{frame.Data()[sizeof(Length)]});
    if (_stream && !(counted && _suspended))
        _stream->Write(frame.Data());
    if (counted && _keeps) {
        _unconfirmedBytes += frame.Size();
        _unconfirmed.push_back(std::move(frame));
    }
    return true;
}

std::optional<Frame> Channel::Receive()
{
    if (!_stream)
        return std::nullopt;
    _stream->ReadInto(_inbox);

    const ByteView unread = ByteView(_inbox).subspan(_inboxPosition);
    if (unread.size() >= sizeof(Length)) {
        Length length = 0;
        std::memcpy(&length, unread.data(), sizeof length);
        _sawBadLength = length == 0 || length > kMaxFrameSize;
        if (!_sawBadLength && unread.size() - sizeof length >= length) {
            const ByteView content = unread.subspan(sizeof length, length);
            Frame frame{FrameKind{content.front()}, Message(content.subspan(1))};
            _inboxPosition += sizeof length + length;
            _receivedCount += IsCounted(frame.kind) ? 1 : 0;
            return frame;
        }
    }
    _inbox.erase(_inbox.begin(), _inbox.begin() + static_cast<std::ptrdiff_t>(_inboxPosition));
    _inboxPosition = 0;
    return std::nullopt;
}

Error Channel::Failure() const
{
    if (_sawBadLength)
        return {ErrorType::BadFrame, "Received a frame of an impossible length"};
    return _stream ? _stream->Failure() : Error{};
}

bool Channel::Confirm(std::uint64_t received)
{
    if (received < _confirmedCount || received - _confirmedCount > _unconfirmed.size())
        return false;
    const auto confirmed = _unconfirmed.begin() + static_cast<std::ptrdiff_t>(received - _confirmedCount);
    for (auto frame = _unconfirmed.begin(); frame != confirmed; ++frame)
        _unconfirmedBytes -= frame->Size();
    _unconfirmed.erase(_unconfirmed.begin(), confirmed);
    _confirmedCount = received;
    return true;
}

bool Channel::Resume(std::uint64_t received)
{
    if (!_stream || !Confirm(received))
        return false;
    _suspended = false;
    for (const Message& frame : _unconfirmed)
        _stream->Write(frame.Data());
    return true;
}

} // namespace engine::net
