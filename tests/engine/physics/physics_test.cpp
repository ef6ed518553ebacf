#include "engine/physics/physics.h"

#include "engine/base/random.h"
#include "engine/physics/character_joint.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/mesh.h"

#include "support/frames.h"

#include <gmock/gmock.h>

#include <cstring>

namespace engine {
namespace {

using testing::ElementsAre;
using testing::FloatNear;

constexpr float kStep = Time::kDefaultFixedDelta;

template <class Shape>
Ref<Shape> Place(std::string name, Vec3 position, Layer layer = {})
{
    const Ref<SceneObject> object = SceneObject::Create(std::move(name));
    object->SetPosition(position);
    object->layer = layer;
    return object->AddComponent<Shape>();
}

Ref<BoxCollider> Box(std::string name, Vec3 position, Vec3 size = {1, 1, 1}, Layer layer = {})
{
    const Ref<BoxCollider> box = Place<BoxCollider>(std::move(name), position, layer);
    box->size = size;
    return box;
}

Ref<RigidBody> DynamicBox(std::string name, Vec3 position, float mass = 1)
{
    const Ref<BoxCollider> box = Box(std::move(name), position);
    const Ref<RigidBody> body = box->GetObject().AddComponent<RigidBody>();
    body->mass = mass;
    return body;
}

/// Runs the fixed steps themselves, one a frame.
void Steps(int count)
{
    for (int i = 0; i < count; ++i)
        World::Step(kStep);
}

std::vector<std::string> Names(const std::vector<Ref<Collider>>& colliders)
{
    std::vector<std::string> names;
    for (const Ref<Collider>& collider : colliders)
        names.push_back(collider->GetObject().name);
    return names;
}

// ---------------------------------------------------------------------------------------------------------------------

struct Queries : testing::Test {
    Queries()
    {
        Box("box", {0, 0, 5});
        Place<SphereCollider>("ball", {0, 0, 10});
        const Ref<CapsuleCollider> capsule = Place<CapsuleCollider>("capsule", {0, 0, 15}, "Hitable");
        capsule->GetObject().SetRotation(glm::angleAxis(glm::radians(90.0f), kRight)); // lies along z
        Box("trigger", {0, 0, 20})->isTrigger = true;
    }
};

TEST_F(Queries, RaysFindTheNearestShapeOnTheirLayersWithItsSurface)
{
    struct Case {
        Vec3 origin;
        Vec3 direction;
        float reach;
        LayerMask layers;
        const char* hit; ///< Null for none.
        float distance;
        Vec3 normal;
    };
    const LayerMask hitable = LayerMask::Of("Hitable");
    const Case cases[] = {
        {{0, 0, 0}, kForward, 100, LayerMask::All(), "box", 4.5f, {0, 0, -1}},
        {{0, 0, 0}, kForward, 4, LayerMask::All(), nullptr},
        {{0, 0, 5}, kForward, 100, LayerMask::All(), "ball", 4.5f, {0, 0, -1}}, // starts inside the box
        {{0, 3, 10}, -kUp, 100, LayerMask::All(), "ball", 2.5f, {0, 1, 0}},
        {{0, 0, 0}, kForward, 100, hitable, "capsule", 14, {0, 0, -1}}, // the capsule's tip
        {{0, 5, 15}, -kUp, 100, hitable, "capsule", 4.5f, {0, 1, 0}},   // its side
        {{0, 5, 20}, -kUp, 100, LayerMask::All(), "trigger", 4.5f, {0, 1, 0}},
        {{3, 0, 0}, kForward, 100, LayerMask::All(), nullptr},
        {{0, 0, 30}, -kForward, 100, LayerMask::All().Without("Hitable"), "trigger", 9.5f, {0, 0, 1}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(testing::Message() << "from " << each.origin.z << " reach " << each.reach);
        const std::optional<RaycastHit> hit = Physics::Raycast({each.origin, each.direction}, each.reach, each.layers);
        ASSERT_EQ(hit.has_value(), each.hit != nullptr);
        if (!hit)
            continue;
        EXPECT_EQ(hit->collider->GetObject().name, each.hit);
        EXPECT_THAT(hit->distance, FloatNear(each.distance, 1e-4f));
        EXPECT_THAT(glm::distance(hit->point, each.origin + each.direction * each.distance), FloatNear(0, 1e-4f));
        EXPECT_THAT(glm::distance(hit->normal, each.normal), FloatNear(0, 1e-4f));
    }
}

TEST(Rays, FindTheNearestHitPastAFartherOneWhoseBoundsComeFirst)
{
    // A long thin box across the ray, turned so that its bounds begin at x = 4 though the ray meets it at x = 14.
    const Ref<BoxCollider> slant = Box("slant", {15, 0, 1}, {0.2f, 0.2f, 30});
    slant->GetObject().SetRotation(glm::angleAxis(glm::radians(45.0f), kUp));
    const Ray ray{{0, 0, 0}, kRight};
    EXPECT_EQ(Physics::Raycast(ray, 100)->collider, slant);

    const Ref<BoxCollider> near = Box("near", {11, 0, 0});
    const std::optional<RaycastHit> hit = Physics::Raycast(ray, 100);
    EXPECT_EQ(hit->collider, near);
    EXPECT_THAT(hit->distance, FloatNear(10.5f, 1e-4f));
}

TEST(Rays, InACrowdTheNearestIsTheFirstOfAllTheHits)
{
    // The nearest hit's walk passes by whatever lies beyond the best so far; the walk for every hit passes by nothing.
    RandomStream random{11};
    for (int i = 0; i < 400; ++i) {
        const Vec3 at{random.Range(-20.0f, 20.0f), random.Range(-20.0f, 20.0f), random.Range(-20.0f, 20.0f)};
        const Ref<BoxCollider> box = Box("box", at, Vec3{random.Range(0.2f, 3.0f)});
        box->GetObject().SetRotation(glm::angleAxis(random.Range(0.0f, 3.0f), kUp));
        box->GetObject().layer = i % 2 ? Layer{"Hitable"} : Layer{};
    }
    int hits = 0;
    for (int i = 0; i < 300; ++i) {
        const Ray ray{{random.Range(-20.0f, 20.0f), random.Range(-20.0f, 20.0f), random.Range(-20.0f, 20.0f)},
                      Normalized({random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f)})};
        const LayerMask layers = i % 3 ? LayerMask::All() : LayerMask::Of("Hitable");
        const std::optional<RaycastHit> nearest = Physics::Raycast(ray, 30, layers);
        const std::vector<RaycastHit> all = Physics::RaycastAll(ray, 30, layers);
        SCOPED_TRACE(i);
        ASSERT_EQ(nearest.has_value(), !all.empty());
        if (!nearest)
            continue;
        ++hits;
        EXPECT_EQ(nearest->collider, all.front().collider);
        EXPECT_EQ(nearest->distance, all.front().distance);
    }
    EXPECT_GT(hits, 100);
}

TEST(Rays, SeeTheBroadphaseAsItStandsAfterEveryKindOfChange)
{
    const Ray ahead{{0, 0, 0}, kForward};
    const Ref<BoxCollider> still = Box("still", {3, 0, 5});
    EXPECT_FALSE(Physics::Raycast(ahead, 100));

    still->GetObject().SetPosition({0, 0, 8}); // moved by hand into the ray, in the same frame
    EXPECT_THAT(Physics::Raycast(ahead, 100)->distance, FloatNear(7.5f, 1e-4f));

    still->GetObject().SetActive(false);
    EXPECT_FALSE(Physics::Raycast(ahead, 100));
    const Ref<BoxCollider> added = Box("added", {0, 0, 3});
    EXPECT_EQ(Physics::Raycast(ahead, 100)->collider, added);
    added->GetObject().SetActive(false);

    // Nudged, so that the tree stretches the box it keeps rather than placing it anew.
    const Ref<BoxCollider> nudged = Box("nudged", {3, 0, 20});
    const Ray beside{{2, 0, 0}, kForward};
    EXPECT_FALSE(Physics::Raycast(beside, 100));
    nudged->GetObject().SetPosition({2.4f, 0, 20});
    EXPECT_EQ(Physics::Raycast(beside, 100)->collider, nudged);
    nudged->GetObject().SetActive(false);

    // A body that falls is moved by the steps alone.
    const Ref<RigidBody> falling = DynamicBox("falling", {0, 0, 6});
    EXPECT_EQ(Physics::Raycast(ahead, 100)->collider->GetObject().name, "falling");
    Steps(60); // about five units down
    EXPECT_FALSE(Physics::Raycast(ahead, 100));
    const std::optional<RaycastHit> below =
        Physics::Raycast({{0, falling->GetObject().Position().y, 0}, kForward}, 100);
    ASSERT_TRUE(below);
    EXPECT_EQ(below->collider->GetObject().name, "falling");
}

// A ray along z from the origin meets what stands in, and misses what stands beside.
const Vec3 kIn{0, 0, 5};
const Vec3 kBeside{3, 0, 5};

Ref<SceneObject> BoxAt(Vec3 at)
{
    return Ref<SceneObject>{Box("box", at)->GetObject()};
}

/// Without gravity.
Ref<SceneObject> BodyAt(Vec3 at, bool kinematic)
{
    const Ref<RigidBody> made = DynamicBox("box", at);
    made->isKinematic = kinematic;
    made->useGravity = false;
    return Ref<SceneObject>{made->GetObject()};
}

// Rays walk a copy of the broadphase's trees that is made again only after they change: every kind of change must
// reach a ray asked after it, with a ray asked before it to make the copy.
TEST(Rays, SeeEachKindOfChangeToTheColliders)
{
    struct Case {
        const char* what;
        Ref<SceneObject> (*make)();
        void (*change)(SceneObject&);
        bool before;
        bool after;
    };
    const Case cases[] = {
        {"moved into it", [] { return BoxAt(kBeside); }, [](SceneObject& o) { o.SetPosition(kIn); }, false, true},
        {"moved out of it", [] { return BoxAt(kIn); }, [](SceneObject& o) { o.SetPosition(kBeside); }, true, false},
        {"turned across it",
         [] {
             const Ref<BoxCollider> rod = Box("box", kBeside, {0.2f, 0.2f, 8});
             return Ref<SceneObject>{rod->GetObject()};
         },
         [](SceneObject& o) { o.SetRotation(glm::angleAxis(glm::radians(90.0f), kUp)); }, false, true},
        // A size is a field that nothing watches between frames: the next frame sees it.
        {"grown into it", [] { return BoxAt({2, 0, 5}); },
         [](SceneObject& o) {
             o.GetComponent<BoxCollider>()->size = {5, 1, 1};
             RunFrames();
         },
         false, true},
        // Nothing moved since the body was last seen, so its part is found grown by its size and the scale it had.
        {"a scaled body's part grown into it, the body still",
         [] {
             const Ref<SceneObject> carrier = BodyAt({3, 0, 20}, true);
             carrier->GetComponent<BoxCollider>()->SetEnabled(false);
             const Ref<BoxCollider> part = Box("part", {2, 0, 5});
             part->GetObject().SetLocalScale(Vec3{2});
             part->GetObject().SetParent(carrier);
             return carrier;
         },
         [](SceneObject& o) {
             RunFrames();
             // 2.5 at twice the scale reaches past the ray, where 2.5 alone would not.
             o.Find("part")->GetComponent<BoxCollider>()->size = {2.5f, 1, 1};
             RunFrames();
         },
         false, true},
        {"added",
         [] {
             const Ref<SceneObject> holder = SceneObject::Create("box");
             holder->SetPosition(kIn);
             return holder;
         },
         [](SceneObject& o) { o.AddComponent<BoxCollider>(); }, false, true},
        {"destroyed", [] { return BoxAt(kIn); },
         [](SceneObject& o) {
             o.Destroy();
             RunFrames();
         },
         true, false},
        {"disabled", [] { return BoxAt(kIn); },
         [](SceneObject& o) { o.GetComponent<BoxCollider>()->SetEnabled(false); }, true, false},
        {"enabled again",
         [] {
             const Ref<SceneObject> made = BoxAt(kIn);
             made->GetComponent<BoxCollider>()->SetEnabled(false);
             return made;
         },
         [](SceneObject& o) { o.GetComponent<BoxCollider>()->SetEnabled(true); }, false, true},
        {"switched off", [] { return BoxAt(kIn); }, [](SceneObject& o) { o.SetActive(false); }, true, false},
        {"switched on again",
         [] {
             const Ref<SceneObject> made = BoxAt(kIn);
             made->SetActive(false);
             return made;
         },
         [](SceneObject& o) { o.SetActive(true); }, false, true},
        {"put on a layer that the ray passes by", [] { return BoxAt(kIn); },
         [](SceneObject& o) { o.layer = Layer{"Hitable"}; }, true, false},
        // Nothing moves, so the broadphase stays as it was: only the layer tells.
        {"put on a layer that the ray asks, where it stood",
         [] {
             const Ref<SceneObject> made = BoxAt(kIn);
             made->layer = Layer{"Hitable"};
             return made;
         },
         [](SceneObject& o) { o.layer = Layer{}; }, false, true},
        {"a body's part put on a layer that the ray asks, where it stood",
         [] {
             const Ref<SceneObject> carrier = BodyAt({3, 0, 20}, true);
             carrier->GetComponent<BoxCollider>()->SetEnabled(false);
             Box("part", kIn)->GetObject().SetParent(carrier);
             carrier->Find("part")->layer = Layer{"Hitable"};
             return carrier;
         },
         [](SceneObject& o) { o.Find("part")->layer = Layer{}; }, false, true},
        {"a kinematic body sent into it", [] { return BodyAt(kBeside, true); },
         [](SceneObject& o) {
             o.GetComponent<RigidBody>()->MovePosition(kIn);
             Steps(1);
         },
         false, true},
        {"a kinematic body carried into it", [] { return BodyAt(kBeside, true); },
         [](SceneObject& o) {
             o.GetComponent<RigidBody>()->SetVelocity({-3 / (10 * kStep), 0, 0});
             Steps(10);
         },
         false, true},
        {"a kinematic body put into it by hand", [] { return BodyAt(kBeside, true); },
         [](SceneObject& o) { o.SetPosition(kIn); }, false, true},
        {"a dynamic body falling out of it",
         [] {
             const Ref<SceneObject> made = BodyAt(kIn, false);
             made->GetComponent<RigidBody>()->useGravity = true;
             return made;
         },
         [](SceneObject&) { Steps(60); }, true, false},
        {"a dynamic body put into it by hand", [] { return BodyAt(kBeside, false); },
         [](SceneObject& o) { o.SetPosition(kIn); }, false, true},
        {"carried into it by a plain object above it",
         [] {
             const Ref<SceneObject> holder = SceneObject::Create("holder");
             holder->SetPosition(kBeside);
             Box("part", kBeside)->GetObject().SetParent(holder);
             return holder;
         },
         [](SceneObject& o) { o.SetPosition(kIn); }, false, true},
        {"carried into it by a plain object two above it",
         [] {
             const Ref<SceneObject> holder = SceneObject::Create("holder");
             holder->SetPosition(kBeside);
             const Ref<SceneObject> middle = SceneObject::Create("middle", holder);
             Box("part", kBeside)->GetObject().SetParent(middle);
             return holder;
         },
         [](SceneObject& o) { o.SetPosition(kIn); }, false, true},
        {"moved into it after a ray that only another object's move came before", [] { return BoxAt(kBeside); },
         [](SceneObject& o) {
             SceneObject::Create("plain")->SetPosition({9, 9, 9});
             EXPECT_FALSE(Physics::Raycast({{0, 0, 0}, kForward}, 100));
             o.SetPosition(kIn);
         },
         false, true},
        {"a collider below a body moved into it",
         [] {
             const Ref<SceneObject> carrier = BodyAt({3, 0, 20}, false);
             carrier->GetComponent<BoxCollider>()->SetEnabled(false);
             Box("part", {3, 0, 5})->GetObject().SetParent(carrier);
             Box("other part", {3, 0, 22})->GetObject().SetParent(carrier);
             return carrier;
         },
         [](SceneObject& o) { o.Find("part")->SetPosition(kIn); }, false, true},
        // Where a part lies in its body is looked at again only when an object between them moved: here after the
        // body itself was moved and seen.
        {"carried into it by an object between it and its body, after the body moved",
         [] {
             const Ref<SceneObject> carrier = BodyAt({3, 0, 20}, true);
             carrier->GetComponent<BoxCollider>()->SetEnabled(false);
             const Ref<SceneObject> middle = SceneObject::Create("middle", carrier);
             Box("part", {3, 0, 22})->GetObject().SetParent(middle);
             return carrier;
         },
         [](SceneObject& o) {
             o.SetPosition({3, 0, 21});
             EXPECT_FALSE(Physics::Raycast({{0, 0, 0}, kForward}, 100));
             o.Find("middle")->SetLocalPosition({-3, 0, 0});
         },
         false, true},
        // A ray on some layers brings only the colliders on them up to date.
        {"moved into it after a ray on a layer where it does not lie", [] { return BoxAt(kBeside); },
         [](SceneObject& o) {
             o.SetPosition(kIn);
             EXPECT_FALSE(Physics::Raycast({{0, 0, 0}, kForward}, 100, LayerMask::Of("Hitable")));
         },
         false, true},
        {"moved into it on a layer that the ray passes by, then put on one that it asks",
         [] {
             const Ref<SceneObject> made = BoxAt(kBeside);
             made->layer = Layer{"Hitable"};
             return made;
         },
         [](SceneObject& o) {
             o.SetPosition(kIn);
             EXPECT_FALSE(Physics::Raycast({{0, 0, 0}, kForward}, 100, LayerMask::All().Without("Hitable")));
             o.layer = Layer{};
         },
         false, true},
        {"a body's part moved into it on a layer that the ray passes by, then put on one that it asks",
         [] {
             const Ref<SceneObject> carrier = BodyAt({3, 0, 20}, true);
             carrier->GetComponent<BoxCollider>()->SetEnabled(false);
             Box("part", {3, 0, 5})->GetObject().SetParent(carrier);
             carrier->Find("part")->layer = Layer{"Hitable"};
             return carrier;
         },
         [](SceneObject& o) {
             o.Find("part")->SetPosition(kIn);
             EXPECT_FALSE(Physics::Raycast({{0, 0, 0}, kForward}, 100, LayerMask::All().Without("Hitable")));
             o.Find("part")->layer = Layer{};
         },
         false, true},
        {"a body moved into it after a ray on a layer where none of its parts lies",
         [] { return BodyAt(kBeside, true); },
         [](SceneObject& o) {
             o.SetPosition(kIn);
             EXPECT_FALSE(Physics::Raycast({{0, 0, 0}, kForward}, 100, LayerMask::Of("Hitable")));
         },
         false, true},
        // Rays after the first in a frame bring up to date only what moved since: each of these moves must be heard.
        {"moved into it after a ray that another collider's move came before", [] { return BoxAt(kBeside); },
         [](SceneObject& o) {
             Box("other", {-3, 0, 5})->GetObject().SetPosition({-3, 1, 5});
             EXPECT_FALSE(Physics::Raycast({{0, 0, 0}, kForward}, 100));
             o.SetPosition(kIn);
         },
         false, true},
        {"moved into it after another collider that had moved went", [] { return BoxAt(kBeside); },
         [](SceneObject& o) {
             const Ref<BoxCollider> other = Box("other", {-3, 0, 5});
             EXPECT_FALSE(Physics::Raycast({{0, 0, 0}, kForward}, 100));
             other->GetObject().SetPosition({-3, 1, 5});
             // Heard of, and left waiting by a ray on a layer where it does not lie.
             EXPECT_FALSE(Physics::Raycast({{0, 0, 0}, kForward}, 100, LayerMask::Of("Hitable")));
             other->GetObject().DestroyNow();
             o.SetPosition(kIn);
         },
         false, true},
        {"moved into it after a second collider on its object went", [] { return BoxAt(kBeside); },
         [](SceneObject& o) {
             o.AddComponent<SphereCollider>()->DestroyComponent();
             RunFrames();
             EXPECT_FALSE(Physics::Raycast({{0, 0, 0}, kForward}, 100));
             o.SetPosition(kIn);
         },
         false, true},
        {"moved into it after more moves than are noted between two rays", [] { return BoxAt(kBeside); },
         [](SceneObject& o) {
             const Ref<BoxCollider> other = Box("other", {-3, 0, 5});
             EXPECT_FALSE(Physics::Raycast({{0, 0, 0}, kForward}, 100));
             constexpr int kManyMoves = 20'000;
             for (int i = 0; i < kManyMoves; ++i) {
                 other->GetObject().SetPosition({-3, static_cast<float>(i % 2), 5});
                 (void)other->GetObject().LocalToWorld(); // read, so that the next move is a move again
             }
             o.SetPosition(kIn);
         },
         false, true},
        {"a body moved into it after a ray that one of its parts' moves came before",
         [] {
             const Ref<SceneObject> carrier = BodyAt(kBeside, true);
             Box("part", {3, 0, 22})->GetObject().SetParent(carrier);
             return carrier;
         },
         [](SceneObject& o) {
             o.Find("part")->SetLocalPosition({0, 1, 17});
             EXPECT_FALSE(Physics::Raycast({{0, 0, 0}, kForward}, 100));
             o.SetPosition(kIn);
         },
         false, true},
        {"its body taken away", [] { return BodyAt(kIn, false); },
         [](SceneObject& o) {
             o.GetComponent<RigidBody>()->DestroyComponent();
             RunFrames();
         },
         true, true},
    };
    const Ray ahead{{0, 0, 0}, kForward};
    const LayerMask layers = LayerMask::All().Without("Hitable");
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        const Ref<SceneObject> made = each.make();
        RunFrames();
        EXPECT_EQ(Physics::Raycast(ahead, 100, layers).has_value(), each.before);
        each.change(*made);
        EXPECT_EQ(Physics::Raycast(ahead, 100, layers).has_value(), each.after);
        if (made)
            made->Destroy();
        RunFrames();
    }
}

TEST(Rays, MeetAMeshByItsTrianglesAndTellWhereOnItsTextureTheyLand)
{
    // One triangle in the plane z = 0, its texture's corners at its right angle and its two far corners, on an
    // object moved along z and stretched twice along x.
    const auto mesh = Make<Mesh>();
    mesh->AddVertex({.position = {0, 0, 0}, .uv = {0, 0}});
    mesh->AddVertex({.position = {1, 0, 0}, .uv = {1, 0}});
    mesh->AddVertex({.position = {0, 1, 0}, .uv = {0, 1}});
    mesh->AddTriangle(0, 1, 2);
    const Ref<SceneObject> object = SceneObject::Create("Sheet");
    object->SetActive(false);
    object->SetPosition({0, 0, 5});
    object->SetLocalScale({2, 1, 1});
    const Ref<MeshCollider> sheet = object->AddComponent<MeshCollider>();
    sheet->sharedMesh = mesh;
    object->SetActive(true);

    const std::optional<RaycastHit> hit = Physics::Raycast({{0.5f, 0.25f, 0}, kForward}, 100);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, sheet);
    EXPECT_THAT(hit->distance, FloatNear(5, 1e-4f));
    EXPECT_THAT(glm::distance(hit->normal, -kForward), FloatNear(0, 1e-4f)) << "it faces the ray";
    EXPECT_THAT(hit->textureCoord.x, FloatNear(0.25f, 1e-4f));
    EXPECT_THAT(hit->textureCoord.y, FloatNear(0.25f, 1e-4f));
    // Inside the triangle's box but past its long side: nothing there.
    EXPECT_FALSE(Physics::Raycast({{1.8f, 0.8f, 0}, kForward}, 100));
    // From behind it is met all the same.
    EXPECT_TRUE(Physics::Raycast({{0.5f, 0.25f, 10}, -kForward}, 100));
}

