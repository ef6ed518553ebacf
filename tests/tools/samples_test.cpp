#include "tools/samples/effect_test.h"
#include "tools/samples/engine_sample_director.h"
#include "tools/samples/motion_samples.h"

#include "data/assets/asset_bundle_controller.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/image_effect.h"
#include "engine/render/particle_system.h"
#include "engine/scene/scenes.h"
#include "engine/scene/world.h"
#include "support/frames.h"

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
