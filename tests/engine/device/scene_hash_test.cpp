#include "engine/device/scene_hash.h"

#include "engine/device/application.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/templates.h"
#include "engine/scene/world.h"
#include "engine/ui/label.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

/// A label of a class of its own, whose text counts as a label's does.
struct HashedBanner : Label {
    ENGINE_COMPONENT(HashedBanner, Label)
};
ENGINE_REGISTER(HashedBanner)

struct HashedSwitch : Component {
    ENGINE_COMPONENT(HashedSwitch, Component)
};
ENGINE_REGISTER(HashedSwitch)

/// Seven objects under two roots: a label, a banner, a body that moves, an inactive object, a turned and scaled one.
void BuildStage()
{
    const Ref<SceneObject> stage = SceneObject::Create("Stage");
    SceneObject::Create("Sign", stage)->AddComponent<Label>()->SetText("Open all night");
    const Ref<SceneObject> crate = SceneObject::Create("Crate", stage);
    crate->SetLocalPosition({1, 2, 3});
    crate->AddComponent<RigidBody>()->SetVelocity({0, -4, 0.5f});
    const Ref<SceneObject> lamp = SceneObject::Create("Lamp", crate);
    lamp->SetLocalRotation(glm::angleAxis(0.5f, Vec3{0, 1, 0}));
    lamp->SetLocalScale({2, 2, 2});
    const Ref<SceneObject> banner = SceneObject::Create("Banner", stage);
    banner->AddComponent<HashedBanner>()->SetText("Closed");
    banner->SetActive(false);
    const Ref<SceneObject> street = SceneObject::Create("Street");
    SceneObject::Create("Corner", street)->SetLocalPosition({-7, 0, 0});
}

} // namespace

/// A record keeps the hashes of the build that made it, and any later build replays it only if it hashes the same
/// scene to the same numbers.
TEST(SceneHash, AFixedSceneHashesToTheNumbersItAlwaysHad)
{
    BuildStage();
    const RecordedHash hash = HashScene();
    ASSERT_EQ(hash.objects.size(), 14u);
    EXPECT_EQ(hash.scene, 17891053420411982467u);
    EXPECT_EQ(hash.objects[1], 16939261242081953221u) << "Stage's content";
    EXPECT_EQ(hash.objects[2], 2011319168038972061u) << "Sign's path";
    EXPECT_EQ(hash.objects[3], 13159002755620045678u) << "Sign's content, with its text";
    EXPECT_EQ(hash.objects[5], 7909556056985489122u) << "Crate's content, with its body's motion";
    EXPECT_EQ(hash.objects[9], 10357032753511773176u) << "Banner's content, with its text";
    EXPECT_EQ(hash.objects[13], 5831741848952637669u) << "Corner's content";
}

/// A hash keeps what it knew of the last hash's objects, and a scene changed since must hash as if it were new.
TEST(SceneHash, AChangedSceneHashesAsItWouldHaveWithNoHashBeforeIt)
{
    const auto changed = [] {
        BuildStage();
        // As many bytes as before where the path stays, and an object on another path.
        World::Find("Stage/Crate")->SetLocalPosition({1, 2, 3.5f});
        World::Find("Stage/Crate/Lamp")->SetLocalRotation(glm::angleAxis(0.25f, Vec3{0, 1, 0}));
        World::Find("Street/Corner")->SetLocalScale({1, 3, 1});
        World::Find("Street/Corner")->layer = Layer{"Hitable"};
        World::Find("Stage/Crate")->GetComponent<RigidBody>()->SetEnabled(false);
        World::Find("Stage/Sign")->GetComponent<Label>()->SetText("Shut all night");
        World::Find("Stage")->Child(2).SetActive(true);
        World::Find("Street")->Child(0).name = "Alley";
    };
    BuildStage();
    // A crowd that goes with the reset: what the hashes knew of it is let go after the next hash.
    constexpr int kCrowd = 40;
    for (int i = 0; i < kCrowd; ++i)
        SceneObject::Create("Passer-by " + std::to_string(i));
    HashScene();
    World::Reset();
    changed();
    const RecordedHash warm = HashScene();
    const RecordedHash again = HashScene();
    World::Reset();
    HashScene();
    changed();
    const RecordedHash cold = HashScene();
    World::Reset();

    EXPECT_EQ(warm.objects, cold.objects);
    EXPECT_EQ(warm.scene, cold.scene);
    EXPECT_EQ(again.objects, cold.objects);
    BuildStage();
    EXPECT_NE(HashScene().scene, warm.scene);
    World::Reset();
}

