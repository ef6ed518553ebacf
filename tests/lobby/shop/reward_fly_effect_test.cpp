/*
 * Sends a reward icon from one corner to a counter in the opposite one and waits until the icon
 * has removed itself from the screen.
 */
#include "lobby/shop/rewards/reward_fly_effect_ui.h"
#include "support/widget_fixture.h"
#include "ui/motion/counters.h"

namespace {

using RewardFlyEffect = WidgetTest;

TEST_F(RewardFlyEffect, BurstsOutThenLandsOnItsCounterAndIsGone)
{
    const auto screen = Show(
        R"(<Sprite name="Icon" image="icon_gold" size="24" anchor="BottomLeft" with="RewardFlyEffectUI" minMoveDistance="150" maxMoveDistance="300" minSpeedFactor="20" maxSpeedFactor="40"/>
                                <Label name="Counter" literal="100" anchor="TopRight" with="UIScaleAnimation"/>)");
    const auto effect = Get<RewardFlyEffectUI>("Icon");
    // One step comes first, so that start is read from a laid-out icon.
    player.Step();
    const Vec3 start = effect->GetObject().Position();
    effect->SetDestination(Get<UIScaleAnimation>("Counter"));

    player.Step(3);
    EXPECT_NE(effect->GetObject().Position(), start) << "it moves at once";
    // Looked up by name, because the effect's own object is gone once it lands.
    player.WaitUntil([&] { return !screen->FindDescendant("Icon"); }, "the icon to land", 10);
}

} // namespace