TEST_F(Queries, SeeTheTransformsOfThisMomentAndListEveryHitInOrder)
{
    World::Find("ball")->SetPosition({0, 0, 3}); // no step between
    std::vector<std::string> names;
    for (const RaycastHit& hit : Physics::RaycastAll({{0, 0, 0}, kForward}, 100))
        names.push_back(hit.collider->GetObject().name);
    EXPECT_THAT(names, ElementsAre("ball", "box", "capsule", "trigger"));

    World::Find("box")->SetActive(false);
    EXPECT_EQ(Physics::Raycast({{0, 0, 4}, kForward}, 100)->collider->GetObject().name, "capsule");
}

TEST_F(Queries, SphereOverlapTakesEachShapeAsItIs)
{
    EXPECT_THAT(Names(Physics::SphereOverlap({0, 0, 8}, 2)), ElementsAre("ball"));
    EXPECT_THAT(Names(Physics::SphereOverlap({0, 0, 7.5f}, 2.2f)), ElementsAre("box", "ball"));
    // A box's corner is further than its faces.
    EXPECT_THAT(Names(Physics::SphereOverlap({1.2f, 1.2f, 5}, 0.9f)), ElementsAre());
    EXPECT_THAT(Names(Physics::SphereOverlap({1.2f, 0, 5}, 0.9f)), ElementsAre("box"));
    EXPECT_THAT(Names(Physics::SphereOverlap({0, 0, 12}, 20, LayerMask::Of("Hitable"))), ElementsAre("capsule"));
    EXPECT_THAT(Names(Physics::SphereOverlap({0, 0, 12}, 20)), ElementsAre("box", "ball", "capsule", "trigger"));
}

