#pragma once

#include "core/prelude.h"

/// One point of a camera's or a prop's chain: where to be, and what to look at from there.
struct targetTransforms {
    OptionalRef<SceneObject> target;
    OptionalRef<SceneObject> eye;

    ENGINE_RECORD(targetTransforms, target, eye)
};
