#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

/// Declares an enum class that knows its names: `ENGINE_ENUM(Rarity, Common = 1, Rare, Epic);`
/// A value is an integer literal or an earlier name. A trailing underscore is not part of a name.
#define ENGINE_ENUM(Name, ...) ENGINE_DETAIL_ENUM(inline, Name, #__VA_ARGS__, __VA_ARGS__)

/// The same inside a class.
#define ENGINE_NESTED_ENUM(Name, ...) ENGINE_DETAIL_ENUM(friend, Name, #__VA_ARGS__, __VA_ARGS__)

#define ENGINE_DETAIL_ENUM(linkage, Name, text, ...)       \
    enum class Name : int32_t { __VA_ARGS__ };             \
    [[maybe_unused]] linkage const char* Enumerators(Name) \
    {                                                      \
        return text;                                       \
    }                                                      \
    static_assert(true)

namespace engine {

/// The names and values of one enum, in the order declared.
class EnumInfo {
public:
    struct Entry {
        std::string name;
        int32_t value;
    };

    explicit EnumInfo(std::string_view declaration);

    /// The first name with that value, else the number.
    std::string NameOf(int32_t value) const;
    bool Defines(int32_t value) const;
    /// An exact name, or any number.
    std::optional<int32_t> Parse(std::string_view text) const;

    const std::vector<Entry>& Entries() const { return _entries; }

private:
    std::vector<Entry> _entries;
};

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E value) { Enumerators(value); };

template <NamedEnum E>
const EnumInfo& EnumInfoOf()
{
    static const EnumInfo info{Enumerators(E{})};
    return info;
}

template <NamedEnum E>
std::string EnumName(E value)
{
    return EnumInfoOf<E>().NameOf(static_cast<int32_t>(value));
}

template <NamedEnum E>
bool IsDefined(E value)
{
    return EnumInfoOf<E>().Defines(static_cast<int32_t>(value));
}

/// An exact name, or any number.
template <NamedEnum E>
std::optional<E> ParseEnum(std::string_view text)
{
    const std::optional<int32_t> value = EnumInfoOf<E>().Parse(text);
    return value ? std::optional{static_cast<E>(*value)} : std::nullopt;
}

template <NamedEnum E>
std::vector<E> EnumValues()
{
    std::vector<E> values;
    for (const EnumInfo::Entry& entry : EnumInfoOf<E>().Entries())
        values.push_back(static_cast<E>(entry.value));
    return values;
}

} // namespace engine