// ---------------------------------------------------------------------------------------------------------------------

TEST(Kinematic, MovesWhereItIsSentAtTheFixedStepAndOnByItsVelocity)
{
    struct Case {
        const char* what;
        void (*send)(RigidBody&);
        Vec3 position;
        float turn; ///< Degrees about up.
    };
    const Case cases[] = {
        {"move", [](RigidBody& body) { body.MovePosition({1, 2, 3}); }, {1, 2, 3}, 0},
        {"turn", [](RigidBody& body) { body.MoveRotation(glm::angleAxis(glm::radians(30.0f), kUp)); }, {}, 30},
        {"velocity", [](RigidBody& body) { body.SetVelocity({5, 0, 0}); }, {5 * 10 * kStep, 0, 0}, 0},
        {"spin", [](RigidBody& body) { body.SetAngularVelocity({0, glm::radians(90.0f), 0}); }, {}, 90 * 10 * kStep},
        {"nothing", [](RigidBody&) {}, {}, 0},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        const Ref<RigidBody> body = DynamicBox(each.what, {});
        body->isKinematic = true;
        each.send(*body);
        EXPECT_EQ(body->GetObject().Position(), Vec3{}) << "waits for the step";
        Steps(10);
        EXPECT_THAT(glm::distance(body->GetObject().Position(), each.position), FloatNear(0, 1e-4f));
        const float turned = glm::degrees(glm::angle(body->GetObject().Rotation()));
        EXPECT_THAT(turned, FloatNear(each.turn, 1e-2f));
        body->GetObject().Destroy();
        RunFrames();
    }
}

