#pragma once

#include "core/prelude.h"

namespace engine {
class SkinnedMeshRenderer;
}

/// Copies a bent mesh onto its own object when it becomes active: the vertices, texture coordinates and triangles,
/// with the normals worked out anew, and the weights, bind poses and bones of the original, in a plain lit white.
/// The copy then bends with the original's bones.
class Test : public Component {
public:
    /// The renderer to copy.
    OptionalRef<engine::SkinnedMeshRenderer> s;

private:
    void OnActivate() override;

    ENGINE_COMPONENT(Test, Component, s)
};
