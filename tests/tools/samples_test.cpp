#include "tools/samples/effect_test.h"
#include "tools/samples/engine_sample_director.h"
#include "tools/samples/motion_samples.h"
#include "tools/samples/physics_samples.h"

#include "data/assets/asset_bundle_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/image_effect.h"
#include "engine/render/mesh.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/scenes.h"
#include "engine/scene/world.h"
#include "support/frames.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

namespace {

TEST(TestRandomMove, AnEmptyBoxKeepsChoosingItsMiddle)
{
    const Ref<SceneObject> object = SceneObject::Create("Wanderer");
    object->SetPosition({3, 0, 0});
    const Ref<TestRandomMove> move = object->AddComponent<TestRandomMove>();
    move->speed = 2;
    RunFrames();
    EXPECT_EQ(move->nextPoint, (Vec3{0, 0, 0}));
    EXPECT_FLOAT_EQ(move->nextTime, 1.5f);
    RunSeconds(1.6);
    EXPECT_NEAR(glm::length(object->Position()), 0, 0.1f);
    EXPECT_EQ(move->nextPoint, (Vec3{0, 0, 0}));
}

TEST(TestRayCast, FiringFrontPaintsTheTexelThatItHitsOnAMeshAndOnlyDrawsTheRayPastOtherShapes)
{
    const LogCapture log;
    const auto mesh = Make<engine::Mesh>();
    for (const Vec2& corner : {Vec2{0, 0}, Vec2{1, 0}, Vec2{1, 1}, Vec2{0, 1}})
        mesh->AddVertex({.position = {corner.x, corner.y, 0}, .uv = corner});
    mesh->AddTriangle(0, 1, 2);
    mesh->AddTriangle(0, 2, 3);
    const auto texture = Make<engine::Texture>(engine::Image{4, 4, engine::Pixel{255, 255, 255, 255}});
    const Ref<SceneObject> sheet = SceneObject::Create("Sheet");
    sheet->layer = engine::Layer{"UI"};
    const Ref<engine::MeshRenderer> renderer = sheet->AddComponent<engine::MeshRenderer>();
    renderer->SetMesh(mesh);
    renderer->texture = texture;
    sheet->AddComponent<engine::MeshCollider>();

    const Ref<SceneObject> gun = SceneObject::Create("Gun");
    gun->SetPosition({0.625f, 0.375f, -5});
    const Ref<TestRayCast> ray = gun->AddComponent<TestRayCast>();
    ray->FireFront();
    EXPECT_TRUE(log.Has("UV Texture coord : (0.625, 0.375)"));
    EXPECT_EQ(ray->to, (Vec3{0.625f, 0.375f, 0}));
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(texture->Pixels().At(x, y).r, x == 2 && y == 1 ? 0 : 255) << x << ", " << y;
    }

    // A box is hit but not painted, and past the sheet's side the ray runs its whole length.
    const Ref<SceneObject> box = SceneObject::Create("Box");
    box->layer = engine::Layer{"UI"};
    box->SetPosition({5, 0, 0});
    box->AddComponent<engine::BoxCollider>();
    gun->SetPosition({5, 0, -5});
    ray->FireFront();
    EXPECT_EQ(ray->to, (Vec3{5, 0, -0.5f}));
    gun->SetPosition({-5, 0, -5});
    ray->FireFront();
    EXPECT_EQ(ray->to, (Vec3{-5, 0, -5 + TestRayCast::kReach}));
}

TEST(TestRandomRot, SpendsItsSpeedInSecondsOnEveryTurn)
{
    const Ref<TestRandomRot> turn = SceneObject::Create("Turner")->AddComponent<TestRandomRot>();
    turn->speed = 2;
    turn->rotMin = {0, 0, 0};
    turn->rotMax = {0, 180, 0};
    RunFrames();
    EXPECT_FLOAT_EQ(turn->nextTime, 2);
    const Quat target = turn->nextRot;
    RunSeconds(2);
    EXPECT_NEAR(glm::dot(turn->GetObject().Rotation(), target), 1, 1e-3f);
}

TEST(EffectTEst, PlaysWhatIsBesideItsParticleOnceAndLeavesTheParentsOwn)
{
    const Ref<SceneObject> parent = SceneObject::Create("Effects");
    const Ref<engine::ParticleSystem> own = parent->AddComponent<engine::ParticleSystem>();
    const Ref<SceneObject> particle = SceneObject::Create("Spark", parent);
    const Ref<engine::ParticleSystem> spark = particle->AddComponent<engine::ParticleSystem>();
    const Ref<engine::ParticleSystem> smoke =
        SceneObject::Create("Smoke", SceneObject::Create("Deeper", parent))->AddComponent<engine::ParticleSystem>();
    for (const auto& system : {own, spark, smoke})
        system->Stop();
    const Ref<EffectTEst> test = SceneObject::Create("Switch")->AddComponent<EffectTEst>();
    test->particle = particle;
    test->state = EFFECT_STATE_TEST::START;
    RunFrames();
    EXPECT_EQ(test->state, EFFECT_STATE_TEST::NONE);
    EXPECT_TRUE(spark->IsPlaying());
    EXPECT_TRUE(smoke->IsPlaying());
    EXPECT_FALSE(own->IsPlaying());
}

/// The engine's sample scene, on the virtual clock.
TEST(EngineSamples, BoxesFallABodySettlesAPartFliesAWalkerStepsAndThePictureGreys)
{
    AssetBundleController::Instance()->UsePackedBundles();
    ASSERT_TRUE(engine::Scenes::Load("EngineSamples", engine::LoadMode::Additive));
    RunFrames();
    const Ref<SceneObject> top = engine::World::Find("Box5");
    const Ref<SceneObject> bonnet = engine::World::Find("LooseBonnet");
    const Vec3 topStart = top->Position();
    const Vec3 bonnetStart = bonnet->Position();
    const Ref<EngineSampleDirector> director = engine::World::FindComponent<EngineSampleDirector>();
    ASSERT_TRUE(director);
    EXPECT_FALSE(director->grey->IsEnabled());

    RunSeconds(1.5);
    EXPECT_EQ(bonnet->Position(), bonnetStart) << "asleep until the blast";
    RunSeconds(3.5);
    EXPECT_LT(top->Position().y, topStart.y - 2) << "the stack toppled";
    EXPECT_GT(glm::distance(bonnet->Position(), bonnetStart), 1) << "the blast threw the bonnet";
    const Ref<engine::RigidBody> chest = engine::World::Find("Chest")->GetComponent<engine::RigidBody>();
    EXPECT_LT(chest->GetObject().Position().y, 1) << "the limp body lies on the floor";
    EXPECT_LT(glm::length(chest->Velocity()), 0.5f) << "and has come to rest";
    // Two steps a second, each raised once.
    EXPECT_GE(director->steps, 9);
    EXPECT_LE(director->steps, 11);
    EXPECT_TRUE(director->grey->IsEnabled());
}

} // namespace
