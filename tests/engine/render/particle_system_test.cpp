#include "engine/render/particle_system.h"

#include "engine/scene/world.h"
#include "support/frames.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

constexpr float kCarSpeed = 30;

/// A system that drops still particles from an object driven along x at a car's pace, after a second of it.
std::vector<float> LagsBehindTheObject(float inheritVelocity)
{
    const Ref<SceneObject> car = SceneObject::Create("Car");
    const Ref<ParticleSystem> smoke = car->AddComponent<ParticleSystem>();
    smoke->rate = 20;
    smoke->speed = {0, 0};
    smoke->lifetime = {5, 5};
    smoke->inheritVelocity = inheritVelocity;
    for (int frame = 0; frame < 60; ++frame) {
        car->SetPosition(car->Position() + Vec3{kCarSpeed * kFrameSeconds, 0, 0});
        RunFrames(1);
    }
    std::vector<float> lags;
    for (const Particle& particle : smoke->Particles())
        lags.push_back(car->Position().x - particle.position.x);
    return lags;
}

TEST(ParticleSystem, ThrowsItsParticlesWithTheShareOfItsObjectsMotionThatItIsGiven)
{
    // Left where they came out, the oldest lie most of a second's drive behind.
    const std::vector<float> standing = LagsBehindTheObject(0);
    ASSERT_GT(standing.size(), 10u);
    EXPECT_GT(standing.front(), 0.8f * kCarSpeed);
    // Going along, they keep with it.
    for (const float lag : LagsBehindTheObject(1))
        EXPECT_NEAR(lag, 0, 0.6f);
    // At half, they fall behind at half the pace.
    const std::vector<float> half = LagsBehindTheObject(0.5f);
    ASSERT_FALSE(half.empty());
    EXPECT_NEAR(half.front(), standing.front() / 2, 1);
}

} // namespace
} // namespace engine
