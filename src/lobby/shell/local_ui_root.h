#pragma once

#include "core/singleton.h"

// TODO(unbuilt): the registry of interface pieces that follow objects of the world.
class LocalUIRoot : public SingletonPlain<LocalUIRoot> {
public:
    void ClearAll() {}
    void Add(const std::string& /*type*/, const Ref<Component>& /*element*/) {}
    void Remove(const std::string& /*type*/, const Ref<Component>& /*element*/) {}
};
