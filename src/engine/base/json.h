#pragma once

#include "engine/base/reflection.h"

namespace boost::json {
class value;
}

// Records to and from JSON, by field name. Reading is as lenient as servers need: unknown members are skipped, missing
// ones keep their value, numbers may be quoted, and null empties a text, list or optional and leaves the rest alone.
// What cannot be made to fit throws a DataError that names the member.

namespace engine {

void ReadJson(const boost::json::value& json, const TypeInfo& type, void* value);
void WriteJson(boost::json::value& json, const TypeInfo& type, const void* value);
void ReadJsonText(std::string_view text, const TypeInfo& type, void* value);
std::string WriteJsonText(const TypeInfo& type, const void* value);

template <class T>
void ReadJson(const boost::json::value& json, T& value)
{
    ReadJson(json, TypeOf<T>(), &value);
}

template <class T>
void WriteJson(boost::json::value& json, const T& value)
{
    WriteJson(json, TypeOf<T>(), &value);
}

template <class T>
T FromJsonText(std::string_view text)
{
    T value{};
    ReadJsonText(text, TypeOf<T>(), &value);
    return value;
}

template <class T>
std::string ToJsonText(const T& value)
{
    return WriteJsonText(TypeOf<T>(), &value);
}

} // namespace engine
