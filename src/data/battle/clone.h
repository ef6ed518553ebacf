#pragma once

#include "core/prelude.h"

// Battle records hold their parts as Shared, because units and stat holders go on using the very same records.
// Copying one in C++ therefore shares its parts; `Clone()` makes a copy that shares nothing. These help to write it.

/// Replaces a part, if there is one, by a clone of it.
template <class T>
void Unshare(Shared<T>& part)
{
    if (part)
        part = Shared<T>{std::static_pointer_cast<T>(part->Clone().Pointer())};
}

template <class T>
void Unshare(std::vector<Shared<T>>& parts)
{
    for (Shared<T>& part : parts)
        Unshare(part);
}

template <class Key, class T>
void Unshare(OrderedMap<Key, Shared<T>>& parts)
{
    for (auto& [key, part] : parts)
        Unshare(part);
}
