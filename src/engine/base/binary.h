#pragma once

#include "engine/base/reflection.h"

// Values to and from bytes, for saved files and relayed data. Fields are stored by name, so a record may gain or lose
// some and still read what was saved before. Bytes that are cut short or damaged throw a DataError.

namespace engine {

std::string WriteBinary(const TypeInfo& type, const void* value);
/// The same into `bytes`, replacing what it held and keeping its room, for values written again and again.
void WriteBinary(const TypeInfo& type, const void* value, std::string& bytes);
/// The same after `head`: a large value with a header of its own is not moved to let the header in.
std::string WriteBinaryAfter(std::string_view head, const TypeInfo& type, const void* value);
void ReadBinary(std::string_view bytes, const TypeInfo& type, void* value);

/// The bytes of WriteBinaryAfter as pieces to be written out one after another, for a large value: its long texts are
/// not copied but seen where the value holds them, so the value must outlive the pieces and stay as it is meanwhile.
class BinaryPieces {
public:
    std::vector<std::string_view> Pieces() const;

private:
    friend BinaryPieces WriteBinaryPiecesAfter(std::string_view head, const TypeInfo& type, const void* value);

    std::string _bytes; ///< All but the long texts.
    /// The long texts in order, each with where in `_bytes` it goes.
    std::vector<std::pair<size_t, std::string_view>> _texts;
};

BinaryPieces WriteBinaryPiecesAfter(std::string_view head, const TypeInfo& type, const void* value);

template <class T>
std::string ToBinary(const T& value)
{
    return WriteBinary(TypeOf<T>(), &value);
}

template <class T>
void ToBinary(const T& value, std::string& bytes)
{
    WriteBinary(TypeOf<T>(), &value, bytes);
}

template <class T>
T FromBinary(std::string_view bytes)
{
    T value{};
    ReadBinary(bytes, TypeOf<T>(), &value);
    return value;
}

/// Gives every text of a record, and of the records within it, room for that many bytes: for a record kept to be
/// read over in play, whose texts would otherwise first grow there.
void ReserveTexts(const TypeInfo& type, void* value, std::size_t room);

template <class T>
void ReserveTexts(T& value, std::size_t room)
{
    ReserveTexts(TypeOf<T>(), &value, room);
}

/// Reads over a value kept from one read to the next. It is set back to a new value first, so that a field that the
/// bytes lack reads as it would in a new one; its texts keep their room, as a short text moved into a string leaves
/// the string's own memory in place. Damaged bytes throw, and the value then holds part of what was read.
template <class T>
void ReadBinaryOver(std::string_view bytes, T& value)
{
    value = T{};
    ReadBinary(bytes, TypeOf<T>(), &value);
}

} // namespace engine
