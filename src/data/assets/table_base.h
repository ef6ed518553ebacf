#pragma once

#include "core/prelude.h"

namespace Serialize {

template <class TKey, class TValue>
struct KeyAndValue {
    TKey Key{};
    TValue Value{};

    ENGINE_RECORD(KeyAndValue, Key, Value)
};

/// A table that is written as a list of pairs and read as a map.
template <class TKey, class TValue, class Type = KeyAndValue<TKey, TValue>>
class TableBase {
public:
    using Table = OrderedMap<TKey, TValue>;

    /// Throws for a repeated key.
    static Table ConvertListToDictionary(const std::vector<Type>& entries)
    {
        Table converted;
        for (const Type& entry : entries) {
            if (!converted.Add(entry.Key, entry.Value))
                throw engine::DataError("A key is listed twice");
        }
        return converted;
    }

    /// Built once: later changes to the list do not show.
    Table& GetTable() { return table ? *table : table.emplace(ConvertListToDictionary(list)); }
    std::vector<Type>& GetList() { return list; }

    ENGINE_RECORD(TableBase, list)

private:
    std::vector<Type> list;
    std::optional<Table> table;
};

} // namespace Serialize
