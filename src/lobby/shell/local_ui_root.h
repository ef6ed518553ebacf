#pragma once

#include "core/singleton.h"

// TODO(unbuilt): the registry of interface pieces that follow objects of the world.
class LocalUIRoot : public SingletonPlain<LocalUIRoot> {
public:
    void ClearAll() {}
};
