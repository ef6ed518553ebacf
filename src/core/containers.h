#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <vector>

/// A key of three ids.
struct TripleUINT {
    std::uint32_t key1 = 0;
    std::uint32_t key2 = 0;
    std::uint32_t key3 = 0;

    bool operator==(const TripleUINT&) const = default;
};

/// The hash for unordered containers of TripleUINT.
struct TripleUINTComparer {
    std::size_t operator()(const TripleUINT& key) const { return key.key1 + key.key2 + key.key3; }
};

/// A map from each key to a list of distinct values.
template <class Key, class Value>
class ListValueDictionary {
public:
    void Add(const Key& key, const Value& value)
    {
        std::vector<Value>& values = internalDictionary[key];
        if (std::ranges::find(values, value) == values.end())
            values.push_back(value);
    }

    /// The key's own list, or null for an unknown key.
    std::vector<Value>* GetValues(const Key& key)
    {
        const auto entry = internalDictionary.find(key);
        return entry == internalDictionary.end() ? nullptr : &entry->second;
    }

private:
    std::map<Key, std::vector<Value>> internalDictionary;
};

namespace zqExtension {

/// False when there is no list.
template <class T>
bool ContainsValue(const std::vector<T>* list, const T& value)
{
    return list != nullptr && std::ranges::find(*list, value) != list->end();
}

} // namespace zqExtension

namespace ZANTO {

template <class T, class U>
struct Pair {
    T First{};
    U Second{};
};

namespace STATIC {
/// The id given where no id is meant.
inline constexpr std::uint32_t EmptyIndex = 0;
} // namespace STATIC

} // namespace ZANTO
