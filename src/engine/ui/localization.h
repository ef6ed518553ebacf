#pragma once

#include "engine/base/format.h"

#include <set>

namespace engine {

/// A field that names a text. The content check makes sure that the text exists.
struct TextKey {
    std::string key;
};

bool ParseText(std::string_view text, TextKey& value);

/// The texts of the game, by key and language. It starts out with those that are built in.
class Localization {
public:
    /// Merges a CSV table whose header is "key" and then one language a column. "\n" in a text is a line break.
    /// Throws DataError, and changes nothing, when the table is malformed.
    static void Load(std::string_view csv);

    /// A column's name; "English" at first.
    static const std::string& Language();
    static void SetLanguage(std::string language);

    static bool Has(std::string_view key);
    /// The key itself when it has no text.
    static std::string Get(std::string_view key);

    /// Grows whenever Get may answer differently.
    static int Version();
    /// The keys that were asked for in vain.
    static const std::set<std::string, std::less<>>& Misses();
};

/// The text of a key, with its placeholders filled when there are arguments.
template <class... Args>
std::string Localize(std::string_view key, const Args&... args)
{
    if constexpr (sizeof...(Args) == 0)
        return Localization::Get(key);
    else
        return Format(Localization::Get(key), args...);
}

} // namespace engine
