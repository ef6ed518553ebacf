/*
 * Checks the sample components for timed calls, pooling, copying, grid cells and the save menu,
 * along with the two ways in which TestGameController follows a target. Components that act over
 * time are run with RunSeconds or RunFrames and judged by log lines or by objects counted in the
 * world. The grid cell and menu tests call their methods directly and run no frames. Where a
 * component acts as soon as it is active, its object is kept inactive until its fields are set.
 */
#include "tools/samples/popup_samples.h"
#include "tools/samples/service_samples.h"

#include "core/object_pool.h"
#include "engine/scene/world.h"
#include "engine/ui/label.h"
#include "support/frames.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

namespace {

TEST(TestGameController, CallsItsSevenInvokesOneSecondApartInOrder)
{
    // Capturing begins before the component exists, so no early message can be missed.
    const LogCapture log;
    SceneObject::Create("Controller")->AddComponent<TestGameController>();
    // Half a second past the third call and half a second before the fourth, so small timing
    // differences cannot change the result. The second run ends at 7.5 seconds, just as far past
    // the seventh.
    RunSeconds(3.5);
    EXPECT_TRUE(log.Has("called invoke 3"));
    EXPECT_FALSE(log.Has("called invoke 4"));
    RunSeconds(4);
    std::vector<std::string> invokes;
    for (const engine::LogMessage& message : log.messages) {
        // Whatever stands before the words is cut off, so the comparison rests on the call numbers
        // alone. Comparing the whole list also catches a call that is repeated or out of order.
        if (message.text.find("called invoke") != std::string::npos)
            invokes.push_back(message.text.substr(message.text.find("called invoke")));
    }
    EXPECT_EQ(invokes,
              (std::vector<std::string>{"called invoke 1", "called invoke 2", "called invoke 3", "called invoke 4",
                                        "called invoke 5", "called invoke 6", "called invoke 7"}));
}

TEST(zqPoolTest, KeepsASteadyNumberOutAndReusesWhatComesBack)
{
    const Ref<SceneObject> original = SceneObject::Create("Spark");
    // The original is inactive, so it never counts as a spark that is out, though it may count
    // among those made.
    original->SetActive(false);
    original->AddComponent<zqObjectPoolElement>();
    SceneObject::Create("Spawner")->AddComponent<zqPoolTest>()->original = original;
    const auto count = [] {
        std::pair<int, int> outAndAll;
        for (const Ref<zqObjectPoolElement>& element : engine::World::FindComponents<zqObjectPoolElement>()) {
            outAndAll.first += element->GetObject().IsActive();
            ++outAndAll.second;
        }
        return outAndAll;
    };
    // Three seconds is longer than the two-second life of a spark, so by now returns keep pace
    // with spawns and the two counts can be compared.
    RunSeconds(3);
    const auto [outEarlier, madeEarlier] = count();
    RunSeconds(1);
    const auto [out, made] = count();
    // Each goes back after two seconds, so as many are out as were spawned in the last two.
    EXPECT_NEAR(out, outEarlier, 2);
    EXPECT_GT(out, 50);
    // More than 50 out with a life of two seconds means over 25 spawned in the last second;
    // without reuse the total would have grown by about that many.
    EXPECT_LE(made, madeEarlier + 2) << "what comes back is spawned again";
}

TEST(TestSceneObjectCreator, PutsEachCopyOneStepFurther)
{
    const Ref<SceneObject> original = SceneObject::Create("Crate");
    const Ref<SceneObject> creatorObject = SceneObject::Create("Creator");
    // Hidden before the component is added, so nothing is copied while original is still unset.
    creatorObject->SetActive(false);
    const Ref<TestSceneObjectCreator> creator = creatorObject->AddComponent<TestSceneObjectCreator>();
    creator->original = original;
    // Every activation makes one copy, and the position carries over while the object is hidden:
    // the three land at z 0, 1 and 2.
    for (int i = 0; i < 3; ++i) {
        creatorObject->SetActive(true);
        creatorObject->SetActive(false);
    }
    std::vector<float> depths;
    for (const Ref<SceneObject>& root : engine::World::Roots()) {
        // Copies keep the name of the original and stand at the root, so the original itself has
        // to be left out by identity.
        if (root->name == "Crate" && root != original)
            depths.push_back(root->Position().z);
    }
    EXPECT_EQ(depths, (std::vector<float>{0, 1, 2}));
}

TEST(TestGridCell, ShowsItsOwnKindOfDataOnly)
{
    const Ref<SceneObject> object = SceneObject::Create("Cell");
    const Ref<TestGridCell> cell = object->AddComponent<TestGridCell>();
    cell->label = object->AddComponent<engine::Label>();
    cell->UpdateCellData(Any{TestGridCellData{"aaa1"}});
    EXPECT_EQ(cell->label->Text(), "aaa1");
    // Data of another type is ignored, and the label keeps its last text instead of being cleared.
    cell->UpdateCellData(Any{TestPopupData{3}});
    EXPECT_EQ(cell->label->Text(), "aaa1");
}

TEST(TestMenuItem, SavesAsTablesOnlyForTheTablesMenu)
{
    EXPECT_FALSE(TestMenuItem::IsCsvSave());
    *TestMenuItem::SaveMasterMenuInEditor = TestMenuItem::SaveMasterCsvMenu;
    EXPECT_TRUE(TestMenuItem::IsCsvSave());
    *TestMenuItem::SaveMasterMenuInEditor = TestMenuItem::SaveMasterByteMenu;
    // The chosen menu is shared by the whole class and outlives the test, which therefore ends on
    // the byte menu, where the first check expects to start.
    EXPECT_FALSE(TestMenuItem::IsCsvSave());
}

} // namespace

// Both followers start at x 0 with the target at 10. The lerped one covers 0.02 of the remaining
// way per frame: 10 * 0.02 = 0.2, then 0.2 + 9.8 * 0.02 = 0.396, so its steps shrink as it gets
// nearer.
TEST(TestGameController, TheSmoothedObjectArrivesAtOnceAndTheLerpedOneGoesAFiftiethOfTheWay)
{
    const Ref<SceneObject> target = SceneObject::Create("Target");
    target->SetPosition({10, 0, 0});
    const Ref<SceneObject> smooth = SceneObject::Create("Smooth");
    const Ref<SceneObject> lerp = SceneObject::Create("Lerp");
    const Ref<TestGameController> controller = SceneObject::Create("Controller")->AddComponent<TestGameController>();
    controller->targetObject = target;
    controller->smoothObject = smooth;
    controller->lerpObject = lerp;
    RunFrames();
    EXPECT_NEAR(smooth->Position().x, 10, 1e-3f);
    EXPECT_NEAR(lerp->Position().x, 0.2f, 1e-5f);
    RunFrames();
    EXPECT_NEAR(lerp->Position().x, 0.2f + 9.8f * 0.02f, 1e-4f);
}
