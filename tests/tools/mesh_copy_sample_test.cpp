/*
 * Tests the component that gives its object a copy of a skinned mesh on waking. The original is
 * built by hand on one bone; the copy has to bend with that same bone, yet have normals and a
 * colour of its own.
 */
#include "tools/samples/mesh_copy_sample.h"

#include "engine/render/mesh.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/scene/world.h"

#include <gtest/gtest.h>

namespace {

using engine::MeshVertex;
using engine::SkinnedMeshRenderer;

TEST(MeshCopySample, TheCopyBendsWithTheOriginalsBonesWithItsOwnNormalsAndIsMadeOnce)
{
    // One triangle on one bone, its normals left pointing nowhere.
    const auto mesh = Make<engine::Mesh>();
    mesh->SetVertices({{.position = {0, 0, 0}, .uv = {0, 0}},
                       {.position = {1, 0, 0}, .uv = {1, 0}},
                       {.position = {0, 1, 0}, .uv = {0, 1}}},
                      {0, 1, 2});
    const Ref<SceneObject> bone = SceneObject::Create("Bone");
    const Ref<SkinnedMeshRenderer> original = SceneObject::Create("Original")->AddComponent<SkinnedMeshRenderer>();
    original->sharedMesh = mesh;
    original->bones = {bone};
    // The inverse of the bone's matrix at rest, so the mesh keeps its shape until the bone moves.
    original->bindPoses = {glm::inverse(bone->LocalToWorld())};
    // All three vertices follow bone 0 with full weight, so moving it by 3 moves them by 3.
    original->boneWeights.assign(3, {{0, 0, 0, 0}, {1, 0, 0, 0}});
    original->color = engine::Color{1, 0, 0, 1};

    const Ref<SceneObject> holder = SceneObject::Create("Copy");
    // Held inactive until the original is set, since waking is what makes the copy.
    holder->SetActive(false);
    holder->AddComponent<::Test>()->s = original;
    holder->SetActive(true);
    const Ref<SkinnedMeshRenderer> copy = holder->GetComponent<SkinnedMeshRenderer>();
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->color, engine::Color::White());
    // The triangle lies in the plane z = 0, so its normal runs along z; either direction is
    // accepted.
    for (const MeshVertex& vertex : copy->sharedMesh->Vertices())
        EXPECT_NEAR(std::abs(vertex.normal.z), 1, 1e-5f) << "worked out anew from the triangle";
    EXPECT_EQ(copy->sharedMesh->Vertices().at(1).uv, (Vec2{1, 0}));

    bone->SetPosition({0, 0, 3});
    for (size_t v = 0; v < 3; ++v) {
        EXPECT_EQ(copy->BentMesh()->Vertices().at(v).position, original->BentMesh()->Vertices().at(v).position) << v;
        EXPECT_EQ(copy->BentMesh()->Vertices().at(v).position.z, 3) << v;
    }
    holder->SetActive(false);
    holder->SetActive(true);
    EXPECT_EQ(holder->GetComponents<SkinnedMeshRenderer>().size(), 1u) << "one copy however often it wakes";
}

} // namespace
