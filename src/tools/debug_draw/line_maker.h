#pragma once

#include "core/prelude.h"

/// Lays the numbered objects below it out on a curve from the first to the last, bent towards `pivot`: for
/// arranging markers while building a scene. It arranges when it is activated and whenever Arrange is called.
class LineMaker : public Component {
public:
    /// Objects are taken in the order of their names read as whole numbers; a name that is not one moves nothing.
    void Arrange();

    Ref<SceneObject> pivot;

private:
    void OnActivate() override { Arrange(); }

    ENGINE_COMPONENT(LineMaker, Component, pivot)
};
