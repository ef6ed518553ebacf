/*
 * Turns the text of an enum's declaration into a list of names and values, then answers lookups by
 * searching it in the order declared. The constructor fills the list in one pass, and nothing here
 * changes it afterwards.
 */
#include "engine/base/enum.h"

#include "engine/base/format.h"
#include "engine/base/text.h"

#include <algorithm>

namespace engine {
namespace {

std::string_view WithoutTrailingUnderscore(std::string_view name)
{
    return name.ends_with('_') ? name.substr(0, name.size() - 1) : name;
}

} // namespace

EnumInfo::EnumInfo(std::string_view declaration)
{
    int64_t next = 0;
    for (const std::string& enumerator : Split(declaration, ',')) {
        const std::vector<std::string> sides = Split(enumerator, '=');
        // A comma after the last enumerator leaves an empty piece.
        if (Trim(sides[0]).empty())
            continue;
        if (sides.size() > 1) {
            const std::string_view text = WithoutTrailingUnderscore(Trim(sides[1]));
            // Parse searches the entries made so far, so a value may name an earlier enumerator.
            const std::optional<int32_t> value =
                text.starts_with("0x") ? std::stoi(std::string{text}, nullptr, 16) : Parse(text);
            if (!value)
                throw std::logic_error(Format("The value of the enumerator \"{0}\" is not a literal", enumerator));
            next = *value;
        }
        // Counts on from the last value given: Common = 1, Rare, Epic gives 1, 2 and 3.
        _entries.push_back({std::string{WithoutTrailingUnderscore(Trim(sides[0]))}, static_cast<int32_t>(next++)});
    }
}

std::string EnumInfo::NameOf(int32_t value) const
{
    const auto entry = std::ranges::find(_entries, value, &Entry::value);
    return entry != _entries.end() ? entry->name : std::to_string(value);
}

bool EnumInfo::Defines(int32_t value) const
{
    return std::ranges::find(_entries, value, &Entry::value) != _entries.end();
}

std::optional<int32_t> EnumInfo::Parse(std::string_view text) const
{
    const auto entry = std::ranges::find(_entries, Trim(text), &Entry::name);
    return entry != _entries.end() ? entry->value : ParseNumber<int32_t>(text);
}

} // namespace engine
