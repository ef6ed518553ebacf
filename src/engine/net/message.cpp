#include "engine/net/message.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ENGINE_PLAIN_MESSAGES 1
#endif
#endif

namespace engine::net {
namespace {

/// Room for a usual message, a shot of a dozen pellets among them. Every buffer kept has at least this much, so that
/// taking one never grows it for a message of that size.
constexpr std::size_t kUsualSize = 1024;

#ifndef ENGINE_PLAIN_MESSAGES
/// Enough for the messages of a busy frame that are alive at once; a burst beyond it frees the rest.
constexpr std::size_t kKeptBuffers = 64;
/// A rare large message does not hold its memory for ever.
constexpr std::size_t kLargestKept = std::size_t{64} * 1024;

/// Plain data, so that it can still be asked after the thread's buffers have gone at its end.
thread_local bool buffersGone = false;

struct Buffers {
    ~Buffers() { buffersGone = true; }
    std::vector<Bytes> spare;
};

std::vector<Bytes>* Spare()
{
    if (buffersGone)
        return nullptr;
    thread_local Buffers buffers;
    return &buffers.spare;
}
#endif

/// An empty buffer with room for a usual message: that of one given back if there is one.
Bytes TakeRoom()
{
#ifndef ENGINE_PLAIN_MESSAGES
    if (std::vector<Bytes>* spare = Spare(); spare && !spare->empty()) {
        Bytes room = std::move(spare->back());
        spare->pop_back();
        return room;
    }
#endif
    Bytes room;
    room.reserve(kUsualSize);
    return room;
}

void GiveRoom(Bytes& bytes) noexcept
{
#ifndef ENGINE_PLAIN_MESSAGES
    if (bytes.capacity() < kUsualSize || bytes.capacity() > kLargestKept)
        return;
    std::vector<Bytes>* spare = Spare();
    if (!spare || spare->size() >= kKeptBuffers)
        return;
    if (spare->capacity() == 0)
        spare->reserve(kKeptBuffers);
    bytes.clear();
    spare->push_back(std::move(bytes));
#endif
}

} // namespace

Message::Message(ByteView bytes) : _bytes(TakeRoom())
{
    _bytes.assign(bytes.begin(), bytes.end());
}

Message::Message(const Message& other)
    : _bytes(TakeRoom()), _position(other._position), _ranShort(other._ranShort), _malformed(other._malformed)
{
    _bytes.assign(other._bytes.begin(), other._bytes.end());
}

Message& Message::operator=(const Message& other)
{
    if (this != &other) {
        _bytes.assign(other._bytes.begin(), other._bytes.end());
        _position = other._position;
        _ranShort = other._ranShort;
        _malformed = other._malformed;
    }
    return *this;
}

Message& Message::operator=(Message&& other) noexcept
{
    if (this != &other) {
        GiveRoom(_bytes);
        _bytes = std::move(other._bytes);
        _position = std::exchange(other._position, 0);
        _ranShort = std::exchange(other._ranShort, false);
        _malformed = std::exchange(other._malformed, false);
    }
    return *this;
}

Message::~Message()
{
    GiveRoom(_bytes);
}

Message Message::ForWriting()
{
    return Message{TakeRoom()};
}

void Message::Write(std::string_view text)
{
    Write(static_cast<std::uint32_t>(text.size()));
    WriteRaw({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

void Message::Write(const Bytes& bytes)
{
    Write(static_cast<std::uint32_t>(bytes.size()));
    WriteRaw(bytes);
}

void Message::WriteRaw(ByteView bytes)
{
    _bytes.insert(_bytes.end(), bytes.begin(), bytes.end());
}

bool Message::Read(bool& value)
{
    std::uint8_t byte = 0;
    const bool read = Read(byte);
    value = byte != 0;
    return read;
}

bool Message::Read(std::string& text)
{
    const ByteView content = ReadRaw(Take<std::uint32_t>());
    text.assign(content.begin(), content.end());
    return !_ranShort;
}

bool Message::Read(Bytes& bytes)
{
    const ByteView content = ReadRaw(Take<std::uint32_t>());
    bytes.assign(content.begin(), content.end());
    return !_ranShort;
}

ByteView Message::_RunShort()
{
    _position = _bytes.size();
    _ranShort = true;
    return {};
}

void Message::SetReadPosition(std::size_t position)
{
    _position = std::min(position, _bytes.size());
    _ranShort = false;
}

std::string Marshaler::Describe(float value)
{
    return fmt::to_string(value);
}

} // namespace engine::net
