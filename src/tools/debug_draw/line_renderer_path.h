#pragma once

#include "core/prelude.h"
#include "engine/render/material.h"

/// Turns the chain of its children into separate straight lines, one from each child to the next.
class LineRendererPath : public Component {
public:
    /// A new top-level object, named and placed like this one, with a line "Line<i>" from child i - 1 to child i;
    /// none when there are fewer than two children.
    Ref<SceneObject> CreatePath();

    engine::Material lineMaterial;

    ENGINE_COMPONENT(LineRendererPath, Component, lineMaterial)
};
