/*
 * Runs scene objects through whole lives and compares what their components saw with what is
 * expected. Witness writes one letter per hook into a history kept by object name, and can run an
 * injected deed in the middle of a hook; Mortal and LastLook report from their destructors, which
 * come later than the destruction that references see. The recorders keep their data in Globals,
 * which World::Reset puts back to their starting values, so a test that loops over cases resets
 * first. The transform tests at the end use bare objects and check world values worked out on
 * demand against hand-computed ones.
 */
#include "engine/scene/component.h"

#include "engine/base/format.h"
#include "engine/scene/scenes.h"
#include "engine/scene/templates.h"
#include "support/frames.h"
#include "support/log_capture.h"

#include <gmock/gmock.h>

#include <cmath>
#include <regex>

namespace engine {
namespace {

/// Notes each hook by a letter, and does one thing in one of them.
struct Witness : Component {
    // Keyed by object name, so two objects of one name would write into one string; the family's
    // names therefore differ.
    static inline Global<std::map<std::string, std::string>> histories;
    // Empty unless a test sets it. It gets the witness and the letter of the hook that is running.
    static inline Global<std::function<void(Witness&, char)>> interfere;

    // The letter is written before the deed runs, so the history has the hook even when the deed
    // destroys this very witness.
    void Note(char hook)
    {
        (*histories)[GetObject().name] += hook;
        // Calling an empty std::function throws, hence the test.
        if (*interfere)
            (*interfere)(*this, hook);
    }

    void OnCreate() override { Note('C'); }
    void OnActivate() override { Note('A'); }
    void OnFirstFrame() override { Note('1'); }
    void OnFixedStep() override { Note('x'); }
    void OnFrame() override { Note('f'); }
    void OnLateFrame() override { Note('l'); }
    void OnDeactivate() override { Note('D'); }
    void OnDestroy() override { Note('Z'); }

