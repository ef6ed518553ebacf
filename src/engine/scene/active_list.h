#pragma once

#include "engine/base/global.h"

#include <algorithm>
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
    static void Remove(T* component) { std::erase(*_components, component); }

private:
    static constexpr std::size_t kFirstRoom = 512;

    static inline Global<std::vector<T*>> _components;
};

} // namespace engine
