/*
 * Cuts, joins, compares and converts text held in views. Trim returns a view into its input, which
 * must outlive the result, while the functions that build strings return copies. DecodeUtf8 loops
 * over TakeCharacter, which takes at least one byte off the view per call, so the loop ends on
 * malformed input too.
 */
#include "engine/base/text.h"

#include <algorithm>
#include <bit>

namespace engine {
namespace {

constexpr std::string_view kWhiteSpace = " \t\r\n\f\v";
constexpr char32_t kReplacementCharacter = 0xFFFD;

char Lower(char c)
{
    // Bytes from 0x80 up pass unchanged, which keeps multi-byte characters whole.
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

char Upper(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

} // namespace

std::string_view Trim(std::string_view text)
{
    const size_t first = text.find_first_not_of(kWhiteSpace);
    // Empty or all-white text ends here, since substr throws when it starts at npos.
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(kWhiteSpace) - first + 1);
}

std::string ToLower(std::string_view text)
{
    std::string result{text};
    std::ranges::transform(result, result.begin(), Lower);
    return result;
}

std::string ToUpper(std::string_view text)
{
    std::string result{text};
    std::ranges::transform(result, result.begin(), Upper);
    return result;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    return std::ranges::equal(a, b, {}, Lower, Lower);
}

bool Contains(std::string_view text, std::string_view part)
{
    return text.find(part) != std::string_view::npos;
}

std::string Replace(std::string_view text, std::string_view from, std::string_view to)
{
    std::string result;
    // Inserted text is not searched again: "aaa" with "aa" replaced by "a" gives "aa". An empty
    // `from` would match forever, so it leaves the text as it is.
    for (size_t at; !from.empty() && (at = text.find(from)) != std::string_view::npos;) {
        result.append(text.substr(0, at)).append(to);
        text.remove_prefix(at + from.size());
    }
    return result.append(text);
}

std::vector<std::string> Split(std::string_view text, char separator)
{
    std::vector<std::string> pieces;
    for (size_t at; (at = text.find(separator)) != std::string_view::npos; text.remove_prefix(at + 1))
        pieces.emplace_back(text.substr(0, at));
    // The rest counts even when empty: "a," gives "a" and "", and empty text gives one empty
    // piece.
    pieces.emplace_back(text);
    return pieces;
}

std::vector<std::string> Words(std::string_view text)
{
    std::vector<std::string> words;
    // Trimming before each cut means a word is never empty, so every round shortens the text.
    for (text = Trim(text); !text.empty(); text = Trim(text.substr(words.back().size())))
        words.emplace_back(text.substr(0, text.find_first_of(kWhiteSpace)));
    return words;
}

std::string Join(std::span<const std::string> pieces, std::string_view separator)
{
    std::string result;
    for (size_t i = 0; i < pieces.size(); ++i)
        result.append(i > 0 ? separator : "").append(pieces[i]);
    return result;
}

char32_t TakeCharacter(std::string_view& text)
{
    const auto first = static_cast<unsigned char>(text.front());
    text.remove_prefix(1);
    // The leading ones give the length of the sequence: 0xC3 has two, so 0xC3 0xA9 becomes 3 << 6
    // | 0x29, which is 0xE9.
    const int length = std::countl_one(first);
    if (length == 0)
        return first;
    if (length == 1 || length > 4)
        return kReplacementCharacter;

    char32_t character = first & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        // The byte that breaks a sequence stays in the view and is read next: 0xC3 0x41 gives
        // U+FFFD, then "A".
        if (text.empty() || (text.front() & 0xC0) != 0x80)
            return kReplacementCharacter;
        character = character << 6 | (text.front() & 0x3F);
        text.remove_prefix(1);
    }
    return character <= 0x10FFFF ? character : kReplacementCharacter;
}

std::u32string DecodeUtf8(std::string_view text)
{
    std::u32string characters;
    while (!text.empty())
        characters += TakeCharacter(text);
    return characters;
}

std::string EncodeUtf8(std::u32string_view characters)
{
    constexpr unsigned char kLeadBits[] = {0x00, 0xC0, 0xE0, 0xF0};
    std::string text;
    for (const char32_t character : characters) {
        // Counts the bytes after the lead: 0x20AC passes two of the limits and becomes 0xE2 0x82
        // 0xAC.
        const int trailing = (character >= 0x80) + (character >= 0x800) + (character >= 0x10000);
        text += static_cast<char>(kLeadBits[trailing] | character >> (6 * trailing));
        for (int i = trailing - 1; i >= 0; --i)
            text += static_cast<char>(0x80 | (character >> (6 * i) & 0x3F));
    }
    return text;
}

std::optional<bool> ParseBool(std::string_view text)
{
    text = Trim(text);
    if (text == "1" || EqualsIgnoringCase(text, "true"))
        return true;
    if (text == "0" || EqualsIgnoringCase(text, "false"))
        return false;
    return std::nullopt;
}

} // namespace engine