    ENGINE_COMPONENT(Witness, Component)
};
ENGINE_REGISTER(Witness)

Ref<SceneObject> MakeFamily()
{
    // The copy's top object is called "parent" after the template, which gives paths such as
    // parent/self/child. The scene "Empty" is there for the deed that loads a scene.
    Templates::Add(R"(<Templates><Scene name="Empty"/><Template name="parent">
        <Witness><Witness name="self"><Witness name="child"/></Witness><Witness name="sibling"/></Witness>
    </Template></Templates>)");
    return Templates::Instantiate("parent");
}

// How "CA1xxflDAflDZ" comes about: the copy and the 0.05 s step give CA1xxfl, with two fixed steps
// in that time. Switching off gives D, and the 0.02 s step adds nothing while inactive. Switching
// on gives A with no second 1. Destroy() only marks the tree, so the last step still gives fl
// before D and Z end it.
TEST(Lifetime, HooksComeInOrderAndDestructionWaitsForTheEndOfTheFrame)
{
    const Ref<SceneObject> parent = MakeFamily();
    const Ref<Witness> child = parent->Find("self/child")->GetComponent<Witness>();
    World::Step(0.05f);
    parent->SetActive(false);
    World::Step(0.02f);
    parent->SetActive(true);
    parent->Destroy();
    EXPECT_TRUE(child);
    World::Step(0.001f);

    EXPECT_EQ(Witness::histories->at("child"), "CA1xxflDAflDZ");
    EXPECT_FALSE(child);
    // A reference to a destroyed component throws when used, instead of reaching freed memory.
    EXPECT_THROW(child->Note('?'), EmptyReference);
}

// Tries 8 hooks, 4 relatives and 10 deeds, 320 cases in all. The deed runs inside a hook of
// "self", so the engine is in the middle of walking or changing the tree that the deed alters.
TEST(Lifetime, AnyHookMayDoAnythingToAnyRelative)
{
    using Deed = void (*)(SceneObject&);
    const std::pair<const char*, Deed> deeds[] = {
        {"destroy", [](SceneObject& target) { target.Destroy(); }},
        {"destroy now", [](SceneObject& target) { target.DestroyNow(); }},
        {"destroy component", [](SceneObject& target) { target.ComponentAt(0).DestroyComponent(); }},
        {"deactivate", [](SceneObject& target) { target.SetActive(false); }},
        {"flicker", [](SceneObject& target) { target.SetActive(false), target.SetActive(true); }},
        {"disable", [](SceneObject& target) { target.ComponentAt(0).SetEnabled(false); }},
        {"move out", [](SceneObject& target) { target.SetParent(nullptr); }},
        {"move in", [](SceneObject& target) { SceneObject::Create("new", target)->AddComponent<Witness>(); }},
        {"move away",
         [](SceneObject& target) {
             // The shelf is inactive, so moving there also deactivates the target. It stays in the
             // world as a root until the closing rounds destroy it.
             const Ref<SceneObject> shelf = SceneObject::Create("shelf");
             shelf->SetActive(false);
             target.SetParent(shelf);
         }},
        {"load a scene", [](SceneObject&) { Scenes::Load("Empty"); }},
    };
    // Whatever happens: created once, frames only while active and after the first, and everything closed again.
    const std::regex sound{"C(AD)*(A1[xfl]*D(A[xfl]*D)*)?Z"};

    for (const char hook : std::string_view{"CA1xflDZ"}) {
        for (const char* relative : {".", "..", "child", "../sibling"}) {
            for (const auto& [name, deed] : deeds) {
                SCOPED_TRACE(Format("{0} {1} in {2}", name, relative, hook));
                // Empties the histories, the deed and the templates of the case before, so
                // MakeFamily can add its template anew.
                World::Reset();
                LogCapture log;
                bool done = false;
                // Set before the family is made, because OnCreate already runs while the template
                // is copied.
                Witness::interfere = [&](Witness& witness, char now) {
                    // The exchange stands last, so only a matching hook uses up the one turn. It
                    // sets done before the deed starts, so a hook that the deed itself sets off
                    // does not start it again.
                    if (now == hook && witness.GetObject().name == "self" && !std::exchange(done, true))
                        deed(*witness.GetObject().Find(relative));
                };
                MakeFamily();
                RunFrames(3);
                // D and Z may first come while the first round destroys the family, and a deed
                // done then can leave a new root, as "move out" does. The second round takes that
                // one.
                for (int round = 0; round < 2; ++round) {
                    // Destroy() leaves the ending to the end of the frame, so the roots are not
                    // taken away while the loop walks them.
                    for (const Ref<SceneObject>& root : World::Roots())
                        root->Destroy();
                    RunFrames(1);
                }

                // Without this, a hook that never came would let its case pass with nothing tried.
                EXPECT_TRUE(done);
                EXPECT_EQ(World::ObjectCount(), 0);
                // What a hook throws is logged and does not reach the test, so a deed that broke
                // something shows up only here.
                EXPECT_THAT(log.TakeErrors(), testing::IsEmpty());
                // The whole history must match. CZ fits an object that was never active, CADZ one
                // that was switched off before its first frame, and CA1xxflDAflDZ a full life. A
                // frame hook after a D without a new A fails, and so does a missing Z.
                for (const auto& [who, history] : *Witness::histories)
                    EXPECT_TRUE(std::regex_match(history, sound)) << who << ": " << history;
            }
        }
    }
}

/// Counts its kind as they are freed, and looks at its object's parent as it goes.
struct Mortal : Component {
    // Counts destructors run, which is not the same as objects destroyed: a destroyed object may
    // wait some frames to be freed.
    static inline Global<int> freed;
    static inline Global<int> orphans;

    ~Mortal() override
    {
        ++*freed;
        // The top object has no parent to begin with, so it counts as well, and a tree freed from
        // the top down gives as many orphans as freed.
        if (!GetObject().Parent())
            ++*orphans;
    }

    ENGINE_COMPONENT(Mortal, Component)
};
ENGINE_REGISTER(Mortal)

/// Looks, as it is freed, at whether references made then to it, to its object or to the object below reach any.
struct LastLook : Component {
    static inline Global<std::vector<bool>> reached;

    // Needs a child to exist by the time of creation, so the template has to put one below.
    void OnCreate() override { _below = &GetObject().Child(0); }
    ~LastLook() override
    {
        // The address is null where OnCreate never ran, and such a LastLook adds no entry.
        // Otherwise one entry is added, true as soon as one of the three references reaches
        // something.
        if (_below)
            reached->push_back(Ref<Component>{this} || Ref<SceneObject>{GetObject()} || Ref<SceneObject>{*_below});
    }

private:
    /// Held by address, so that nothing refers to it.
    SceneObject* _below = nullptr;

