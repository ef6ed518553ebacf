/*
 * Times the engine's ray casts and physics steps as ratios, against bare Bullet or against a
 * smaller scene. The ray benches fill the world with Scatter, draw rays over the same ground with
 * Rays and time them with OurRays. The step bench builds Pile's floor and boxes twice, in the
 * engine's world and in a Bullet world of its own, and moves both floors by the same formula. A
 * change to the bodies on one side must be made on the other too, or the ratio compares different
 * work.
 */
#include "bench/bench.h"

#include "engine/base/random.h"
#include "engine/physics/bullet_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/world.h"

#include <benchmark/benchmark.h>

#include <cmath>

using namespace engine;

namespace {

constexpr int kLayers = 10;
constexpr int kRays = 64;
constexpr float kReach = 50;
constexpr float kStep = Time::kDefaultFixedDelta;
/// A body's default angular drag of 0.05 a second, as Bullet takes it over a step: 1 - (1 + 0.05 dt)^(-1/dt).
const float kAngularDamping = 1 - std::pow(1 + 0.05f * kStep, -1 / kStep);

/// Boxes and capsules, turned every way, one to 100 cubic units, 20 units deep on as many layers.
void Scatter(int count, RandomStream& random)
{
    // Each collider gets 100 cubic units, so the crowding is the same at any count: 1,000 fill a
    // square about 70.7 wide, 10,000 one about 223.6 wide.
    const float side = std::sqrt(count * 100.0f / 20);
    const auto across = [&](RandomStream& stream) { return stream.Range(-side / 2, side / 2); };
    const auto up = [](RandomStream& stream) { return stream.Range(0.0f, 20.0f); };
    const auto size = [](RandomStream& stream) { return stream.Range(0.3f, 2.0f); };
    const auto turn = [](RandomStream& stream) { return stream.Range(-1.0f, 1.0f); };
    for (int i = 0; i < count; ++i) {
        const Ref<SceneObject> object = SceneObject::Create("c");
        object->SetPosition({across(random), up(random), across(random)});
        object->SetRotation(glm::normalize(Quat{turn(random), turn(random), turn(random), turn(random)}));
        // Shapes alternate and the number of layers is even, so even layers hold only boxes and
        // odd ones only capsules.
        object->layer = Layer{"Layer" + std::to_string(i % kLayers)};
        if (i % 2 == 0) {
            object->AddComponent<BoxCollider>()->size = {size(random), size(random), size(random)};
        } else {
            const Ref<CapsuleCollider> capsule = object->AddComponent<CapsuleCollider>();
            capsule->radius = size(random) / 2;
            capsule->height = capsule->radius * 2 + size(random);
        }
    }
    // No step runs between placing the colliders and casting the rays, so the new transforms are
    // handed to the physics here.
    Physics::SyncTransforms();
}

// The count is that of the colliders, not of the rays, which number kRays whatever it is. It gives
// the same square as in Scatter, so that the rays start among the colliders.
std::vector<Ray> Rays(int count, RandomStream& random)
{
    const float side = std::sqrt(count * 100.0f / 20);
    const auto across = [&](RandomStream& stream) { return stream.Range(-side / 2, side / 2); };
    const auto up = [](RandomStream& stream) { return stream.Range(0.0f, 20.0f); };
    const auto turn = [](RandomStream& stream) { return stream.Range(-1.0f, 1.0f); };
    std::vector<Ray> rays;
    for (int i = 0; i < kRays; ++i) {
        // Flattened, so that a ray spends more of its reach within the 20 units of depth.
        const Vec3 direction{turn(random), turn(random) / 4, turn(random)};
        rays.push_back({{across(random), up(random), across(random)}, Normalized(direction)});
    }
    return rays;
}

double OurRays(const std::vector<Ray>& rays)
{
    return bench::Seconds([&] {
        for (const Ray& ray : rays) {
            std::optional<RaycastHit> hit = Physics::Raycast(ray, kReach);
            benchmark::DoNotOptimize(hit);
        }
    });
}

} // namespace

/// The nearest hit of a ray among 1,000 colliders, over the same question put straight to the world's own ray test.
BENCH("raycast")
{
    RandomStream random{7};
    Scatter(1000, random);
    const std::vector<Ray> rays = Rays(1000, random);
    btCollisionWorld& world = detail::BulletWorld::Get().Dynamics();
    return OurRays(rays) / bench::Seconds([&] {
               for (const Ray& ray : rays) {
                   const btVector3 from = detail::ToBullet(ray.origin);
                   const btVector3 to = detail::ToBullet(ray.At(kReach));
                   btCollisionWorld::ClosestRayResultCallback result{from, to};
                   world.rayTest(from, to, result);
                   benchmark::DoNotOptimize(result.m_closestHitFraction);
               }
           });
}

