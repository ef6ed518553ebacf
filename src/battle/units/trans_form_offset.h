#pragma once

#include "core/prelude.h"

/// A place that follows an object: the object and the offset from it.
struct TransFormOffset {
    OptionalRef<SceneObject> target;
    Vec3 offset{};

    ENGINE_RECORD(TransFormOffset, target, offset)
};
