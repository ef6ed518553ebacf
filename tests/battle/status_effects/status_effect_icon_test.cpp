/*
 * Checks that the icon bar, the crosshair gauge and the description lines follow the effects laid
 * on a gun. The fixture builds the bar from a small inline template, gives it the player, and the
 * tests then start effects that leave the gun unchanged, or ask for description lines directly.
 * They step time and compare local positions, texts and alpha, so the expected numbers rest on the
 * template's icon width of 50 and line step of 250.
 */
#include "battle/hud/gauges/player_ui_controller.h"
#include "battle/hud/status_effects/status_effect_icon_manager.h"
#include "battle/hud/status_effects/status_effect_icons.h"
#include "battle/status_effects/status_effect_actions.h"
#include "engine/scene/templates.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"
#include "engine/ui/widget.h"
#include "status_effect_fixture.h"

using namespace status_effects;

namespace {

// Sample rows with icons.
constexpr uint32_t kQuickHands = 1011;
constexpr uint32_t kHairTrigger = 1021;
constexpr uint32_t kSteadyGrip = 1031;
// Must equal iconWidth in the template below, since the expected places are multiples of it.
constexpr float kIconWidth = 50;

class EffectIcons : public StatusEffectTest {
protected:
    void SetUp() override
    {
        // The base comes first: the player it makes is the one the bar is given at the end.
        StatusEffectTest::SetUp();
        engine::Templates::Add(R"(<Templates>
            <Template name="TestEffectBar">
              <Stack with="StatusEffectIconManager" statusEffectIconTemplate="@StatusEffectIcon" sortDirection="Right"
                     iconWidth="50" statusEffectGauge="Gauge" statusEffectRemainTime="Seconds"
                     statusEffectDescTemplate="@StatusEffectDesc" descLineStep="250 0 0">
                <Widget name="Icons" bind="iconStartPivot"/>
                <Widget name="Descriptions" bind="descPivot"/>
                <Slider name="Gauge" active="false"/>
                <Label name="Seconds" literal="" active="false"/>
              </Stack>
            </Template>
          </Templates>)");
        bar = engine::Templates::Instantiate("TestEffectBar")->GetComponent<StatusEffectIconManager>();
        bar->OnLoadEnd_Battle();
        // In place before the bar meets the player, because the bar's link to the player is read
        // from this controller's statusEffectUI, which has to be empty after SetPlayer(nullptr).
        player->UIController = player->GetObject().AddComponent<PlayerUIController>();
        bar->SetPlayer(player);
    }

    /// One of the sample rows, laid on the gun as the server's word does it.
    Ref<zqStatusEffectBase> Show(uint32_t id, sSEConditionInfo end = When(Kind::OUTGAME)) const
    {
        // An empty action under an update condition that does not hold: the effect lives, and so
        // keeps its icon, without changing the gun.
        auto info = Effect(id, {}, When(Kind::OUTGAME), end);
        return OnGun(info);
    }

    std::vector<float> Places() const
    {
        // The order is that of Icons(), newest first, so the first entry belongs to the latest
        // effect.
        std::vector<float> places;
        for (const Ref<BaseStatusEffectIcon>& icon : bar->Icons())
            places.push_back(icon->GetObject().LocalPosition().x);
        return places;
    }

    /// Where the descriptions on show stand, across, in the order they came.
    std::vector<float> DescriptionPlaces() const
    {
        std::vector<float> places;
        for (const Ref<BaseStatusEffectDesc>& desc : bar->descPivot->GetComponentsInChildren<BaseStatusEffectDesc>())
            places.push_back(desc->GetObject().LocalPosition().x);
        return places;
    }

    Ref<StatusEffectIconManager> bar;
};

} // namespace

TEST_F(EffectIcons, IconsLineUpNewestFirstAndCloseUpWhenOneGoes)
{
    Show(kQuickHands);
    Show(kHairTrigger);
    const Ref<zqStatusEffectBase> newest = Show(kSteadyGrip);
    // Half a second lets the icons finish sliding; the three then stand at 0, 50 and 100.
    RunSeconds(0.5);
    ASSERT_EQ(bar->Icons().size(), 3u);
    EXPECT_EQ(bar->Icons().front()->id, kSteadyGrip);
    EXPECT_EQ(Places(), (std::vector<float>{0, kIconWidth, 2 * kIconWidth}));

    // The middle icon goes, so the oldest has to slide from 100 to 50: after 0.1 seconds it is
    // still past 50, after 0.3 it has arrived.
    gun->SEHolder->EndSE(kHairTrigger);
    RunSeconds(0.1);
    EXPECT_GT(Places().at(1), kIconWidth) << "on its way";
    RunSeconds(0.2);
    EXPECT_EQ(Places(), (std::vector<float>{0, kIconWidth}));
    EXPECT_EQ(newest->getIcon(), bar->Icons().front());
}