TEST(Kinematic, PushesADynamicBodyAside)
{
    const Ref<RigidBody> pusher = DynamicBox("pusher", {-2, 0, 0});
    pusher->isKinematic = true;
    const Ref<RigidBody> pushed = DynamicBox("pushed", {0, 0, 0});
    pushed->useGravity = false;
    pusher->SetVelocity({4, 0, 0});
    Steps(50);
    EXPECT_GT(pushed->GetObject().Position().x, 1.5f);
    EXPECT_THAT(pusher->GetObject().Position().x, FloatNear(2, 1e-3f));
}

TEST(Dynamic, FallsAndIsPushedAsEachModeSays)
{
    const Ref<RigidBody> falling = DynamicBox("falling", {0, 100, 0});
    Steps(50);
    EXPECT_THAT(falling->Velocity().y, FloatNear(-9.81f, 1e-3f));
    EXPECT_NEAR(falling->GetObject().Position().y, 100 - 9.81f / 2, 0.15f);

    struct Case {
        ForceMode mode;
        Vec3 velocity; ///< Of a body of mass 2 after one step.
    };
    const Case cases[] = {
        {ForceMode::Force, {10 / 2.0f * kStep, 0, 0}},
        {ForceMode::Acceleration, {10 * kStep, 0, 0}},
        {ForceMode::Impulse, {10 / 2.0f, 0, 0}},
        {ForceMode::VelocityChange, {10, 0, 0}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(EnumName(each.mode));
        const Ref<RigidBody> body = DynamicBox("pushed", {0, 0, 10 * (1 + static_cast<int>(each.mode))}, 2);
        body->useGravity = false;
        body->AddForce({10, 0, 0}, each.mode);
        Steps(1);
        EXPECT_THAT(glm::distance(body->Velocity(), each.velocity), FloatNear(0, 1e-4f));
        Steps(1);
        EXPECT_THAT(glm::distance(body->Velocity(), each.velocity), FloatNear(0, 1e-4f)) << "a push lasts one step";
    }
}

TEST(Dynamic, DragSlowsItAndAPushOffTheMiddleTurnsIt)
{
    const Ref<RigidBody> body = DynamicBox("body", {});
    body->useGravity = false;
    body->drag = 1;
    body->SetVelocity({10, 0, 0});
    Steps(50);
    // One second of v' = v / (1 + drag dt) a step.
    EXPECT_NEAR(body->Velocity().x, 10 * std::pow(1 / (1 + kStep), 50), 0.01f);

    const Ref<RigidBody> spun = DynamicBox("spun", {0, 10, 0});
    spun->useGravity = false;
    spun->AddForceAtPosition({0, 0, 1}, {0.5f, 10, 0}, ForceMode::Impulse);
    Steps(1);
    EXPECT_GT(spun->Velocity().z, 0.9f);
    EXPECT_LT(spun->AngularVelocity().y, -0.5f);
}

TEST(Dynamic, ExplosionPushesAwayFromBelowTheBlastAndFallsOffWithDistance)
{
    struct Case {
        Vec3 at;
        float radius;
        float upwards;
        Vec3 velocity; ///< After an impulse of 10 on a body of mass 1.
    };
    const Case cases[] = {
        {{2, 0, 0}, 4, 0, {5, 0, 0}},                              // half way out: half the force
        {{-1, 0, 0}, 4, 0, {-7.5f, 0, 0}},                         // a quarter of the way
        {{5, 0, 0}, 4, 0, {0, 0, 0}},                              // beyond
        {{100, 0, 0}, 0, 0, {10, 0, 0}},                           // no radius reaches all
        {{2, 0, 0}, 4, 2, Vec3{0.7071068f, 0.7071068f, 0} * 5.0f}, // seen from 2 below
    };
    int index = 0;
    for (const Case& each : cases) {
        SCOPED_TRACE(index);
        const Vec3 blast{0, 0, 100.0f * index++};
        const Ref<RigidBody> body = DynamicBox("thrown", blast + each.at);
        body->useGravity = false;
        body->AddExplosionForce(10, blast, each.radius, each.upwards, ForceMode::Impulse);
        EXPECT_THAT(glm::distance(body->Velocity(), each.velocity), FloatNear(0, 1e-4f));
        EXPECT_THAT(glm::length(body->AngularVelocity()), FloatNear(0, 1e-6f));
    }

    const Ref<RigidBody> still = DynamicBox("still", {1000, 0, 0});
    still->isKinematic = true;
    still->AddExplosionForce(10, {999, 0, 0}, 0, 0, ForceMode::Impulse);
    EXPECT_EQ(still->Velocity(), Vec3{});
}

/// A body held still, its collider a trigger or solid while it was held, let go and pushed in the same moment, as a
/// thrown body is: the push takes effect as on a body that was always loose.
TEST(Dynamic, APushAskedAsTheBodyIsLetGoActsAsOnALooseOne)
{
    struct Case {
        const char* what;
        void (*push)(RigidBody&);
    };
    const Case cases[] = {
        {"turning impulse", [](RigidBody& body) { body.AddTorque({0, 1, 0}, ForceMode::Impulse); }},
        {"torque", [](RigidBody& body) { body.AddTorque({0, 60, 0}); }},
        {"impulse", [](RigidBody& body) { body.AddForce({1, 0, 0}, ForceMode::Impulse); }},
        {"force", [](RigidBody& body) { body.AddForce({60, 0, 0}); }},
        {"impulse off the middle",
         [](RigidBody& body) {
             body.AddForceAtPosition({0, 0, 1}, body.GetObject().Position() + Vec3{0.5f, 0, 0}, ForceMode::Impulse);
         }},
        {"change of velocity off the middle",
         [](RigidBody& body) {
             body.AddForceAtPosition({0, 0, 1}, body.GetObject().Position() + Vec3{0.5f, 0, 0},
                                     ForceMode::VelocityChange);
         }},
    };
    float z = 0;
    for (const bool trigger : {true, false}) {
        for (const Case& each : cases) {
            SCOPED_TRACE(std::string{each.what} + (trigger ? ", held as a trigger" : ", held solid"));
            z += 10;
            const Ref<RigidBody> loose = DynamicBox("loose", {0, 0, z});
            const Ref<RigidBody> held = DynamicBox("held", {10, 0, z});
            const Ref<BoxCollider> collider = held->GetObject().GetComponent<BoxCollider>();
            loose->useGravity = held->useGravity = false;
            held->isKinematic = true;
            collider->isTrigger = trigger;
            Steps(1);

            collider->isTrigger = false;
            held->isKinematic = false;
            each.push(*loose);
            each.push(*held);
            Steps(1);
            ASSERT_GT(glm::length(loose->Velocity()) + glm::length(loose->AngularVelocity()), 0.5f);
            EXPECT_THAT(glm::distance(held->Velocity(), loose->Velocity()), FloatNear(0, 1e-4f));
            EXPECT_THAT(glm::distance(held->AngularVelocity(), loose->AngularVelocity()), FloatNear(0, 1e-4f));
        }
    }
}

TEST(Dynamic, SleepsUntilWokenOrTouched)
{
    const Ref<RigidBody> body = DynamicBox("body", {0, 5, 0});
    body->Sleep();
    Steps(10);
    EXPECT_TRUE(body->IsSleeping());
    EXPECT_EQ(body->GetObject().Position().y, 5);
    body->WakeUp();
    Steps(10);
    EXPECT_FALSE(body->IsSleeping());
    EXPECT_LT(body->GetObject().Position().y, 5);

    body->Sleep();
    body->AddForce({0, 1, 0}, ForceMode::Impulse);
    EXPECT_FALSE(body->IsSleeping());
}

TEST(Dynamic, ShowsItselfBetweenStepsWhenItInterpolates)
{
    const Ref<RigidBody> body = DynamicBox("body", {});
    body->useGravity = false;
    body->interpolate = true;
    body->SetVelocity({1, 0, 0});
    World::Step(kStep);
    World::Step(kStep / 2); // half way to the next step
    EXPECT_NEAR(body->GetObject().Position().x, 0.5f * kStep, 1e-5f);
    World::Step(kStep / 2);
    EXPECT_NEAR(body->GetObject().Position().x, 1 * kStep, 1e-5f);
    World::Step(kStep);
    EXPECT_NEAR(body->GetObject().Position().x, 2 * kStep, 1e-5f) << "and no leap from where it was shown";
}

TEST(Dynamic, CarriesTheCollidersBelowAndTurnsAboutTheirMiddle)
{
    const Ref<RigidBody> body = DynamicBox("car", {0, 0, 0});
    body->useGravity = false;
    const Ref<BoxCollider> bonnet = Box("bonnet", {0, 0, 2});
    bonnet->GetObject().SetParent(body->GetObject());
    Steps(1);
    EXPECT_EQ(bonnet->AttachedBody(), body);
    EXPECT_THAT(glm::distance(body->WorldCenterOfMass(), Vec3{0, 0, 1}), FloatNear(0, 1e-5f));
    EXPECT_EQ(Physics::Raycast({{0, 0, 10}, -kForward}, 20)->collider, bonnet);
}

// Only a move in the tree changes which body carries a collider, and a ray asked at once sees it.
TEST(Dynamic, AColliderGoesWithTheObjectAboveItToAnotherBodyOrToNone)
{
    const Ref<RigidBody> car = DynamicBox("car", {0, 0, 0});
    const Ref<RigidBody> truck = DynamicBox("truck", {10, 0, 0});
    car->useGravity = truck->useGravity = false;
    const Ref<SceneObject> rack = SceneObject::Create("rack", Ref<SceneObject>{car->GetObject()});
    const Ref<BoxCollider> crate = Box("crate", {0, 0, 3});
    crate->GetObject().SetParent(rack);
    Steps(1);
    EXPECT_EQ(crate->AttachedBody(), car);

    rack->SetParent(Ref<SceneObject>{truck->GetObject()});
    Steps(1);
    EXPECT_EQ(crate->AttachedBody(), truck);

    rack->SetParent({});
    const std::optional<RaycastHit> hit = Physics::Raycast({{0, 0, 10}, -kForward}, 20);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, crate);
    EXPECT_FALSE(crate->AttachedBody()) << "it stands alone";
}

