/*
 * Keeps one table of texts by language and key, filled from CSV, and answers look-ups in the
 * current language. The table starts from the built-in texts, and each later load is merged over
 * it, so a key that comes again takes the newer text. Loads and language changes raise a shared
 * version number, by which look-ups know to find the language's map again.
 */
#include "engine/ui/localization.h"

#include "engine/assets/asset.h"
#include "engine/assets/bundle.h"
#include "engine/assets/packer.h"
#include "engine/base/csv.h"
#include "engine/base/errors.h"
#include "engine/base/global.h"
#include "engine/base/text.h"

#include <map>

namespace engine {
namespace {

/// A screen's copy looks up a text for every label in it, among thousands: hashed, and the language's table found once
/// for each change of language or texts rather than at every look-up.
using Texts = TextMap<std::string>;

struct Table {
    Table() { Merge(Assets::BuiltIn().Find("Text", kBuiltInTexts)->Bytes()); }
    void Merge(std::string_view csv);

    std::map<std::string, Texts> languages;
    std::string language = "English";
    std::set<std::string, std::less<>> misses;
    int version = 0;

    // The pointer stays good between versions because a std::map does not move its values when
    // others are added. A language that no table has named gets an empty map here, so all its keys
    // miss.
    const Texts& Current()
    {
        if (currentVersion != version) {
            current = &languages[language];
            currentVersion = version;
        }
        return *current;
    }

private:
    const Texts* current = nullptr;
    // Below any version the table can start with, so the first look-up finds the map.
    int currentVersion = -1;
};

void Table::Merge(std::string_view csv)
{
    const std::vector<CsvRow> rows = ParseCsv(csv);
    if (rows.empty() || !EqualsIgnoringCase(rows[0][0], "key"))
        throw DataError{"A table of texts starts with the header \"key\""};
    const CsvRow& header = rows[0];
    // Every row is checked before the first text is stored, so a bad last row cannot leave half a
    // table merged.
    for (const CsvRow& row : rows) {
        if (row.size() != header.size())
            throw DataError{Format("The text {0} has {1} cells instead of {2}", row[0], row.size(), header.size())};
    }

    // Column 0 holds the keys. Languages and keys that this table doesn't name keep their texts.
    for (size_t column = 1; column < header.size(); ++column) {
        Texts& texts = languages[header[column]];
        for (const CsvRow& row : std::span{rows}.subspan(1))
            texts[row[0]] = Replace(row[column], "\\n", "\n");
    }
    ++version;
}

Global<Table> table;

} // namespace

bool ParseText(std::string_view text, TextKey& value)
{
    ContentCheck::RequireText(text);
    value.key = text;
    return true;
}

void Localization::Load(std::string_view csv)
{
    table->Merge(csv);
}

const std::string& Localization::Language()
{
    return table->language;
}

void Localization::SetLanguage(std::string language)
{
    table->language = std::move(language);
    // Needed for Current() to drop its pointer to the former language's map.
    ++table->version;
}

bool Localization::Has(std::string_view key)
{
    return table->Current().contains(key);
}

std::string Localization::Get(std::string_view key)
{
    const Texts& texts = table->Current();
    if (const auto found = texts.find(key); found != texts.end())
        return found->second;
    // An empty key comes back empty without counting as a miss.
    if (!key.empty())
        table->misses.emplace(key);
    return std::string{key};
}

int Localization::Version()
{
    return table->version;
}

const std::set<std::string, std::less<>>& Localization::Misses()
{
    return table->misses;
}

} // namespace engine