TEST_F(EffectIcons, AnEffectWithoutAnIconRowShowsNothing)
{
    // The id has no icon row; the effect is still created, and its icon reference stays empty.
    const Ref<zqStatusEffectBase> effect = Show(424242);
    RunFrames(1);
    EXPECT_FALSE(effect->getIcon());
    EXPECT_TRUE(bar->Icons().empty());
}

TEST_F(EffectIcons, WatchingAnotherPlayerTakesTheIconsAwayAndBringsThemBack)
{
    Show(kQuickHands);
    RunFrames(1);
    // Taking the player away clears the bar but does not end the effect, which is why giving the
    // same player back brings its icon without a new start.
    bar->SetPlayer(nullptr);
    EXPECT_TRUE(bar->Icons().empty());
    EXPECT_FALSE(player->UIController->statusEffectUI);
    bar->SetPlayer(player);
    ASSERT_EQ(bar->Icons().size(), 1u);
    EXPECT_EQ(bar->Icons().front()->id, kQuickHands);
}

TEST_F(EffectIcons, TheCrosshairGaugeCountsDownTheSecondsOfAMarkedEffect)
{
    // Seconds are rounded up for the label: 2.1 left reads 3.
    bar->SetStatusEffectGaugeParam(0.25f, 2.1f);
    EXPECT_FLOAT_EQ(bar->statusEffectGauge->Value(), 0.25f);
    EXPECT_EQ(bar->statusEffectRemainTime->Text(), "3");

    auto info = Effect(kQuickHands, {}, When(Kind::OUTGAME), When(Kind::TIMEOUT, 4));
    info->CrossHairIndicator = true;
    OnGun(info);
    // Of four seconds 2.5 are left: 2.5 / 4 = 0.625, and the label rounds up to 3. A second later
    // 1.5 / 4 = 0.375 reads 2, and with 0.5 left it reads 1.
    RunSeconds(1.5);
    EXPECT_TRUE(bar->statusEffectGauge->IsActive());
    EXPECT_NEAR(bar->statusEffectGauge->Value(), 0.625f, 0.02f) << "the share left";
    EXPECT_EQ(bar->statusEffectRemainTime->Text(), "3");
    RunSeconds(1);
    EXPECT_NEAR(bar->statusEffectGauge->Value(), 0.375f, 0.02f);
    EXPECT_EQ(bar->statusEffectRemainTime->Text(), "2");
    RunSeconds(1);
    EXPECT_EQ(bar->statusEffectRemainTime->Text(), "1");
    // This brings the time run to 4.2 seconds, past the timeout of four.
    RunSeconds(0.7);
    EXPECT_FALSE(bar->statusEffectGauge->IsActive()) << "gone with the effect";
    EXPECT_TRUE(bar->Icons().empty());
    EXPECT_FALSE(manager->IsIn(kQuickHands)) << "it deleted itself";

    // The server's end of it comes later, and changes nothing; a later effect still shows.
    gun->SEHolder->EndSE(kQuickHands);
    RunFrames(2);
    EXPECT_TRUE(gun->SEHolder->SEs.empty());
    Show(kHairTrigger);
    RunFrames(1);
    ASSERT_EQ(bar->Icons().size(), 1u);
    EXPECT_EQ(bar->Icons().front()->id, kHairTrigger);
}