// ---------------------------------------------------------------------------------------------------------------------

struct Listener : Component {
    void OnContactEnter(const Contact& contact) override { Note("enter", contact); }
    void OnContactStay(const Contact& contact) override { ++stays; }
    void OnContactExit(const Contact& contact) override { Note("exit", contact); }
    void OnTriggerEnter(Collider& other) override { heard.push_back("in " + other.GetObject().name); }
    void OnTriggerExit(Collider& other) override { heard.push_back("out " + other.GetObject().name); }

    void Note(const std::string& what, const Contact& contact)
    {
        heard.push_back(what + " " + contact.other->GetObject().name + " " + contact.otherLayer.Name());
        last = contact;
    }

    std::vector<std::string> heard;
    Contact last;
    int stays = 0;

    ENGINE_COMPONENT(Listener, Component)
};
ENGINE_REGISTER(Listener)

TEST(Contacts, EnterStayAndExitWithTheOtherItsLayerAndThePoint)
{
    Box("floor", {0, -0.5f, 0}, {20, 1, 20}, "Floor");
    const Ref<RigidBody> box = DynamicBox("box", {0, 1, 0});
    const Ref<Listener> listener = box->GetObject().AddComponent<Listener>();
    const Ref<Listener> floor = World::Find("floor")->AddComponent<Listener>();
    Steps(60);
    EXPECT_THAT(listener->heard, ElementsAre("enter floor Floor"));
    EXPECT_THAT(floor->heard, ElementsAre("enter box Default"));
    EXPECT_GT(listener->stays, 10);
    EXPECT_NEAR(listener->last.Point().y, 0, 0.05f);
    EXPECT_NEAR(listener->last.points.front().normal.y, 1, 1e-3f) << "away from the floor";
    EXPECT_GT(listener->last.relativeVelocity.y, 2) << "the floor as the falling box met it";
    EXPECT_NEAR(box->GetObject().Position().y, 0.5f, 0.05f);

    box->MovePosition({0, 5, 0});
    Steps(1);
    EXPECT_THAT(listener->heard, ElementsAre("enter floor Floor", "exit floor Floor"));
    EXPECT_TRUE(listener->last.points.empty());
}

