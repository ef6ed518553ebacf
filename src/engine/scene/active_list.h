#pragma once

#include "engine/base/global.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace engine {

/// The components of one class that are active and enabled, in the order they became so. Each adds itself in
/// OnActivate and removes itself in OnDeactivate. Walk it only where no game code can run.
template <class T>
class ActiveList {
public:
    static const std::vector<T*>& All() { return *_components; }
    static void Add(T* component)
    {
        std::vector<T*>& components = *_components;
        // A world's first has the list made with room for a busy scene's, so that the most ever active at once is not
        // first reached in the middle of play by growing it.
        if (components.capacity() == 0)
            components.reserve(kFirstRoom);
        components.push_back(component);
    }
    /// Looks from the end, where those switched on lately lie: a pooled copy or a player built and put aside goes off
    /// soon after it came on, and a search from the front would pass every other one first.
    static void Remove(T* component)
    {
        std::vector<T*>& components = *_components;
        if (const auto found = std::find(components.rbegin(), components.rend(), component); found != components.rend())
            components.erase(std::next(found).base());
    }

private:
    static constexpr std::size_t kFirstRoom = 512;

    static inline Global<std::vector<T*>> _components;
};

} // namespace engine
