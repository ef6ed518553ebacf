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
    static void Add(T* component) { _components->push_back(component); }
    static void Remove(T* component) { std::erase(*_components, component); }

private:
    static inline Global<std::vector<T*>> _components;
};

} // namespace engine
