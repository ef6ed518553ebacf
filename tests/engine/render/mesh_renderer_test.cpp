#include "engine/render/primitives.h"

#include "engine/scene/world.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// A unit cube drawn as a row of three, one unit apart along x, and mirrored across the parent's centre line:
// the bounds hold the six copies and nothing more.
TEST(MeshRendererBounds, HoldEveryCopyAndItsMirror)
{
    const Ref<SceneObject> parent = SceneObject::Create("Car");
    parent->SetLocalPosition({0, 10, 0});
    const Ref<SceneObject> wheel = SceneObject::Create("Wheel", parent);
    wheel->SetLocalPosition({2, 0, 0});
    const Ref<Block> block = wheel->AddComponent<Block>();

    Bounds one = block->WorldBounds();
    EXPECT_EQ(one.min, (Vec3{1.5f, 9.5f, -0.5f}));
    EXPECT_EQ(one.max, (Vec3{2.5f, 10.5f, 0.5f}));

    block->copies = 3;
    block->spacing = {1, 0, 0};
    block->mirror = true;
    const Bounds all = block->WorldBounds();
    EXPECT_EQ(all.min, (Vec3{-4.5f, 9.5f, -0.5f}));
    EXPECT_EQ(all.max, (Vec3{4.5f, 10.5f, 0.5f}));
}

TEST(MeshRendererBounds, OfNothingDrawnIsThePlaceOfTheObject)
{
    const Ref<SceneObject> object = SceneObject::Create("Empty");
    object->SetLocalPosition({1, 2, 3});
    const Ref<MeshRenderer> renderer = object->AddComponent<MeshRenderer>();
    const Bounds bounds = renderer->WorldBounds();
    EXPECT_EQ(bounds.min, (Vec3{1, 2, 3}));
    EXPECT_EQ(bounds.max, (Vec3{1, 2, 3}));
}

} // namespace
} // namespace engine