/// An object renamed to a name as long as it had, with nothing else of it changed, hashes on its new path, and so does
/// what lies below it, unchanged too; so does a new object made as the one that the hash met after its parent was.
TEST(SceneHash, AnObjectThatLiesElsewhereWithTheSameContentTakesItsOwnPath)
{
    const auto hashes = [](void (*change)()) {
        BuildStage();
        HashScene();
        change();
        const RecordedHash warm = HashScene();
        World::Reset();
        // A crowd, then an empty scene: the hashes let go of all they knew.
        for (int i = 0; i < 40; ++i)
            SceneObject::Create("Passer-by " + std::to_string(i));
        HashScene();
        World::Reset();
        HashScene();
        BuildStage();
        change();
        const RecordedHash cold = HashScene();
        World::Reset();
        return std::pair{warm.objects, cold.objects};
    };
    const auto [renamedWarm, renamedCold] = hashes([] { World::Find("Street")->name = "Avenue"; });
    EXPECT_EQ(renamedWarm, renamedCold);
    BuildStage();
    EXPECT_NE(HashScene().objects, renamedCold);
    World::Reset();

    // The banner's twin below the lamp, which had no children, so that the banner came after it.
    const auto [twinWarm, twinCold] = hashes([] {
        const Ref<SceneObject> twin = SceneObject::Create("Banner", World::Find("Stage/Crate/Lamp"));
        twin->AddComponent<HashedBanner>()->SetText("Closed");
        twin->SetActive(false);
    });
    EXPECT_EQ(twinWarm, twinCold);
}

/// A switch that a template's field turns off, or a copy of one, hashes as one that a call turns off.
TEST(SceneHash, AComponentOffByItsFieldHashesAsOneTurnedOffByACall)
{
    const auto hashOf = [](bool byTemplate, bool on) {
        Ref<SceneObject> object;
        if (byTemplate) {
            Templates::Add(R"xml(<Templates><Template name="Switch"><HashedSwitch enabled="false"/></Template>
                           </Templates>)xml");
            object = Templates::Instantiate("Switch");
            object->name = "Switch";
            if (on)
                object->GetComponent<HashedSwitch>()->SetEnabled(true);
        } else {
            object = SceneObject::Create("Switch");
            object->AddComponent<HashedSwitch>()->SetEnabled(on);
        }
        const std::vector<uint64_t> objects = HashScene().objects;
        World::Reset();
        return objects;
    };
    EXPECT_EQ(hashOf(true, false), hashOf(false, false));
    EXPECT_EQ(hashOf(true, true), hashOf(false, true));
    EXPECT_NE(hashOf(false, true), hashOf(false, false));
}

/// A replay that meets another scene than its record stops at the first hash and names the first object that differs.
TEST(SceneHash, AReplayNamesTheFirstObjectWhereTheSceneDiffers)
{
    struct Case {
        const char* change;
        void (*apply)();
        const char* divergence;
    };
    const Case cases[] = {
        {"a moved object", [] { World::Find("Stage/Crate")->SetLocalPosition({1, 2, 4}); },
         "at frame 0 Stage/Crate differs from the record"},
        {"another text", [] { World::Find("Stage/Sign")->GetComponent<Label>()->SetText("Open"); },
         "at frame 0 Stage/Sign differs from the record"},
        {"a renamed object", [] { World::Find("Stage")->Child(2).name = "Flag"; },
         "at frame 0 Stage/Flag stands where the record has another object"},
        {"an object gone", [] { World::Find("Street/Corner")->DestroyNow(); },
         "at frame 0 the scene lacks objects that the record has after Street"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.change);
        Application application;
        BuildStage();
        Recording::StartRecording({});
        application.Step();
        RunRecord record = Recording::Stop();
        World::Reset();

        BuildStage();
        test.apply();
        Recording::StartReplay(std::move(record));
        application.Step();
        EXPECT_EQ(Recording::Divergence(), test.divergence);
        Recording::Stop();
        World::Reset();
    }
}

} // namespace engine
