#pragma once

#include "core/debug.h"
#include "core/prelude.h"
#include "data/assets/prepare_asset.h"
#include "engine/base/text.h"
#include "engine/base/type_name.h"
#include "engine/ui/localization.h"

// What the sources of the row types have in common.
namespace MasterData {

using engine::Localize;

/// The value that a text column names. Any other text is a fault in the data: it is logged and reads as `fallback`.
template <class E>
E EnumColumn(const std::string& text, E fallback = {})
{
    if (const std::optional<E> value = ParseEnum<E>(text))
        return *value;
    Debug::LogErrorFormat("Master data: \"{0}\" is not a {1}", text, engine::FullTypeName(typeid(E)));
    return fallback;
}

/// One of a run of numbered columns, counted from 1; 0 or empty for any other number.
template <class Number, class T>
T Numbered(Number number, std::initializer_list<T> columns)
{
    const size_t index = static_cast<size_t>(number) - 1;
    return index < columns.size() ? columns.begin()[index] : T{};
}

/// The id columns that are not 0, which stands for "none".
inline std::vector<uint32_t> IdsThatAreSet(std::vector<uint32_t> ids)
{
    std::erase(ids, 0);
    return ids;
}

/// The ids that one column lists. Pieces that are not numbers are left out.
inline std::vector<uint32_t> IdsIn(std::string_view list, char separator)
{
    std::vector<uint32_t> ids;
    for (const std::string& piece : engine::Split(list, separator)) {
        if (const std::optional<uint32_t> id = engine::ParseNumber<uint32_t>(piece))
            ids.push_back(*id);
    }
    return ids;
}

/// The word for "Common", "Rare" or "Epic" in the player's language.
std::string RarityName(const std::string& rarity);

/// The order of things collected as cards: rarest first, then lowest id. Negative when the first goes first.
inline int CompareCards(uint32_t rarity, uint32_t id, uint32_t otherRarity, uint32_t otherID)
{
    if (rarity != otherRarity)
        return rarity > otherRarity ? -1 : 1;
    return id < otherID ? -1 : id > otherID;
}

/// Gathers the answer to a `GetLoadAssetKeyList`. Duplicates are kept.
struct AssetList {
    /// Nothing is added for an empty asset name.
    void Add(const std::string& bundle, const std::string& asset)
    {
        if (!asset.empty())
            entries.emplace_back(LoadedAssetKey{bundle, asset}, assetType);
    }

    /// Adds what another row needs, if there is such a row.
    template <class Row>
    void AddAllOf(const Shared<Row>& row)
    {
        if (!row)
            return;
        for (PrepareAsset& entry : row->GetLoadAssetKeyList(assetType))
            entries.push_back(std::move(entry));
    }

    LoadedAssetType assetType;
    std::vector<PrepareAsset> entries{};
};

/// A defence score: levels 1 to the score constant `maxLevelName` are stretched over the growth curve of guns.
float DefenceScore(uint32_t level, const std::string& maxLevelName);

} // namespace MasterData