TEST_F(EffectIcons, ADescriptionComesInBesideTheOnesStillShownAndTheFirstPlaceIsFreeOnceTheyHaveGone)
{
    bar->ShowStatusEffectDesc(kQuickHands);
    RunSeconds(0.3);
    bar->ShowStatusEffectDesc(kHairTrigger);
    // While the second slides in to its place, over most of its second, it keeps a place's width from the first.
    for (int frame = 0; frame < 50; ++frame) {
        RunFrames(1);
        const std::vector<float> places = DescriptionPlaces();
        // Stops the test here if a line is missing, since the next check reads both entries.
        ASSERT_EQ(places.size(), 2u) << frame;
        EXPECT_GE(places[1] - places[0], 250) << "frame " << frame;
    }
    EXPECT_FLOAT_EQ(DescriptionPlaces()[0], 0) << "the first at rest in its place";
    // Once in, the second pushes the first out, which rises away, fading as a whole, picture and all.
    const Ref<BaseStatusEffectDesc> first = bar->descPivot->GetComponentsInChildren<BaseStatusEffectDesc>().front();
    RunSeconds(0.45);
    const float fading = first->GetComponent<engine::Widget>()->Alpha();
    EXPECT_GT(fading, 0);
    EXPECT_LT(fading, 0.7f);
    RunSeconds(0.55);
    EXPECT_EQ(DescriptionPlaces(), (std::vector<float>{250})) << "the first has gone, the second keeps its place";
    RunSeconds(2.5);
    EXPECT_TRUE(DescriptionPlaces().empty());
    // With no line left, the places are given out from the start again, so this one heads for 0
    // and not for a place further on.
    bar->ShowStatusEffectDesc(kSteadyGrip);
    RunFrames(1);
    ASSERT_EQ(DescriptionPlaces().size(), 1u);
    EXPECT_GT(DescriptionPlaces()[0], 150) << "the first place again, sliding in from the middle of the screen";
    EXPECT_LE(DescriptionPlaces()[0], 240) << "a short way, not across the screen";
    // The earlier lines had faded out by the time they went back, so a reused one needs its alpha
    // set to 1 again.
    EXPECT_EQ(bar->descPivot->GetComponentInChildren<BaseStatusEffectDesc>()->GetComponent<engine::Widget>()->Alpha(),
              1)
        << "a line taken again from the pool shows whole";
    RunSeconds(1.1);
    EXPECT_EQ(DescriptionPlaces(), (std::vector<float>{0}));
}

TEST_F(EffectIcons, DescriptionsShownWhileThePanelIsHiddenGoOnceItShowsAgain)
{
    // The panel is hidden while the battle opens, as the passive skills of both crews announce themselves; one
    // description comes in before it is hidden, the others while it is.
    bar->ShowStatusEffectDesc(kQuickHands);
    RunSeconds(0.3);
    bar->GetObject().SetActive(false);
    bar->ShowStatusEffectDesc(kHairTrigger);
    bar->ShowStatusEffectDesc(kSteadyGrip);
    // Hidden time does not use the lines up: after a second inactive, some are still there on the
    // first frame shown.
    RunSeconds(1);
    bar->GetObject().SetActive(true);
    RunFrames(1);
    EXPECT_FALSE(DescriptionPlaces().empty()) << "shown for a moment";
    RunSeconds(5);
    EXPECT_TRUE(DescriptionPlaces().empty()) << "none stays on the panel for the rest of the battle";
}

TEST_F(EffectIcons, DescriptionsPastAColumnsLinesStartTheNextColumn)
{
    // With two lines to a column, the third line (index 2) falls in column 2 / 2 = 1 at place 2 %
    // 2 = 0, so its y is 1 * -60 and its x comes to rest at 0.
    bar->descLinesPerColumn = 2;
    bar->descColumnStep = {0, -60, 0};
    for (const uint32_t id : {kQuickHands, kHairTrigger, kSteadyGrip})
        bar->ShowStatusEffectDesc(id);
    RunFrames(1);
    std::vector<float> heights;
    for (const Ref<BaseStatusEffectDesc>& desc : bar->descPivot->GetComponentsInChildren<BaseStatusEffectDesc>())
        heights.push_back(desc->GetObject().LocalPosition().y);
    EXPECT_EQ(heights, (std::vector<float>{0, 0, -60})) << "two side by side, the third a column on";
    // The height is right from the first frame, while x is reached by sliding in, hence the wait
    // before it is read.
    RunSeconds(1.1);
    const auto third = bar->descPivot->GetComponentsInChildren<BaseStatusEffectDesc>().back();
    EXPECT_FLOAT_EQ(third->GetObject().LocalPosition().x, 0) << "at the head of its column";
}
