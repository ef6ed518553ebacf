#pragma once

#include "engine/base/shared.h"
#include "engine/render/material.h"
#include "engine/scene/layer.h"

namespace engine {

class Mesh;
struct DrawItem;

/// Meshes drawn for one frame by whoever asks during it, such as a developer's markers: every camera that sees the
/// layer draws them in this frame's picture, and the next frame starts without them.
struct DrawNow {
    /// The material is copied, so each call may give its own colour.
    static void DrawMesh(Shared<Mesh> mesh, const Mat4& toWorld, const Material& material, Layer layer = {});
    /// Paints every pixel in one colour, whatever the light.
    static Material FlatColor(Color color);

    /// What this frame has asked for, for the cameras.
    static void Gather(LayerMask seen, std::vector<DrawItem>& items);
    static size_t PendingCount();
};

} // namespace engine