// Touches that no one hears are not kept, so one who starts to listen mid-touch hears it begin.
TEST(Contacts, AListenerAddedWhileTouchingHearsTheTouchEnter)
{
    Box("floor", {0, -0.5f, 0}, {20, 1, 20}, "Floor");
    const Ref<RigidBody> box = DynamicBox("box", {0, 1, 0});
    Steps(60);
    const Ref<Listener> listener = box->GetObject().AddComponent<Listener>();
    Steps(2);
    EXPECT_THAT(listener->heard, ElementsAre("enter floor Floor"));
    EXPECT_EQ(listener->stays, 1);
}

TEST(Contacts, LayersThatIgnoreEachOtherPassThrough)
{
    Box("floor", {0, -0.5f, 0}, {20, 1, 20}, "Floor");
    const Ref<RigidBody> box = DynamicBox("box", {0, 1, 0});
    box->GetObject().layer = "Ghost";
    Physics::IgnoreLayerCollision("Ghost", "Floor");
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision("Floor", "Ghost"));
    Steps(60);
    EXPECT_LT(box->GetObject().Position().y, -2);
}

// A layer is read again at every step: one changed in flight counts when the body comes down.
TEST(Contacts, ALayerChangedBetweenStepsCountsAtTheNextStep)
{
    Box("floor", {0, -0.5f, 0}, {20, 1, 20}, "Floor");
    Physics::IgnoreLayerCollision("Ghost", "Floor");
    const Ref<RigidBody> turnsGhost = DynamicBox("turns ghost", {-3, 3, 0});
    const Ref<RigidBody> turnsSolid = DynamicBox("turns solid", {3, 3, 0});
    turnsSolid->GetObject().layer = "Ghost";
    Steps(5);
    turnsGhost->GetObject().layer = "Ghost";
    turnsSolid->GetObject().layer = Layer{};
    Steps(100);
    EXPECT_LT(turnsGhost->GetObject().Position().y, -2);
    EXPECT_NEAR(turnsSolid->GetObject().Position().y, 0.5f, 0.05f);
}

// A pair that stops meeting while it touches parts at the next step, as if they had never met: the box falls through
// the floor, awake or resting, and both hear the touch end.
TEST(Contacts, APairThatStopsMeetingWhileTouchingPartsAtTheNextStep)
{
    struct Case {
        const char* what;
        int restSteps;
        void (*change)(SceneObject& floor, RigidBody& box);
        const char* exit;
        bool falls;
    };
    const Case cases[] = {
        {"the floor put on a layer that ignores the box's", 60,
         [](SceneObject& floor, RigidBody&) { floor.layer = "Ghost"; }, "exit floor Ghost", true},
        {"the box put on a layer that ignores the floor's", 60,
         [](SceneObject&, RigidBody& box) { box.GetObject().layer = "Ghost"; }, "exit floor Floor", true},
        {"the floor's layer changed while the box sleeps on it", 200,
         [](SceneObject& floor, RigidBody&) { floor.layer = "Ghost"; }, "exit floor Ghost", true},
        {"their layers told to ignore each other", 60,
         [](SceneObject&, RigidBody&) { Physics::IgnoreLayerCollision("Floor", Layer{}); }, "exit floor Floor", true},
        // A body that the world does not move never meets a collider that stands alone.
        {"the box made kinematic", 60, [](SceneObject&, RigidBody& box) { box.isKinematic = true; }, "exit floor Floor",
         false},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        World::Reset();
        Physics::IgnoreLayerCollision("Ghost", "Floor");
        Physics::IgnoreLayerCollision("Ghost", Layer{});
        const Ref<SceneObject> floor{Box("floor", {0, -0.5f, 0}, {20, 1, 20}, "Floor")->GetObject()};
        const Ref<RigidBody> box = DynamicBox("box", {0, 0.5f, 0});
        const Ref<Listener> listener = box->GetObject().AddComponent<Listener>();
        Steps(each.restSteps);
        ASSERT_NEAR(box->GetObject().Position().y, 0.5f, 0.05f);
        ASSERT_EQ(box->IsSleeping(), each.restSteps > 100);

        each.change(*floor, *box);
        Steps(15);
        if (each.falls)
            EXPECT_LT(box->GetObject().Position().y, 0.25f);
        else
            EXPECT_NEAR(box->GetObject().Position().y, 0.5f, 0.05f);
        EXPECT_THAT(listener->heard, ElementsAre("enter floor Floor", each.exit));
    }
}

// A pair that meets again collides again: a box sinking through the floor stops, and one that lay inside it while the
// two ignored each other is pushed out, though neither has left the other's bounds.
TEST(Contacts, APairThatMeetsAgainCollidesAgain)
{
    Box("floor", {0, -0.5f, 0}, {20, 1, 20}, "Floor");
    Physics::IgnoreLayerCollision("Ghost", "Floor");
    const Ref<RigidBody> sinking = DynamicBox("sinking", {-3, 0.5f, 0});
    const Ref<RigidBody> inside = DynamicBox("inside", {3, 0.4f, 0});
    inside->useGravity = false;
    inside->GetObject().layer = "Ghost";
    const Ref<Listener> sinkingHears = sinking->GetObject().AddComponent<Listener>();
    const Ref<Listener> insideHears = inside->GetObject().AddComponent<Listener>();
    Steps(30);
    sinking->GetObject().layer = "Ghost";
    Steps(8);
    EXPECT_LT(sinking->GetObject().Position().y, 0.45f);
    EXPECT_GT(sinking->GetObject().Position().y, 0);

    sinking->GetObject().layer = Layer{};
    inside->GetObject().layer = Layer{};
    inside->useGravity = true;
    Steps(2);
    EXPECT_GT(inside->GetObject().Position().y, 0.4f) << "pushed out at once, rather than sinking until it moves far";
    Steps(60);
    EXPECT_NEAR(sinking->GetObject().Position().y, 0.5f, 0.05f);
    EXPECT_NEAR(inside->GetObject().Position().y, 0.5f, 0.05f);
    EXPECT_THAT(sinkingHears->heard, ElementsAre("enter floor Floor", "exit floor Floor", "enter floor Floor"));
    EXPECT_THAT(insideHears->heard, ElementsAre("enter floor Floor"));
}

