/*
 * Checks that a label and a button asked for anew in every frame appear, report a click once and
 * vanish when no longer asked for.
 */
#include "engine/ui/immediate_gui.h"
#include "engine/ui/label.h"
#include "support/widget_fixture.h"

using namespace engine;

namespace {

/// Asks for a label and a button in every frame, as a developer tool does.
struct OverlayUser : Component {
    void OnFrame() override
    {
        ImmediateGui::Label({10, 20}, {200, 30}, "Overlay text", {.fontSize = 18});
        if (ImmediateGui::Button({100, 300}, {160, 50}, "Press me"))
            ++clicks;
    }

    int clicks = 0;

    ENGINE_COMPONENT(OverlayUser, Component)
};
ENGINE_REGISTER(OverlayUser)

class ImmediateGuiTest : public WidgetTest {};

TEST_F(ImmediateGuiTest, ShowsWhatEachFrameAsksForAndReportsClicksOnce)
{
    Show("");
    const Ref<OverlayUser> user = SceneObject::Create("Tool")->AddComponent<OverlayUser>();
    player.Step(2);
    ASSERT_TRUE(player.Sees("Overlay text"));
    const Rect bounds = player.Find("Overlay text")->ScreenBounds();
    EXPECT_NEAR(bounds.min.x, 10, 1);
    EXPECT_NEAR(bounds.Size().x, 200, 1);
    EXPECT_NEAR(bounds.Size().y, 30, 1);
    // The label was asked for in more than one frame, so a count of 1 means that it is not added
    // again each time.
    EXPECT_EQ(ImmediateGui::LabelCount(), 1);
    EXPECT_EQ(ImmediateGui::ButtonCount(), 1);

    // Button may return true in just one of the frames run here.
    player.Tap("Press me").Step(3);
    EXPECT_EQ(user->clicks, 1);

    // A disabled component gets no OnFrame, so nothing is asked for.
    user->SetEnabled(false);
    player.Step(2);
    EXPECT_FALSE(player.Sees("Overlay text"));
    EXPECT_FALSE(player.Sees("Press me"));
}

} // namespace
