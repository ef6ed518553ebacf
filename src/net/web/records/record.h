#pragma once

// A reply record is one JSON object of the web API, member for member. A reply replaces records and never changes
// them, so whoever keeps one keeps what was true when it arrived.

#include "core/prelude.h"

struct PrepareAsset;
enum class LoadedAssetType : int32_t;

/// A list that has not arrived is an empty one.
template <class T>
using RecordList = std::vector<Shared<T>>;

/// The first record whose `key` has that value, or none.
template <class T, class Key>
Shared<T> FindRecord(const RecordList<T>& records, Key T::* key, std::type_identity_t<Key> value)
{
    for (const Shared<T>& record : records) {
        if ((*record).*key == value)
            return record;
    }
    return nullptr;
}
