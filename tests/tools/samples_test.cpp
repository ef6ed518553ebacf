/*
 * Exercises the sample components on small hand-built objects, then loads two whole sample scenes
 * and watches them run. The component tests fill in public fields, advance time with RunFrames or
 * RunSeconds and read positions and state back; the ray test calls FireFront directly, so no frame
 * has to pass. The scene tests switch the bundle controller to packed bundles before the load, run
 * a frame, and look objects up by name in the world, so renaming an object in a scene breaks them.
 */
#include "tools/samples/effect_test.h"
#include "tools/samples/engine_sample_director.h"
#include "tools/samples/motion_samples.h"
#include "tools/samples/physics_samples.h"
#include "tools/samples/sample_stage_director.h"
#include "tools/samples/service_samples.h"

#include "core/object_pool.h"
#include "data/assets/asset_bundle_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/image_effect.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/scenes.h"
#include "engine/scene/world.h"
#include "engine/ui/label.h"
#include "support/frames.h"
#include "support/log_capture.h"
#include "tools/overlays/show_fps.h"
#include "tools/overlays/speed_show.h"

#include <gtest/gtest.h>

namespace {

// With no box set, the chosen point is the origin. The travel time is distance over speed: from x
// 3 at speed 2 it is 3 / 2 = 1.5 seconds.
TEST(TestRandomMove, AnEmptyBoxKeepsChoosingItsMiddle)
{
    const Ref<SceneObject> object = SceneObject::Create("Wanderer");
    object->SetPosition({3, 0, 0});
    const Ref<TestRandomMove> move = object->AddComponent<TestRandomMove>();
    move->speed = 2;
    RunFrames();
    EXPECT_EQ(move->nextPoint, (Vec3{0, 0, 0}));
    EXPECT_FLOAT_EQ(move->nextTime, 1.5f);
    // A tenth of a second beyond the travel time, so the object has had time to arrive. The
    // tolerance allows for it not landing exactly on the origin.
    RunSeconds(1.6);
    EXPECT_NEAR(glm::length(object->Position()), 0, 0.1f);
    EXPECT_EQ(move->nextPoint, (Vec3{0, 0, 0}));
}

TEST(TestRayCast, FiringFrontPaintsTheTexelThatItHitsOnAMeshAndOnlyDrawsTheRayPastOtherShapes)
{
    const LogCapture log;
    const auto mesh = Make<engine::Mesh>();
    // The corner values double as uv, so on this unit square at z 0 the x and y of a hit are also
    // its texture coordinates.
    for (const Vec2& corner : {Vec2{0, 0}, Vec2{1, 0}, Vec2{1, 1}, Vec2{0, 1}})
        mesh->AddVertex({.position = {corner.x, corner.y, 0}, .uv = corner});
    mesh->AddTriangle(0, 1, 2);
    mesh->AddTriangle(0, 2, 3);
    // White all over, so one painted texel stands out. The aim falls at 0.625 * 4 = 2.5 and 0.375
    // * 4 = 1.5, the middle of texel (2, 1), where rounding cannot tip it into a neighbour.
    const auto texture = Make<engine::Texture>(engine::Image{4, 4, engine::Pixel{255, 255, 255, 255}});
    const Ref<SceneObject> sheet = SceneObject::Create("Sheet");
    sheet->layer = engine::Layer{"UI"};
    const Ref<engine::MeshRenderer> renderer = sheet->AddComponent<engine::MeshRenderer>();
    renderer->SetMesh(mesh);
    renderer->texture = texture;
    sheet->AddComponent<engine::MeshCollider>();

    const Ref<SceneObject> gun = SceneObject::Create("Gun");
    // The gun is not rotated and fires along +z, so from z -5 it meets the sheet at z 0, the end
    // expected in ray->to.
    gun->SetPosition({0.625f, 0.375f, -5});
    const Ref<TestRayCast> ray = gun->AddComponent<TestRayCast>();
    ray->FireFront();
    EXPECT_TRUE(log.Has("UV Texture coord : (0.625, 0.375)"));
    EXPECT_EQ(ray->to, (Vec3{0.625f, 0.375f, 0}));
    // All sixteen texels are compared, so paint that lands on a wrong texel or spreads to a
    // neighbour fails as well.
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
    // The ray ends on the near face of the box, half a unit before its centre at z 0, not at the
    // centre.
    EXPECT_EQ(ray->to, (Vec3{5, 0, -0.5f}));
    gun->SetPosition({-5, 0, -5});
    ray->FireFront();
    EXPECT_EQ(ray->to, (Vec3{-5, 0, -5 + TestRayCast::kReach}));
}

// Here speed is the duration of a turn, not a rate: a speed of 2 gives a nextTime of 2 whatever
// the angle drawn, unlike TestRandomMove, where it divides the distance.
TEST(TestRandomRot, SpendsItsSpeedInSecondsOnEveryTurn)
{
    const Ref<TestRandomRot> turn = SceneObject::Create("Turner")->AddComponent<TestRandomRot>();
    turn->speed = 2;
    turn->rotMin = {0, 0, 0};
    turn->rotMax = {0, 180, 0};
    RunFrames();
    EXPECT_FLOAT_EQ(turn->nextTime, 2);
    // Copied before time runs on, because nextRot may hold another target by the time the first
    // turn is over.
    const Quat target = turn->nextRot;
    RunSeconds(2);
    // The dot product of two unit quaternions is 1 when they are equal, so one number compares the
    // whole rotation.
    EXPECT_NEAR(glm::dot(turn->GetObject().Rotation(), target), 1, 1e-3f);
}

// The component starts the systems found below the parent of its particle, at any depth: smoke
// sits one level deeper than spark, under an object that has no system. The parent's own system is
// left out.
TEST(EffectTEst, PlaysWhatIsBesideItsParticleOnceAndLeavesTheParentsOwn)
{
    const Ref<SceneObject> parent = SceneObject::Create("Effects");
    const Ref<engine::ParticleSystem> own = parent->AddComponent<engine::ParticleSystem>();
    const Ref<SceneObject> particle = SceneObject::Create("Spark", parent);
    const Ref<engine::ParticleSystem> spark = particle->AddComponent<engine::ParticleSystem>();
    const Ref<engine::ParticleSystem> smoke =
        SceneObject::Create("Smoke", SceneObject::Create("Deeper", parent))->AddComponent<engine::ParticleSystem>();
    // All three are stopped first, so a system found playing later was started by the component
    // and not by its own creation.
    for (const auto& system : {own, spark, smoke})
        system->Stop();
    const Ref<EffectTEst> test = SceneObject::Create("Switch")->AddComponent<EffectTEst>();
    test->particle = particle;
    test->state = EFFECT_STATE_TEST::START;
    RunFrames();
    // START is a request that one frame uses up; the fall back to NONE is what keeps the effects
    // from being started again on the next frame.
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
    // Starting places are read after the first frame and before the long run, as the later checks
    // measure movement against them.
    const Vec3 topStart = top->Position();
    const Vec3 bonnetStart = bonnet->Position();
    const Ref<EngineSampleDirector> director = engine::World::FindComponent<EngineSampleDirector>();
    ASSERT_TRUE(director);
    EXPECT_FALSE(director->grey->IsEnabled());

    RunSeconds(1.5);
    EXPECT_EQ(bonnet->Position(), bonnetStart) << "asleep until the blast";
    // Brings the run to five seconds in all, enough for the blast, the fall of the stack and the
    // settling of the body.
    RunSeconds(3.5);
    EXPECT_LT(top->Position().y, topStart.y - 2) << "the stack toppled";
    EXPECT_GT(glm::distance(bonnet->Position(), bonnetStart), 1) << "the blast threw the bonnet";
    const Ref<engine::RigidBody> chest = engine::World::Find("Chest")->GetComponent<engine::RigidBody>();
    EXPECT_LT(chest->GetObject().Position().y, 1) << "the limp body lies on the floor";
    EXPECT_LT(glm::length(chest->Velocity()), 0.5f) << "and has come to rest";
    // Two steps a second, each raised once.
    EXPECT_GE(director->steps, 9);
    // Five seconds at two steps a second make about 10; one either way covers where the first step
    // falls. A step raised twice would give about 20.
    EXPECT_LE(director->steps, 11);
    EXPECT_TRUE(director->grey->IsEnabled());
}

/// The developers' sample stage, on the virtual clock: each sample does its work in the scene that holds them all.
TEST(SampleStage, EverySampleWorksOnTheStageAndTheDirectorsButtonsAct)
{
    AssetBundleController::Instance()->UsePackedBundles();
    ASSERT_TRUE(engine::Scenes::Load("SampleStage", engine::LoadMode::Additive));
    RunFrames();
    const Ref<SampleStageDirector> director = engine::World::FindComponent<SampleStageDirector>();
    ASSERT_TRUE(director);

    // The points lie on the curve from (-6, .4, -1) to (6, .4, -1) bent towards (0, .4, 3); with nine of them the
    // fourth sits at t = 4/7, and the seventh on the last.
    const Ref<SceneObject> curve = engine::World::Find("Curve");
    // Child i sits at t = i / 7. At t = 4/7 the weights of start, bend and end are 9/49, 24/49 and
    // 16/49, so x = (-6 * 9 + 6 * 16) / 49 = 42/49 and z = (-9 + 3 * 24 - 16) / 49 = 47/49.
    EXPECT_NEAR(curve->Child(4).Position().x, 42.0f / 49, 1e-4f);
    EXPECT_NEAR(curve->Child(4).Position().z, 47.0f / 49, 1e-4f);
    EXPECT_NEAR(curve->Child(7).Position().x, 6, 1e-4f);
    director->BendCurve();
    EXPECT_EQ(engine::World::Find("Bend")->Position(), (Vec3{-3, 0.4f, 0}));
    // With the bend now at z 0 just the two ends count, so z = (-9 - 16) / 49, about -0.51.
    EXPECT_LT(curve->Child(4).Position().z, 0) << "laid out again towards the moved bend";

    const Ref<SceneObject> wheel = engine::World::Find("Wheel");
    const Quat wheelStart = wheel->LocalRotation();
    const Vec3 ballStart = engine::World::Find("Ball")->Position();
    // The highest point is kept frame by frame, since the ball may have come down again by the end
    // of the loop.
    float ballHighest = ballStart.y;
    for (int frame = 0; frame < 240; ++frame) {
        RunFrames();
        ballHighest = std::max(ballHighest, engine::World::Find("Ball")->Position().y);
    }
    EXPECT_GT(std::abs(glm::dot(wheel->LocalRotation(), wheelStart) - 1), 1e-3f) << "the wheels turn";
    EXPECT_GT(director->wanderer->speed, 0.1f) << "the wanderer has left its start";
    EXPECT_GT(ballHighest, ballStart.y + 2) << "the crate landing on the pad threw the ball";
    EXPECT_GT(engine::World::Find("LiftCrate1")->Position().y, 1) << "the lift holds its crates up";
    // Pooled sparks that are back in the pool still exist as inactive objects, so the active ones
    // are added up instead of taking the size of the list.
    int sparksOut = 0;
    for (const Ref<zqObjectPoolElement>& spark : engine::World::FindComponents<zqObjectPoolElement>())
        sparksOut += spark->GetObject().IsActive();
    EXPECT_GT(sparksOut, 50);
    EXPECT_NE(engine::World::Find("FrameRate")->GetComponentInChildren<engine::Label>()->Text().find("FPS"),
              std::string::npos);

    // The buttons' actions.
    const auto sparks = engine::World::Find("Sparks")->GetComponent<engine::ParticleSystem>();
    const auto smoke = engine::World::Find("Smoke")->GetComponent<engine::ParticleSystem>();
    EXPECT_FALSE(sparks->IsPlaying());
    director->StartSparks();
    RunFrames();
    EXPECT_TRUE(sparks->IsPlaying());
    EXPECT_TRUE(smoke->IsPlaying());

    // Drawn twice on purpose: a second drawing that left the first one standing would raise the
    // count of line renderers in the world above 3.
    director->DrawRoute();
    director->DrawRoute();
    RunFrames();
    EXPECT_EQ(engine::World::FindComponents<engine::LineRenderer>().size(), 3u)
        << "the second drawing replaces the first";

    director->PlaceCrate();
    director->PlaceCrate();
    RunFrames();
    EXPECT_EQ(director->crates, 2);
    // pos.z moves on by one with each placement, so after two it stands at 2.
    EXPECT_EQ(director->cratePlacer->GetComponent<TestSceneObjectCreator>()->pos.z, 2) << "each a step further";

    director->FireRay();
    EXPECT_EQ(director->rays, 1);
    EXPECT_NE(director->ray->from, director->ray->to);
}

} // namespace