// A trigger hears one that it stops meeting leave, and come in again when they meet again.
TEST(Contacts, ATriggerHearsOneThatItStopsMeetingLeave)
{
    const Ref<BoxCollider> zone = Box("zone", {0, 0, 0}, {2, 2, 2});
    zone->isTrigger = true;
    const Ref<Listener> listener = zone->GetObject().AddComponent<Listener>();
    Physics::IgnoreLayerCollision("Ghost", Layer{});
    DynamicBox("visitor", {0, 0, 0})->useGravity = false;
    Steps(2);
    zone->GetObject().layer = "Ghost";
    Steps(2);
    EXPECT_THAT(listener->heard, ElementsAre("in visitor", "out visitor"));
    zone->GetObject().layer = Layer{};
    Steps(2);
    EXPECT_THAT(listener->heard, ElementsAre("in visitor", "out visitor", "in visitor"));
}

// A layer told to meet one other alone meets it, though told before to ignore it, and passes by every other: those
// named before the rule, after it, or never.
TEST(Contacts, ALayerThatCollidesOnlyWithAnotherMeetsThatOneAlone)
{
    Physics::IgnoreLayerCollision("Sight", "Wanted", true);
    Physics::CollideOnlyWith("Sight", LayerMask::Of("Wanted"));
    const Ref<BoxCollider> zone = Box("zone", {0, 0, 0}, {4, 4, 4}, "Sight");
    zone->isTrigger = true;
    const Ref<Listener> listener = zone->GetObject().AddComponent<Listener>();
    Box("wanted", {1, 0, 0}, {1, 1, 1}, "Wanted");
    Box("floor", {0, -1, 0}, {1, 1, 1}, "Floor");
    Box("default", {0, 1, 0});
    Box("named later", {-1, 0, 0}, {1, 1, 1}, "Named Later");
    const Ref<RigidBody> body = DynamicBox("body", {0, 0, 1});
    body->useGravity = false;
    Steps(2);
    EXPECT_THAT(listener->heard, ElementsAre("in wanted"));
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision("Floor", "Sight"));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision("Wanted", "Sight"));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision("Floor", Layer{})) << "the others keep their rules";
}

// One that leaves a long trigger by a jump across its narrow side leaves it, though the jump is along the normal of
// the points where they touched, which kept from before would only read it deeper in. The broadphase may part the two
// some steps late, as it does here with another in the trigger that it passes by.
TEST(Contacts, ATriggerHearsOneThatJumpsOutAcrossItLeave)
{
    Physics::IgnoreLayerCollision("Ghost", Layer{});
    const Ref<BoxCollider> zone = Box("zone", {}, {1, 1, 1}, "Ghost");
    zone->isTrigger = true;
    zone->center = {0, 0, 0.5f};
    zone->GetObject().SetLocalScale({1, 1, 20});
    const Ref<Listener> listener = zone->GetObject().AddComponent<Listener>();
    Box("passed by", {0, 0, 15});
    const Ref<BoxCollider> visitor = Box("visitor", {5, 0, 8}, {1, 1, 1}, "Visitor");
    Steps(2);
    for (const Vec3& to : {Vec3{0, 0, 8}, Vec3{5, 0, 8}, Vec3{0, 0, 8}, Vec3{0, -5, 8}}) {
        visitor->GetObject().SetPosition(to);
        Steps(2);
    }
    EXPECT_THAT(listener->heard, ElementsAre("in visitor", "out visitor", "in visitor", "out visitor"));
}

TEST(Contacts, TriggersCountWhatEntersAndLeavesAtEachStep)
{
    const Ref<BoxCollider> zone = Box("zone", {0, 0, 0}, {2, 2, 2});
    zone->isTrigger = true;
    const Ref<Listener> listener = zone->GetObject().AddComponent<Listener>();
    const Ref<RigidBody> first = DynamicBox("first", {-3, 0, 0});
    const Ref<RigidBody> second = DynamicBox("second", {0, -3, 0});
    const Ref<Listener> firstHears = first->GetObject().AddComponent<Listener>();
    for (const Ref<RigidBody>& body : {first, second}) {
        body->isKinematic = true;
        body->SetVelocity(-Normalized(body->GetObject().Position()) * 10.0f);
    }
    Steps(20);
    EXPECT_THAT(listener->heard, ElementsAre("in first", "in second"));
    EXPECT_THAT(firstHears->heard, ElementsAre("in zone"));
    Steps(20);
    EXPECT_THAT(listener->heard, ElementsAre("in first", "in second", "out first", "out second"));
    EXPECT_EQ(listener->stays, 0) << "a trigger is no contact";

    // One that goes while inside has left.
    second->SetVelocity({});
    second->MovePosition({});
    Steps(1);
    second->GetObject().SetActive(false);
    Steps(1);
    EXPECT_THAT(listener->heard,
                ElementsAre("in first", "in second", "out first", "out second", "in second", "out second"));
}

// A trigger carried inside a collider, as a grenade in a gunner's hand rides in his car, touches it however far and
// however fast the two travel and turn together. It hears the collider leave at the step at which it is clear of it,
// whether it slides out a hair at a time or jumps out, and come back at the step at which it is in again.
TEST(Contacts, ATriggerCarriedInsideAnotherTouchesItUntilItIsClearOfIt)
{
    const Ref<SceneObject> car = SceneObject::Create("car");
    const Ref<BoxCollider> board = Box("board", {});
    board->GetObject().SetParent(car);
    const Ref<SphereCollider> grenade = Place<SphereCollider>("grenade", {0.1f, 0, 0});
    grenade->radius = 0.2f;
    grenade->isTrigger = true;
    grenade->GetObject().SetParent(car);
    const Ref<Listener> hears = grenade->GetObject().AddComponent<Listener>();
    const Vec3 axis = Normalized(Vec3{0.3f, 1, 0.2f});
    for (int i = 0; i < 120; ++i) {
        car->SetPosition(Vec3{0.5f, 0, 0.25f} * float(i));
        car->SetRotation(glm::angleAxis(0.05f * float(i), axis));
        Steps(1);
    }
    EXPECT_THAT(hears->heard, ElementsAre("in board"));

    // The ball is clear of the box's face at 0.7, and stops touching it 0.005 further out.
    constexpr float kHair = 4e-5f;
    float x = 0.69f;
    std::optional<float> leftAt;
    for (int i = 0; i < 1000 && !leftAt; ++i) {
        x += kHair;
        grenade->GetObject().SetLocalPosition({x, 0, 0});
        Steps(1);
        if (hears->heard.size() == 2)
            leftAt = x;
    }
    ASSERT_TRUE(leftAt);
    EXPECT_NEAR(*leftAt, 0.705f, 2 * kHair);

    const auto moveAndStep = [&](Vec3 local) {
        grenade->GetObject().SetLocalPosition(local);
        Steps(1);
        return hears->heard.size();
    };
    EXPECT_EQ(moveAndStep({0.1f, 0, 0}), 3u);
    Steps(10);
    EXPECT_EQ(moveAndStep({3, 0, 0}), 4u);
    EXPECT_EQ(moveAndStep({-0.2f, 0, 0}), 5u);
    Steps(10);
    EXPECT_EQ(moveAndStep({-0.2f, 0.71f, 0}), 6u);
    EXPECT_THAT(hears->heard, ElementsAre("in board", "out board", "in board", "out board", "in board", "out board"));
}

// A collider that grows or shrinks around a trigger, neither of them moving, is heard at the next step as it now is.
TEST(Contacts, ATriggerHearsAColliderThatShrinksAwayFromItLeave)
{
    const Ref<BoxCollider> board = Box("board", {}, {2, 2, 2});
    const Ref<SphereCollider> grenade = Place<SphereCollider>("grenade", {0.6f, 0, 0});
    grenade->radius = 0.2f;
    grenade->isTrigger = true;
    const Ref<Listener> hears = grenade->GetObject().AddComponent<Listener>();
    Steps(2);
    EXPECT_THAT(hears->heard, ElementsAre("in board"));
    // Its face at 0.2, the ball's near side at 0.4.
    board->size = {0.4f, 0.4f, 0.4f};
    Steps(2);
    EXPECT_THAT(hears->heard, ElementsAre("in board", "out board"));
    board->size = {2, 2, 2};
    Steps(2);
    EXPECT_THAT(hears->heard, ElementsAre("in board", "out board", "in board"));
}

