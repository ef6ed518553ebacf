/*
 * Bends a copy of the shared mesh to its bones on the processor and submits it like a plain mesh.
 * Each Submit bends it anew from where the bones are at that moment, and the shared mesh itself
 * stays unchanged.
 */
#include "engine/render/skinned_mesh_renderer.h"

#include "engine/render/graphics_backend.h"
#include "engine/render/mesh.h"

namespace engine {

ENGINE_REGISTER(SkinnedMeshRenderer)

const Shared<Mesh>& SkinnedMeshRenderer::BentMesh()
{
    if (!sharedMesh)
        return _bent;
    // Each bone's move since its bind pose, seen from the renderer.
    const Mat4 toLocal = glm::inverse(GetObject().LocalToWorld());
    // A bone that is empty or lacks a bind pose keeps the identity, which leaves its vertices at
    // rest.
    std::vector<Mat4> moves(bones.size(), Mat4{1});
    for (size_t i = 0; i < bones.size() && i < bindPoses.size(); ++i) {
        // Read from the right: into the bone's space, out to the world, back to the renderer,
        // whose own placement Submit applies.
        if (bones[i])
            moves[i] = toLocal * bones[i]->LocalToWorld() * bindPoses[i];
    }
    std::vector<MeshVertex> vertices = sharedMesh->Vertices();
    for (size_t v = 0; v < vertices.size() && v < boneWeights.size(); ++v) {
        const BoneWeight& weights = boneWeights[v];
        Mat4 blend{0};
        float total = 0;
        for (size_t k = 0; k < weights.weight.size(); ++k) {
            const int bone = weights.boneIndex[k];
            if (weights.weight[k] <= 0 || bone < 0 || static_cast<size_t>(bone) >= moves.size())
                continue;
            blend += moves[static_cast<size_t>(bone)] * weights.weight[k];
            total += weights.weight[k];
        }
        if (total <= 0)
            continue;
        // Makes up for skipped or uneven weights: 0.5 and 0.25 count as two thirds and one third.
        blend /= total;
        vertices[v].position = Vec3{blend * Vec4{vertices[v].position, 1}};
        vertices[v].normal = Normalized(glm::mat3{blend} * vertices[v].normal);
    }
    if (!_bent)
        _bent = Make<Mesh>();
    _bent->SetVertices(std::move(vertices), sharedMesh->Indices());
    return _bent;
}

void SkinnedMeshRenderer::Submit(const Camera&, std::vector<DrawItem>& items)
{
    if (BentMesh())
        items.push_back(Item(*_bent, GetObject().LocalToWorld()));
}

} // namespace engine
