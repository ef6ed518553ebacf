#pragma once

#include "engine/base/reflection.h"

// Values to and from bytes, for saved files and relayed data. Fields are stored by name, so a record may gain or lose
// some and still read what was saved before. Bytes that are cut short or damaged throw a DataError.

namespace engine {

std::string WriteBinary(const TypeInfo& type, const void* value);
/// The same into `bytes`, replacing what it held and keeping its room, for values written again and again.
void WriteBinary(const TypeInfo& type, const void* value, std::string& bytes);
void ReadBinary(std::string_view bytes, const TypeInfo& type, void* value);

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

} // namespace engine
