/*
 * Drives the robbery widgets of the battle HUD from inline layouts and reads back what their
 * labels, slider and sprites show. Each test builds its widgets with Show, fetches a component by
 * its node's name, calls its setters and runs frames where a value changes over time. The
 * attributes in a layout tie a component's fields to nodes by name, so a renamed node has to
 * change in the attribute and in the lookup alike.
 */
#include "battle/hud/robbery/robbery_ui.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"
#include "engine/ui/sprite.h"
#include "support/frames.h"
#include "support/widget_fixture.h"

namespace {

class RobberyHud : public WidgetTest {};

TEST_F(RobberyHud, LootShowsGroupedWholeNumbersAndNothingForZero)
{
    EXPECT_EQ(LootText(0), "");
    EXPECT_EQ(LootText(1234), "1,234");
    // The fraction never reaches the text: 1234567.4 reads as 1,234,567.
    EXPECT_EQ(LootText(1234567.4), "1,234,567");
    Show(R"(<Row name="Loot" with="RobberyImportIconUI" rewardIcon="Kinds" importLabel="Amount">
        <Stack name="Kinds" with="ObjectSelector"><Icon name="Gold" image="icon_gold" bind="Objs"/><Icon name="Gem" image="icon_gem" bind="Objs"/></Stack>
        <Label name="Amount"/></Row>)");
    const auto loot = Get<RobberyImportIconUI>("Loot");
    // From 0, two additions of 10 read 20, so AddImport adds to the amount held and does not
    // replace it.
    loot->SetImport(0);
    loot->AddImport(10);
    loot->AddImport(10);
    EXPECT_EQ(Get<engine::Label>("Amount")->Text(), "20");
    loot->SetMode(1);
    EXPECT_FALSE(Get("Gold")->IsActiveSelf());
    EXPECT_TRUE(Get("Gem")->IsActiveSelf());
}

TEST_F(RobberyHud, ACarCrossesTheStripOverItsArrivalTimeAndHidesOnArrival)
{
    const auto root = Show(R"(<Widget size="400 20">
        <Widget name="From" anchor="Left" size="0"/><Widget name="To" anchor="Right" size="0"/>
        <Widget name="Icon" with="RobberyCarIconUI" FromPos="From" ToPos="To" icon="Car" arriveTime="10"><Widget name="Car" size="10"/></Widget>
      </Widget>)");
    const auto car = root->FindDescendant("Car");
    RunSeconds(5.0);
    const Vec3 from = root->FindDescendant("From")->Position();
    const Vec3 to = root->FindDescendant("To")->Position();
    // Without a real distance between the ends, the midpoint check below would also pass for a car
    // that never moved.
    ASSERT_GT(to.x - from.x, 300);
    EXPECT_NEAR(car->Position().x, (from.x + to.x) / 2, 8);
    // 5.0 and 5.1 seconds together pass the arriveTime of 10, so the car has to be hidden and
    // exactly at the end.
    RunSeconds(5.1);
    EXPECT_FALSE(car->IsActiveSelf());
    EXPECT_FLOAT_EQ(car->Position().x, to.x);
}

TEST_F(RobberyHud, TheTruckFillsInRealTimeAndTheResultCountsTheLootOver)
{
    Show(R"(<Widget>
        <Row name="Truck" with="EventTruckUI" gauge="Gauge" lootedAmount="Looted" gradeSprite="Grade" duration="1">
          <Slider name="Gauge" width="100"/><Label name="Looted"/><Sprite name="Grade" image="Icon_Sgrade"/></Row>
        <Column name="Result" with="ResultRobberyUI" gradeSprite="ResultGrade" myNick="Me" opponentNick="Them" myAmount="Mine"
                opponentAmount="Theirs"><Sprite name="ResultGrade" image="Icon_Sgrade"/><Label name="Me"/><Label name="Them"/>
          <Label name="Mine"/><Label name="Theirs"/></Column>
      </Widget>)");
    const auto truck = Get<EventTruckUI>("Truck");
    // With the scale at 0 scaled time stands still, so the fill of one second can finish within
    // the 1.1 seconds only on real time.
    Time::SetScale(0);
    truck->SetLootingRatio(0.5f, 1000);
    RunSeconds(1.1);
    Time::SetScale(1);
    EXPECT_FLOAT_EQ(Get<engine::Slider>("Gauge")->Value(), 0.5f);
    EXPECT_EQ(Get<engine::Label>("Looted")->Text(), "500");
    truck->SetGrade(2);
    // The sprite is read after both calls, so the image expected for 2 has to survive the call
    // with 7.
    truck->SetGrade(7);
    EXPECT_EQ(Get<engine::Sprite>("Grade")->ImageName(), "Icon_Bgrade");

    const auto result = Get<ResultRobberyUI>("Result");
    result->SetLootedAmount(300, 1000);
    // The opponent's label starts from the whole 1,000. Mine is still empty after 1.4 seconds, and
    // by 2.7 seconds the loot is counted over: 300 here and 1000 - 300 = 700 there.
    EXPECT_EQ(Get<engine::Label>("Theirs")->Text(), "1,000");
    RunSeconds(1.4);
    EXPECT_EQ(Get<engine::Label>("Mine")->Text(), "");
    RunSeconds(1.3);
    EXPECT_EQ(Get<engine::Label>("Mine")->Text(), "300");
    EXPECT_EQ(Get<engine::Label>("Theirs")->Text(), "700");
}

} // namespace
