#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

namespace engine::net {

using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;

template <class T>
concept Number = (std::is_arithmetic_v<T> || std::is_enum_v<T>) && !std::is_same_v<T, bool>;

/// A run of values, written at the end and read from the front. Numbers are little-endian and of fixed width,
/// a bool is one byte, and texts and byte arrays start with their length as 32 bits.
///
/// A read that needs more than is left returns false, yields zero or empty, and uses up the rest.
///
/// A message that goes gives its room to the next one made on its thread, so that steady traffic, every message
/// written, framed, read and copied, allocates nothing once the buffers have grown (except under the address
/// sanitizer, which is to see each use of a message's bytes after its end).
class Message {
public:
    Message() = default;
    explicit Message(Bytes bytes) : _bytes(std::move(bytes)) {}
    explicit Message(ByteView bytes);
    Message(const Message& other);
    Message(Message&& other) noexcept = default;
    Message& operator=(const Message& other);
    Message& operator=(Message&& other) noexcept;
    ~Message();
    /// An empty message with room for a usual one.
    static Message ForWriting();

    template <Number T>
    void Write(T value)
    {
        WriteRaw({reinterpret_cast<const std::uint8_t*>(&value), sizeof value});
    }
    void Write(std::same_as<bool> auto value) { _bytes.push_back(value ? 1 : 0); }
    void Write(std::string_view text);
    void Write(const Bytes& bytes);
    /// Writes the bytes without a length.
    void WriteRaw(ByteView bytes);
    /// Replaces a number written earlier at `position`.
    template <Number T>
    void Overwrite(std::size_t position, T value)
    {
        std::memcpy(std::span(_bytes).subspan(position, sizeof value).data(), &value, sizeof value);
    }

    template <Number T>
    bool Read(T& value)
    {
        value = {};
        const ByteView bytes = ReadRaw(sizeof value);
        if (bytes.empty())
            return false;
        std::memcpy(&value, bytes.data(), sizeof value);
        return true;
    }
    bool Read(bool& value);
    bool Read(std::string& text);
    bool Read(Bytes& bytes);
    /// The next `count` bytes, or none when fewer are left. Valid until the next write. In line, as a record's reader
    /// asks for every number it holds.
    ByteView ReadRaw(std::size_t count)
    {
        if (count > Remaining()) [[unlikely]]
            return _RunShort();
        const ByteView bytes{_bytes.data() + _position, count};
        _position += count;
        return bytes;
    }

    /// Reads a value where running short needs no handling of its own.
    template <class T>
    T Take()
    {
        T value{};
        Read(value);
        return value;
    }

    std::size_t ReadPosition() const { return _position; }
    void SetReadPosition(std::size_t position);
    std::size_t Remaining() const { return _bytes.size() - _position; }
    /// Whether a read has run past the end since the position was last set.
    bool RanShort() const { return _ranShort; }

    /// For readers that meet a value no sender could have meant. Such a message reaches no handler.
    void MarkMalformed() { _malformed = true; }
    bool IsMalformed() const { return _malformed; }

    ByteView Data() const { return _bytes; }
    std::size_t Size() const { return _bytes.size(); }

private:
    static_assert(std::endian::native == std::endian::little, "numbers are copied as they lie in memory");

    [[gnu::noinline, gnu::cold]] ByteView _RunShort();

    Bytes _bytes;
    std::size_t _position = 0;
    bool _ranShort = false;
    bool _malformed = false;
};

/// Writes and reads the arguments of remote calls. A protocol that carries records derives from it and adds
/// a pair of overloads for each.
struct Marshaler {
    template <class T>
        requires requires(Message& message, const T& value) { message.Write(value); }
    static void Write(Message& message, const T& value)
    {
        message.Write(value);
    }

    template <class T>
        requires requires(Message& message, T& value) { message.Read(value); }
    static bool Read(Message& message, T& value)
    {
        return message.Read(value);
    }

    /// Gives a record that a slot keeps to read into the room its messages need, as the slot is made. Most need none.
    template <class T>
    static void MakeRoom(T&)
    {
    }

    /// An argument as a call notification shows it.
    static std::string Describe(std::integral auto value) { return std::to_string(value); }
    static std::string Describe(bool value) { return value ? "True" : "False"; }
    static std::string Describe(float value);
    static std::string Describe(const std::string& text) { return text; }
    static std::string Describe(const Bytes&) { return "Bytes"; }
};

} // namespace engine::net