// Rays between steps place what moved, and the step finds what each moved object meets from where it stands then: the
// zone hears the visitor that came by way of another place, not the one that only passed through it, and a mover that
// went before the step leaves nothing behind. The step looks for the pairs of a few movers among many bodies one by
// one, and of most of them all at once.
TEST(Contacts, WhatMovedByHandBetweenStepsMeetsWhatItEndsUpIn)
{
    for (const int bystanders : {0, 10}) {
        SCOPED_TRACE(testing::Message() << bystanders << " bodies that stay where they are");
        World::Reset();
        const Ref<BoxCollider> zone = Box("zone", {10, 0, 0}, {2, 2, 2});
        zone->isTrigger = true;
        const Ref<Listener> listener = zone->GetObject().AddComponent<Listener>();
        const Ref<RigidBody> visitor = DynamicBox("visitor", {0, 0, 0});
        const Ref<RigidBody> passer = DynamicBox("passer", {0, 0, 5});
        const Ref<RigidBody> leaver = DynamicBox("leaver", {0, 0, -5});
        std::vector<Ref<RigidBody>> bodies{visitor, passer, leaver};
        for (int i = 0; i < bystanders; ++i)
            bodies.push_back(DynamicBox("bystander", {-10, 0, 3.0f * float(i)}));
        for (const Ref<RigidBody>& body : bodies)
            body->useGravity = false;
        Steps(2);
        const Ray down{{10, 5, 0}, -kUp};
        const auto moveAndAsk = [&](const Ref<RigidBody>& body, Vec3 to) {
            body->GetObject().SetPosition(to);
            Physics::Raycast(down, 10);
        };
        moveAndAsk(visitor, {5, 0, 0});
        moveAndAsk(passer, {10, 0, 0});
        moveAndAsk(visitor, {10, 0, 0});
        moveAndAsk(passer, {10, 0, 5});
        moveAndAsk(leaver, {10, 0, 0});
        leaver->GetObject().SetActive(false);
        Steps(1);
        EXPECT_THAT(listener->heard, ElementsAre("in visitor"));
        Steps(1);
        EXPECT_THAT(listener->heard, ElementsAre("in visitor")) << "it stays";
    }
}

// ---------------------------------------------------------------------------------------------------------------------

struct Pendulum {
    Ref<RigidBody> anchor = DynamicBox("anchor", {0, 10, 0});
    Ref<RigidBody> bob = DynamicBox("bob", {0, 8.5f, 0});
    Ref<CharacterJoint> joint = bob->GetObject().AddComponent<CharacterJoint>();

    Pendulum()
    {
        anchor->isKinematic = true;
        bob->useGravity = false;
        joint->anchor = {0, 0.75f, 0};
        joint->axis = kUp; // twist about the string
        joint->swingAxis = kRight;
        joint->Connect(anchor);
    }

    /// The bob's turn from where it started, as twist about up and swing of its up axis.
    float Twist() const
    {
        const Quat turn = bob->GetObject().Rotation();
        const Quat twist = glm::normalize(Quat{turn.w, 0, turn.y, 0});
        return glm::degrees(2 * std::atan2(twist.y, twist.w));
    }
    float Swing() const
    {
        return glm::degrees(std::acos(std::clamp(glm::dot(bob->GetObject().Up(), kUp), -1.0f, 1.0f)));
    }
};

TEST(Joints, HoldTheTwistAndSwingWithinTheirLimits)
{
    struct Case {
        Vec3 spin; ///< Radians a second, kept up.
        float twist;
        float swing;
    };
    const Case cases[] = {
        {{0, 3, 0}, 70, 0},   // past the high twist limit
        {{0, -3, 0}, -20, 0}, // past the low one
        {{0, 0.3f, 0}, 0.3f * 0.5f * 57.29578f, 0},
        {{0, 0, 3}, 0, 40}, // swings about the axis at right angles to both
        {{3, 0, 0}, 0, 40},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(testing::Message() << each.spin.x << " " << each.spin.y << " " << each.spin.z);
        World::Reset();
        Pendulum pendulum;
        for (int i = 0; i < 25; ++i) {
            pendulum.bob->SetAngularVelocity(each.spin);
            Steps(1);
        }
        // Pushed on against a limit, it stays a little short of it.
        EXPECT_NEAR(pendulum.Twist(), each.twist, 4);
        EXPECT_NEAR(pendulum.Swing(), each.swing, 4);
        // The shared point stays put.
        EXPECT_THAT(glm::distance(pendulum.bob->GetObject().ToWorld({0, 0.75f, 0}), Vec3{0, 9.25f, 0}),
                    FloatNear(0, 0.05f));
    }
}

TEST(Joints, ProjectionPutsADriftingBodyBackAndCollisionIsASwitch)
{
    Pendulum pendulum;
    Steps(1);
    pendulum.joint->enableProjection = true;
    pendulum.joint->projectionDistance = 0.01f;
    pendulum.bob->GetObject().SetPosition({3, 8.5f, 0});
    Steps(1);
    EXPECT_LT(glm::distance(pendulum.bob->GetObject().ToWorld({0, 0.75f, 0}), Vec3{0, 9.25f, 0}), 0.02f);

    // The two boxes overlap at the joint: they touch only when told to collide.
    const Ref<Listener> listener = pendulum.bob->GetObject().AddComponent<Listener>();
    pendulum.bob->GetObject().SetPosition({0, 9.25f, 0});
    pendulum.joint->anchor = {};
    pendulum.joint->Connect(pendulum.anchor);
    Steps(2);
    EXPECT_THAT(listener->heard, ElementsAre());
    pendulum.joint->enableCollision = true;
    Steps(2);
    EXPECT_THAT(listener->heard, ElementsAre("enter anchor Default"));
    pendulum.joint->enableCollision = false;
    Steps(2);
    EXPECT_THAT(listener->heard, ElementsAre("enter anchor Default", "exit anchor Default"));
}

// ---------------------------------------------------------------------------------------------------------------------

std::vector<uint8_t> RunStack()
{
    World::Reset();
    Box("floor", {0, -0.5f, 0}, {20, 1, 20});
    std::vector<Ref<RigidBody>> bodies;
    for (int i = 0; i < 20; ++i)
        bodies.push_back(DynamicBox("box", {0.1f * (i % 3), 0.6f + 1.05f * i, 0.05f * (i % 2)}));
    bodies[5]->AddExplosionForce(30, {0, 2, 0}, 10, 1, ForceMode::Impulse);
    Steps(300);
    std::vector<uint8_t> bits;
    for (const Ref<RigidBody>& body : bodies) {
        const Mat4 matrix = body->GetObject().LocalToWorld();
        const Vec3 velocity = body->Velocity();
        bits.insert(bits.end(), reinterpret_cast<const uint8_t*>(&matrix),
                    reinterpret_cast<const uint8_t*>(&matrix + 1));
        bits.insert(bits.end(), reinterpret_cast<const uint8_t*>(&velocity),
                    reinterpret_cast<const uint8_t*>(&velocity + 1));
    }
    return bits;
}

TEST(Determinism, TwoRunsGiveTheSameBodiesBitForBit)
{
    const std::vector<uint8_t> first = RunStack();
    EXPECT_EQ(RunStack(), first);
}

} // namespace
} // namespace engine
