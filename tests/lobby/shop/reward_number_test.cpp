/*
 * Checks a number label that counts up to its value, or shows it directly with a sign.
 */
#include "support/widget_fixture.h"
#include "ui/rewards/reward_number.h"

namespace {

using RewardNumberTest = WidgetTest;

TEST_F(RewardNumberTest, CountsForLongerTheLongerTheNumber)
{
    Show(R"(<Label name="Number" with="RewardNumber" bind="label"/>)");
    const auto number = Get<RewardNumber>("Number");
    number->SetValue(1000);
    number->StartAnim();
    // The count lasts 3.2 seconds, so 1.5 falls inside it and the 2 more below bring the total to
    // 3.5, past its end.
    player.Wait(1.5f);
    const std::string halfway = player.Reads("Number");
    EXPECT_NE(halfway, "0");
    EXPECT_NE(halfway, "1,000");
    player.Wait(2);
    EXPECT_EQ(player.Reads("Number"), "1,000") << "log10(1000) + 0.2 = 3.2 seconds";
}

TEST_F(RewardNumberTest, ShowsNothingToCountAtOnceAndASignWhenShownDirectly)
{
    Show(R"(<Label name="Number" with="RewardNumber" bind="label"/>)");
    const auto number = Get<RewardNumber>("Number");
    number->SetValue(0);
    // Zero appears without StartAnim or DirectShow, and without a plus sign.
    EXPECT_EQ(player.Step().Reads("Number"), "0");
    number->SetValue(5);
    number->DirectShow();
    EXPECT_EQ(player.Step().Reads("Number"), "+5");
    number->SetValue(-5);
    number->DirectShow();
    EXPECT_EQ(player.Step().Reads("Number"), "-5");
}

} // namespace
