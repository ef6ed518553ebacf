#include "engine/render/primitives.h"

#include "engine/scene/world.h"

#include <gtest/gtest.h>

#include <functional>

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

// The row's placement is kept from one call to the next: a move of the row itself, a new spacing, or a move of the
// parent alone must each show in the next bounds.
TEST(MeshRendererBounds, FollowTheRowAndItsParentAsTheyChange)
{
    const Ref<SceneObject> parent = SceneObject::Create("Car");
    const Ref<SceneObject> wheel = SceneObject::Create("Wheel", parent);
    wheel->SetLocalPosition({2, 0, 0});
    const Ref<Block> block = wheel->AddComponent<Block>();
    block->copies = 3;
    block->spacing = {1, 0, 0};
    block->mirror = true;
    EXPECT_EQ(block->WorldBounds().max, (Vec3{4.5f, 0.5f, 0.5f}));

    const struct {
        const char* change;
        std::function<void()> make;
        Vec3 min;
        Vec3 max;
    } cases[] = {
        {"the row moved", [&] { wheel->SetLocalPosition({3, 0, 0}); }, {-5.5f, -0.5f, -0.5f}, {5.5f, 0.5f, 0.5f}},
        {"wider spacing", [&] { block->spacing = {2, 0, 0}; }, {-7.5f, -0.5f, -0.5f}, {7.5f, 0.5f, 0.5f}},
        {"the parent moved", [&] { parent->SetLocalPosition({0, 10, 0}); }, {-7.5f, 9.5f, -0.5f}, {7.5f, 10.5f, 0.5f}},
        {"the row grew", [&] { wheel->SetLocalScale({1, 3, 1}); }, {-7.5f, 8.5f, -0.5f}, {7.5f, 11.5f, 0.5f}},
        {"one copy fewer", [&] { block->copies = 2; }, {-5.5f, 8.5f, -0.5f}, {5.5f, 11.5f, 0.5f}},
    };
    for (const auto& each : cases) {
        each.make();
        const Bounds bounds = block->WorldBounds();
        EXPECT_EQ(bounds.min, each.min) << each.change;
        EXPECT_EQ(bounds.max, each.max) << each.change;
    }

    // A single mesh that becomes a row whose step is none: both copies lie where the one did.
    const Ref<Block> single = SceneObject::Create("Spare", parent)->AddComponent<Block>();
    single->GetObject().SetLocalPosition({2, 0, 0});
    EXPECT_EQ(single->WorldBounds().min, (Vec3{1.5f, 9.5f, -0.5f}));
    single->copies = 2;
    EXPECT_EQ(single->WorldBounds().min, (Vec3{1.5f, 9.5f, -0.5f}));
    EXPECT_EQ(single->WorldBounds().max, (Vec3{2.5f, 10.5f, 0.5f}));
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
