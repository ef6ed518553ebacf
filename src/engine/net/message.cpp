#include "engine/net/message.h"

#include <fmt/format.h>

#include <algorithm>

namespace engine::net {

Message Message::ForWriting()
{
    constexpr std::size_t kUsualSize = 256;
    Message message;
    message._bytes.reserve(kUsualSize);
    return message;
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

ByteView Message::ReadRaw(std::size_t count)
{
    if (count > Remaining()) {
        _position = _bytes.size();
        _ranShort = true;
        return {};
    }
    const ByteView bytes = Data().subspan(_position, count);
    _position += count;
    return bytes;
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
