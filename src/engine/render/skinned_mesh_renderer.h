#pragma once

#include "engine/render/renderer.h"

#include <array>

namespace engine {

/// A mesh bent by bones. Each vertex follows up to four bones by weight, from where it lay while they stood at their
/// bind poses; the bending is worked out on the processor, once for each camera that draws it.
class SkinnedMeshRenderer : public Renderer {
public:
    /// The bones that move one vertex, by their place in `bones`, and how much each counts; the weights add up to 1.
    struct BoneWeight {
        std::array<int, 4> boneIndex{};
        std::array<float, 4> weight{};
    };

    void Submit(const Camera& camera, std::vector<DrawItem>& items) override;

    /// The mesh at rest, in the renderer's own space.
    Shared<Mesh> sharedMesh;
    /// One for each vertex of the mesh.
    std::vector<BoneWeight> boneWeights;
    /// For each bone, from the renderer's space to the bone's own at rest.
    std::vector<Mat4> bindPoses;
    std::vector<Ref<SceneObject>> bones;

    /// The bent mesh as last drawn, in the renderer's space.
    const Shared<Mesh>& BentMesh();

private:
    Shared<Mesh> _bent;

    ENGINE_COMPONENT(SkinnedMeshRenderer, Renderer, bones)
};

} // namespace engine