    ENGINE_COMPONENT(LastLook, Component)
};
ENGINE_REGISTER(LastLook)

/// A tree as deep and as wide as a large screen's, each object with a Mortal.
Ref<SceneObject> MakeMortals(int wide, int deep)
{
    // Built level by level, where deep counts the root's level too: wide 6 and deep 4 make 1 + 6 +
    // 36 + 216 objects. Only the root is handed back; the tree itself keeps the rest.
    const Ref<SceneObject> root = SceneObject::Create("mortals");
    root->AddComponent<Mortal>();
    std::vector<Ref<SceneObject>> level{root};
    for (int depth = 1; depth < deep; ++depth) {
        std::vector<Ref<SceneObject>> next;
        for (const Ref<SceneObject>& parent : level) {
            for (int i = 0; i < wide; ++i) {
                next.push_back(SceneObject::Create("m", parent));
                next.back()->AddComponent<Mortal>();
            }
        }
        level = std::move(next);
    }
    return root;
}

TEST(Lifetime, ADestroyedTreeIsFreedOverTheFollowingFramesAndAllOfItWhenAsked)
{
    constexpr int kWide = 6;
    constexpr int kDeep = 4;
    // Must follow kWide and kDeep: each level has kWide times the objects of the one above, 259 in
    // all.
    constexpr int kObjects = 1 + 6 + 36 + 216;
    // Only a limit, so that a tree that is never fully freed fails the test instead of hanging it.
    constexpr int kEnoughFrames = 100;

    // After the first frame, "frames" lets more frames do the freeing and "asked" calls
    // FreeDestroyed. "scene" gets neither, so loading the scene must have freed the whole tree
    // within that one frame.
    for (const char* ending : {"frames", "asked", "scene"}) {
        SCOPED_TRACE(ending);
        World::Reset();
        Templates::Add(R"(<Templates><Scene name="Empty"/></Templates>)");
        const Ref<SceneObject> tree = MakeMortals(kWide, kDeep);
        const size_t alive = Object::LiveCount();
        tree->Destroy();
        if (std::string_view{ending} == "scene")
            Scenes::Load("Empty");
        RunFrames(1);

        // The reference reads as empty at once, whether or not the memory is freed yet.
        EXPECT_FALSE(tree);
        if (std::string_view{ending} == "frames") {
            EXPECT_GT(*Mortal::freed, 0);
            EXPECT_LT(*Mortal::freed, kObjects) << "a bounded amount in the frame that ended the tree";
            for (int frame = 0; frame < kEnoughFrames && *Mortal::freed < kObjects; ++frame)
                RunFrames(1);
        } else if (std::string_view{ending} == "asked") {
            World::FreeDestroyed();
        }
        EXPECT_EQ(*Mortal::freed, kObjects);
        EXPECT_EQ(*Mortal::orphans, kObjects) << "each freed after its parent, and none reaches a parent already freed";
        // Each place in the tree is two live things, the object and its Mortal, so 259 places take
        // away 518.
        EXPECT_EQ(Object::LiveCount(), alive - 2 * kObjects);
    }
}

TEST(Lifetime, WhatNothingReferredToReadsAsDestroyedToReferencesMadeAsItIsFreed)
{
    // Of a copy only the top is referred to: the objects within expire with nothing pointing at them. A tree is freed
    // from the top, so the object below is still there as the one above goes.
    Templates::Add(R"(<Templates><Template name="screen"><Object>
        <LastLook name="shown"><Object name="below"/></LastLook>
    </Object></Template></Templates>)");
    const Ref<SceneObject> screen = Templates::Instantiate("screen");
    RunFrames(1);
    screen->Destroy();
    RunFrames(1);
    // Frees whatever the frame left over, so the check does not depend on how much one frame
    // frees.
    World::FreeDestroyed();
    EXPECT_THAT(*LastLook::reached, testing::ElementsAre(false));
}

TEST(Lifetime, AnExceptionIsLoggedWithTypeAndPathAndTheFrameGoesOn)
{
    LogCapture log;
    MakeFamily();
    // Using the arrow of an empty reference throws, which is the exception wanted here.
    Witness::interfere = [](Witness& witness, char hook) {
        if (hook == 'f' && witness.GetObject().name == "self")
            Ref<SceneObject>
            {
            } -> SetActive(true);
    };
    // Too short for a fixed step, so no x is expected in the sibling's history.
    World::Step(0.001f);

    EXPECT_THAT(log.TakeErrors(), ElementsAre(testing::HasSubstr("OnFrame of Witness on parent/self")));
    // The sibling gets both its frame hooks in the very step in which self's OnFrame threw.
    EXPECT_EQ(Witness::histories->at("sibling"), "CA1fl");
}

TEST(Lifetime, ARenewedObjectIsANewOneToEveryReferenceAndCallbackButKeepsItsPlaceAndHooks)
{
    const Ref<SceneObject> parent = MakeFamily();
    SceneObject& self = *parent->Find("self");
    const Ref<SceneObject> oldSelf{self};
    const Ref<Witness> oldChild = self.Find("child")->GetComponent<Witness>();
    const Ref<Witness> sibling = parent->Find("sibling")->GetComponent<Witness>();
    int heard = 0;
    // Tied to the old child as its owner, so it must fall silent once that identity has ended.
    const Callback<> toOld{oldChild, [&heard] { ++heard; }};
    World::Step(0.001f);

    Renew(self);

    EXPECT_FALSE(oldSelf || oldChild || toOld) << "the old identities read as destroyed";
    toOld();
    EXPECT_EQ(heard, 0);
    EXPECT_TRUE(sibling && parent) << "nothing outside the renewed tree";
    const Ref<Witness> newChild = parent->Find("self/child")->GetComponent<Witness>();
    ASSERT_TRUE(newChild);
    EXPECT_NE(newChild, oldChild);
    // The length so far, so that only the letters of the next step are compared.
    const size_t before = Witness::histories->at("child").size();
    World::Step(0.001f);
    EXPECT_THAT(Witness::histories->at("child").substr(before), testing::EndsWith("fl"))
        << "still in the tree, active and stepped, with no hook of an ending or a beginning";
}

TEST(Lifetime, AResetLeavesAFreshWorld)
{
    // Both are put back by World::Reset: the event loses its listeners, and the counter returns to
    // 7, the value in its type.
    static GlobalEvent<> bell;
    static Global<int, 7> counter;
    const Ref<SceneObject> parent = MakeFamily();
    // Keeps the object through scene loads, but not through a reset.
    parent->KeepAcrossScenes();
    bell.Add([] {});
    counter = 1;
    Time::SetScale(0);
    RunFrames(2);

    World::Reset();

    EXPECT_FALSE(parent || Templates::Find("parent"));
    EXPECT_TRUE(bell.Empty());
    EXPECT_EQ(*counter, 7);
    EXPECT_EQ(Time::Scale(), 1);
    EXPECT_EQ(Time::Frame(), 0);
}

// The lamp's (0, 0, 1) is doubled to (0, 0, 2), turned a quarter to (2, 0, 0) and moved by 10 to
// (12, 0, 0). Leaving its parent keeps this place, so it becomes the local position.
TEST(Transform, FollowsItsParentAndKeepsItsPlaceWhenMoved)
{
    const Ref<SceneObject> car = SceneObject::Create("car");
    const Ref<SceneObject> lamp = SceneObject::Create("lamp", car);
    lamp->SetLocalPosition({0, 0, 1});
    EXPECT_EQ(lamp->Position(), Vec3(0, 0, 1));

    car->SetLocalPosition({10, 0, 0});
    car->SetLocalRotation(FromEuler({0, 90, 0}));
    car->SetLocalScale(Vec3{2});
    lamp->SetParent(nullptr);

    EXPECT_LT(glm::distance(lamp->LocalPosition(), Vec3(12, 0, 0)), 1e-4f);
    EXPECT_LT(glm::distance(lamp->Forward(), kRight), 1e-4f);
    EXPECT_EQ(lamp->LocalScale(), Vec3{2});
    // An object as its own parent would close a circle in the tree, so it is refused.
    EXPECT_THROW(car->SetParent(car), std::invalid_argument);
}

// A world rotation and scale are worked out only when asked for, apart from the matrix: whichever of the two an object
// was last asked for, a move of an ancestor must show in all three.
TEST(Transform, RotationAndScaleFollowEveryMoveWhicheverWasAskedBefore)
{
    // Takes forward to right, right to backward and backward to left; the expected directions
    // below follow from counting quarters.
    const Quat quarter = glm::angleAxis(glm::radians(90.0f), kUp);
    const Ref<SceneObject> car = SceneObject::Create("car");
    const Ref<SceneObject> seat = SceneObject::Create("seat", car);
    const Ref<SceneObject> gunner = SceneObject::Create("gunner", seat);
    seat->SetLocalPosition({0, 0, 1});
    gunner->SetLocalRotation(quarter);
    car->SetLocalRotation(quarter);
    car->SetLocalScale(Vec3{2});
    // Turns are rounded, so exact equality would be too strict.
    const auto near = [](Vec3 a, Vec3 b) { return glm::distance(a, b) < 1e-5f; };

    // Asks for the position only, which leaves rotation and scale not yet worked out when the car
    // turns next.
    EXPECT_TRUE(near(gunner->Position(), {2, 0, 0})) << "the matrix alone";
    car->SetLocalRotation({});
    EXPECT_TRUE(near(gunner->Forward(), kRight)) << "the turn, after the matrix was placed";
    EXPECT_TRUE(near(gunner->Scale(), Vec3{2}));
    EXPECT_TRUE(near(gunner->Position(), {0, 0, 2}));

    EXPECT_TRUE(near(car->Scale(), Vec3{2})) << "an ancestor's turn alone";
    car->SetLocalScale(Vec3{1});
    EXPECT_TRUE(near(gunner->Scale(), Vec3{1}));
    EXPECT_TRUE(near(gunner->Position(), {0, 0, 1}));

    // Two quarters now lie above each other, the seat's and the gunner's own, so the gunner faces
    // backward.
    seat->SetLocalRotation(quarter);
    EXPECT_TRUE(near(seat->Forward(), kRight)) << "the middle one's turn, with the one below stale";
    EXPECT_TRUE(near(gunner->Forward(), -kForward));
    car->SetLocalRotation(quarter);
    // The gunner now stands at (6, 0, 0), one to the right of the car, and faces left after three
    // quarters. The point (5, 0, 0) is thus one ahead of it, (0, 0, 1) in its own terms.
    car->SetPosition({5, 0, 0});
    EXPECT_TRUE(near(gunner->Forward(), -kRight)) << "a turn of the top, after those below were asked for theirs";
    EXPECT_TRUE(near(gunner->ToLocal({5, 0, 0}), {0, 0, 1}));
}

// The world's inverse is kept between askings and a move to the same place changes nothing, so a point must still be
// placed by where the parent stands now, and a reset must reach a transform whose scale was already one.
TEST(Transform, PlacesPointsByTheParentsLatestMoveAndResetsWhateverDiffers)
{
    const Ref<SceneObject> car = SceneObject::Create("car");
    const Ref<SceneObject> seat = SceneObject::Create("seat", car);
    // Asked before the move, so that there is a kept inverse that the move has to make stale.
    EXPECT_EQ(car->ToLocal({1, 0, 0}), Vec3(1, 0, 0));
    car->SetPosition({5, 0, 0});
    EXPECT_EQ(car->ToLocal({6, 0, 0}), Vec3(1, 0, 0));
    // Given in world terms and stored relative to the car: 6 - 5 = 1.
    seat->SetPosition({6, 0, 0});
    EXPECT_EQ(seat->LocalPosition(), Vec3(1, 0, 0));
    car->SetLocalScale(Vec3{0});
    EXPECT_EQ(car->ToLocal({6, 0, 0}), Vec3{}); // a flattened object has no inverse
    // With a size again the car has an inverse again, and 7 - 5 = 2 must come from it, not from
    // the flattened state.
    car->SetLocalScale(Vec3{1});
    car->SetPosition({5, 0, 0}); // where it is already
    EXPECT_EQ(car->ToLocal({7, 0, 0}), Vec3(2, 0, 0));

    seat->SetLocalPosition({0, 0, -0.0f});
    seat->Position(); // placed, so that the next change has something to mark
    const uint64_t before = SceneObject::TransformVersion();
    seat->SetLocalPosition({0, 0, 0.0f}); // compares equal, yet it is another number
    EXPECT_FALSE(std::signbit(seat->LocalPosition().z));
    EXPECT_NE(SceneObject::TransformVersion(), before);

    // Only turn and position differ from the defaults here. After the reset the seat stands
    // exactly on the car, at (5, 0, 0).
    seat->SetLocalRotation(FromEuler({0, 90, 0}));
    seat->ResetLocalTransform();
    EXPECT_EQ(seat->Position(), Vec3(5, 0, 0));
    EXPECT_EQ(seat->Rotation(), Quat{});
}

} // namespace
} // namespace engine
