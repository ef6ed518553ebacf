#pragma once

#include <charconv>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// Text is UTF-8 in std::string. Nothing here depends on the locale, and case means ASCII case.

namespace engine {

std::string_view Trim(std::string_view text);
std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);
bool EqualsIgnoringCase(std::string_view a, std::string_view b);
bool Contains(std::string_view text, std::string_view part);
std::string Replace(std::string_view text, std::string_view from, std::string_view to);

/// Cuts at every separator and keeps empty pieces.
std::vector<std::string> Split(std::string_view text, char separator);
/// Cuts at runs of white space.
std::vector<std::string> Words(std::string_view text);
std::string Join(std::span<const std::string> pieces, std::string_view separator);

/// Hashes a text as it is written, so that a hashed map keyed by strings is searched by a view without making a string.
struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

/// A hashed map keyed by strings and searched by views.
template <class Value>
using TextMap = std::unordered_map<std::string, Value, TextHash, std::equal_to<>>;

/// Malformed bytes become U+FFFD.
std::u32string DecodeUtf8(std::string_view text);
/// Takes the first character off a text that is not empty, as DecodeUtf8 reads it.
char32_t TakeCharacter(std::string_view& text);
std::string EncodeUtf8(std::u32string_view characters);

/// The whole text, apart from surrounding white space, as a number that fits a T.
template <class T>
std::optional<T> ParseNumber(std::string_view text)
{
    text = Trim(text);
    if (text.starts_with('+') && !text.starts_with("+-"))
        text.remove_prefix(1);
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

/// "true" or "false" in any case, "1" or "0".
std::optional<bool> ParseBool(std::string_view text);

} // namespace engine