/// The same among 10,000 colliders, as thick on the ground, over 1,000.
BENCH("raycast-10000")
{
    RandomStream random{7};
    Scatter(1000, random);
    const double few = OurRays(Rays(1000, random));
    // Without the reset the second scene would hold 11,000 colliders, the first 1,000 crowded in
    // its middle.
    World::Reset();
    Scatter(10'000, random);
    return OurRays(Rays(10'000, random)) / few;
}

namespace {

/// 200 boxes in two layers on a floor that shakes, so that none of them rests.
struct Pile {
    static constexpr int kSide = 10;

    // The floor is 1 thick, so its top starts at 0 and swings 0.05 either way, once in about 21
    // steps.
    static Vec3 FloorAt(int step) { return {0, -0.5f + 0.05f * std::sin(step * 0.3f), 0}; }
    // Places 1.1 apart leave gaps of 0.1 between unit boxes. Box 137 is in layer 1, row 3, column
    // 7, so it starts at (2.7, 1.65, -1.7).
    static Vec3 BoxAt(int i)
    {
        const int layer = i / (kSide * kSide);
        const int row = i / kSide % kSide;
        return {float(i % kSide) * 1.1f - 5, 0.55f + float(layer) * 1.1f, float(row) * 1.1f - 5};
    }
};

} // namespace

/// A frame of one fixed step with 200 dynamic bodies in contact, over the bare step of a world of the same bodies.
BENCH("physics-step")
{
    const Ref<SceneObject> floor = SceneObject::Create("floor");
    floor->SetPosition(Pile::FloorAt(0));
    floor->AddComponent<BoxCollider>()->size = {30, 1, 30};
    const Ref<RigidBody> floorBody = floor->AddComponent<RigidBody>();
    floorBody->isKinematic = true;
    for (int i = 0; i < 200; ++i) {
        const Ref<SceneObject> box = SceneObject::Create("box");
        box->SetPosition(Pile::BoxAt(i));
        box->AddComponent<BoxCollider>();
        box->AddComponent<RigidBody>();
    }
    int ourSteps = 0;
    const auto ours = [&] {
        // Counted up before use, as the floor already stands where step 0 puts it.
        floorBody->MovePosition(Pile::FloorAt(++ourSteps));
        World::Step(kStep);
    };
    // Lets the boxes fall into contact before anything is timed; the bare world gets the same 50
    // steps.
    for (int i = 0; i < 50; ++i)
        ours();

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld bare{&dispatcher, &broadphase, &solver, &configuration};
    bare.setGravity({0, -9.81f, 0});
    // Bullet takes half extents, so this is the same 30 by 1 by 30 floor.
    btBoxShape floorShape{{15, 0.5f, 15}};
    btBoxShape boxShape{{0.5f, 0.5f, 0.5f}};
    btRigidBody bareFloor{0, nullptr, &floorShape};
    bareFloor.setCollisionFlags(bareFloor.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    // A kinematic body that fell asleep would no longer pass its motion on to the boxes.
    bareFloor.setActivationState(DISABLE_DEACTIVATION);
    bareFloor.setWorldTransform(btTransform{btQuaternion::getIdentity(), detail::ToBullet(Pile::FloorAt(0))});
    bare.addRigidBody(&bareFloor);
    std::vector<std::unique_ptr<btRigidBody>> boxes;
    btVector3 inertia;
    boxShape.calculateLocalInertia(1, inertia);
    for (int i = 0; i < 200; ++i) {
        boxes.push_back(std::make_unique<btRigidBody>(1, nullptr, &boxShape, inertia));
        boxes.back()->setWorldTransform(btTransform{btQuaternion::getIdentity(), detail::ToBullet(Pile::BoxAt(i))});
        // As a body of ours rests and slows its turning, so that both worlds do the same work.
        boxes.back()->setSleepingThresholds(0.1f, 0.1f);
        boxes.back()->setDamping(0, kAngularDamping);
        bare.addRigidBody(boxes.back().get());
    }
    int bareSteps = 0;
    const auto bareStep = [&] {
        bareFloor.setWorldTransform(
            btTransform{btQuaternion::getIdentity(), detail::ToBullet(Pile::FloorAt(++bareSteps))});
        // With 0 substeps Bullet takes a single step of exactly the time given, without saving up
        // time or interpolating, to match the one fixed step of a frame.
        bare.stepSimulation(kStep, 0, kStep);
    };
    for (int i = 0; i < 50; ++i)
        bareStep();

    const double ratio = bench::Ratio(ours, bareStep);
    // Declared after the world, the bodies are destroyed before it, so it has to let go of them
    // first.
    for (const auto& box : boxes)
        bare.removeRigidBody(box.get());
    bare.removeRigidBody(&bareFloor);
    return ratio;
}
