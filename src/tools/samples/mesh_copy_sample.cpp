/*
 * Builds a second skinned renderer from another one's mesh and rig, with fresh normals and its own
 * material.
 */
#include "tools/samples/mesh_copy_sample.h"

#include "engine/render/mesh.h"
#include "engine/render/skinned_mesh_renderer.h"

ENGINE_REGISTER(Test)

void Test::OnActivate()
{
    if (!s || !s->sharedMesh) {
        Debug::LogWarning("Test: there is no bent mesh to copy");
        return;
    }
    // Once a copy is on the object, a later activation brings it up to date rather than adding another.
    const Ref<engine::SkinnedMeshRenderer> copy = GetObject().GetOrAddComponent<engine::SkinnedMeshRenderer>();
    std::vector<engine::MeshVertex> vertices;
    // Vertex order is kept, because the triangle indices and the bone weights taken over below
    // refer to vertices by position in the list.
    for (const engine::MeshVertex& vertex : s->sharedMesh->Vertices())
        vertices.push_back({.position = vertex.position, .uv = vertex.uv});
    const auto mesh = Make<engine::Mesh>();
    mesh->SetVertices(std::move(vertices), s->sharedMesh->Indices());
    // Only position and texture coordinate were carried over, so the normals have to be computed
    // here.
    mesh->RecalculateNormals();
    copy->sharedMesh = mesh;
    copy->boneWeights = s->boneWeights;
    copy->bindPoses = s->bindPoses;
    copy->bones = s->bones;
    copy->GetMaterial() = engine::Material{.color = engine::Color::White(), .shading = engine::Shading::Lit};
}
