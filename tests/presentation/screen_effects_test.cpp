/*
 * Shows, hides and drags screen overlays by way of their manager, using small templates that the
 * fixture adds. The manager is given a template to show, keeps the instance under its own object
 * and from then on finds, hides and resets it by the template's name. The cases follow the timing
 * of overlays, the refusal of templates that cannot be used and the lean of the scope.
 */
#include "presentation/effects/screen_effect_manager.h"

#include "engine/scene/templates.h"
#include "support/frames.h"

#include <gtest/gtest.h>

namespace {

class ScreenEffects : public testing::Test {
protected:
    ScreenEffects()
    {
        // Warning has the same duration as Blood, so that its staying on screen shows that
        // isInfinite outweighs the duration.
        engine::Templates::Add(R"(<Templates>
            <Template name="Blood"><Object with="BaseScreenEffect" duration="1"/></Template>
            <Template name="Warning"><Object with="BaseScreenEffect" isInfinite="true" duration="1"/></Template>
            <Template name="Scope"><Object with="ScopeScreenEffect" isInfinite="true"/></Template>
            <Template name="NoOverlay"><Object/></Template>
        </Templates>)");
        manager = SceneObject::Create("Effects")->AddComponent<ScreenEffectManager>();
    }

    // The name must be that of an overlay shown before, since the result of Find is used without a
    // check.
    bool Shown(const std::string& name) const { return manager->Find(name)->IsActiveSelf(); }

    Ref<ScreenEffectManager> manager;
};

TEST_F(ScreenEffects, ATimedOverlayHidesItsDurationAfterTheLastShowAndAnEndlessOneStays)
{
    ASSERT_TRUE(manager->Show(engine::Templates::Find("Blood")));
    ASSERT_TRUE(manager->Show(engine::Templates::Find("Warning")));
    RunSeconds(.6);
    manager->Show(engine::Templates::Find("Blood"));
    // The second show comes at .6 s, so Blood is still there at 1.2 s, past its first end at 1 s,
    // and gone at 1.7 s, past its new end at 1.6 s.
    RunSeconds(.6);
    EXPECT_TRUE(Shown("Blood")) << "the second show restarted its time";
    RunSeconds(.5);
    EXPECT_FALSE(Shown("Blood"));
    EXPECT_TRUE(Shown("Warning"));
    EXPECT_EQ(manager->Find("Blood")->GetObject().Parent().Get(), &manager->GetObject());

    // Hiding the screen hides them all; showing it again shows none until asked by name.
    manager->Show(engine::Templates::Find("Blood"));
    manager->ShowUI(false);
    manager->ShowUI(true);
    EXPECT_FALSE(Shown("Blood"));
    EXPECT_FALSE(Shown("Warning"));
    manager->Show(engine::Templates::Find("Blood"));
    RunSeconds(.2);
    manager->Hide("Blood");
    manager->Show(engine::Templates::Find("Blood"));
    // This ends 1.1 s after the first of these shows, whose timed hide was due at 1 s, and .9 s
    // after the last, whose hide is not due yet.
    RunSeconds(.9);
    EXPECT_TRUE(Shown("Blood")) << "a hide cancelled the earlier timed hide";
}

TEST_F(ScreenEffects, WhatCannotBeLoadedShowsNothingAndChangesNothing)
{
    EXPECT_FALSE(manager->Show(Ref<SceneObject>{}));
    EXPECT_FALSE(manager->Show(engine::Templates::Find("NoOverlay")));
    EXPECT_FALSE(manager->IsLoaded("NoOverlay"));
    EXPECT_EQ(manager->GetObject().ChildCount(), 0) << "the copy without an overlay is not kept";
    manager->Hide("Unknown");
    manager->Reset("Unknown");
}

TEST_F(ScreenEffects, TheScopeLeansAtMostFifteenDegreesADragAndStandsUpWhenReset)
{
    manager->Show(engine::Templates::Find("Scope"));
    const SceneObject& scope = manager->Find("Scope")->GetObject();
    // The remainder brings the angle into -180 to 180 degrees, so that a lean to the other side
    // reads as a small negative number and not as one near 360.
    const auto roll = [&] { return std::remainder(engine::ToEuler(scope.LocalRotation()).z, 360.0f); };
    manager->OnDrag(100, 0);
    EXPECT_NEAR(roll(), 15, 1e-3) << "not 30";
    // A unit of sideways drag is .3 degrees: 100 would give 30 and is cut to 15, and -20 takes off
    // 6, which leaves 9. The vertical 40 adds nothing. Two more drags of 100 add 15 each, which
    // makes 39.
    manager->OnDrag(-20, 40);
    EXPECT_NEAR(roll(), 9, 1e-3);
    manager->OnDrag(100, 0);
    manager->OnDrag(100, 0);
    EXPECT_NEAR(roll(), 39, 1e-3) << "the total is not limited";
    manager->Reset("Scope");
    EXPECT_NEAR(glm::dot(scope.Rotation(), Quat{1, 0, 0, 0}), 1, 1e-6);
}

} // namespace
