#include "engine/render/skinned_mesh_renderer.h"

#include "engine/render/mesh.h"
#include "engine/scene/world.h"
#include "support/frames.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

/// A strip along x from 0 to 2 on two bones, the second at x = 1: the ends follow one bone each, the middle both.
class Skinning : public testing::Test {
protected:
    Skinning()
    {
        const auto mesh = Make<Mesh>();
        for (const float x : {0.0f, 1.0f, 2.0f}) {
            mesh->AddVertex({.position = {x, 0, 0}, .normal = {0, 0, -1}, .uv = {x / 2, 0}});
            mesh->AddVertex({.position = {x, 1, 0}, .normal = {0, 0, -1}, .uv = {x / 2, 1}});
        }
        mesh->JoinGrid(3, 2);
        root = SceneObject::Create("Root");
        elbow = SceneObject::Create("Elbow", root);
        elbow->SetLocalPosition({1, 0, 0});
        strip = SceneObject::Create("Strip")->AddComponent<SkinnedMeshRenderer>();
        strip->sharedMesh = mesh;
        strip->bones = {root, elbow};
        strip->bindPoses = {glm::inverse(root->LocalToWorld()), glm::inverse(elbow->LocalToWorld())};
        const SkinnedMeshRenderer::BoneWeight first{{0, 0, 0, 0}, {1, 0, 0, 0}};
        const SkinnedMeshRenderer::BoneWeight half{{0, 1, 0, 0}, {0.5f, 0.5f, 0, 0}};
        const SkinnedMeshRenderer::BoneWeight second{{1, 0, 0, 0}, {1, 0, 0, 0}};
        strip->boneWeights = {first, first, half, half, second, second};
    }

    Vec3 Bent(const Ref<SkinnedMeshRenderer>& renderer, size_t vertex)
    {
        return renderer->BentMesh()->Vertices().at(vertex).position;
    }

    Ref<SceneObject> root;
    Ref<SceneObject> elbow;
    Ref<SkinnedMeshRenderer> strip;
};

TEST_F(Skinning, EachVertexFollowsItsBonesByWeight)
{
    EXPECT_EQ(Bent(strip, 4), (Vec3{2, 0, 0})) << "at rest nothing moves";
    // The elbow turns a quarter about z: the far end swings up over it, the middle goes half the way.
    elbow->SetLocalRotation(glm::angleAxis(glm::radians(90.0f), Vec3{0, 0, 1}));
    const auto near = [](Vec3 a, Vec3 b) { return glm::distance(a, b) < 1e-4f; };
    EXPECT_TRUE(near(Bent(strip, 0), {0, 0, 0}));
    EXPECT_TRUE(near(Bent(strip, 4), {1, 1, 0})) << Bent(strip, 4).x << ", " << Bent(strip, 4).y;
    EXPECT_TRUE(near(Bent(strip, 5), {0, 1, 0}));
    EXPECT_TRUE(near(Bent(strip, 3), {0.5f, 0.5f, 0})) << "the middle's top blends (1, 1) and (0, 0)";
    EXPECT_EQ(strip->BentMesh()->Indices(), strip->sharedMesh->Indices());
}

} // namespace
} // namespace engine
