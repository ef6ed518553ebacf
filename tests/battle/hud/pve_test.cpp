/*
 * Drives the HUD of a story battle through simulated frames and seconds and checks what a player
 * would see of the clock, the wave plates, the status effect lines and the warnings. The fixtures
 * open the HUD and reach the plates through its PvE controller, which has to be in PvE mode and
 * shown before the plates behave as in a battle. Tests then start a clock or a wave, let time run,
 * and read labels, active flags or screen rectangles. Because the clock and the wave plate trade
 * places near the end, the moment at which a rectangle is read matters as much as its value.
 */
#include "battle/hud/battle_hud.h"
#include "battle/hud/gauges/battle_hp_ui_controller.h"
#include "battle/hud/input/aim_guide.h"
#include "battle/hud/pve/battle_warning_manager.h"
#include "battle/hud/pve/pve_ui_controller.h"
#include "battle/hud/pve/timer_ui.h"
#include "battle/hud/pve/wave_ui.h"
#include "battle/hud/status_effects/status_effect_icon_manager.h"
#include "battle/hud/status_effects/status_effect_icons.h"
#include "battle/roster/battle_player_controller.h"
#include "core/radio_station.h"
#include "data/master/tables/csv_manager.h"
#include "data/master/tables/skill_tables.h"
#include "engine/device/screen.h"
#include "engine/scene/world.h"
#include "engine/ui/label.h"
#include "engine/ui/localization.h"
#include "engine/ui/widget.h"

namespace {

class PveHud : public BattleHudTest {
protected:
    // The controller belongs to the opened HUD, so it can be read only after OpenHud. A test that
    // opens the HUD again has to read `pve` again too.
    PveHud() : BattleHudTest{BattleType::PVE_Story}
    {
        OpenHud();
        pve = hud->pveController;
        pve->SetPVEMode(true);
        pve->ShowUI(true);
        RunFrames(1);
    }

    // Gives the visible face and its text, such as "Normal 60", or "none" when neither face is
    // active. Normal is looked at first, so an alarm counts as shown only when the normal face is
    // off. Both faces must exist under the clock, as the lookup is used unchecked.
    std::string Shown() const
    {
        for (const auto& face : {"Normal", "Alarm"}) {
            const auto object = pve->timerUI->GetObject().FindDescendant(face);
            if (object->IsActive())
                return std::string{face} + " " + object->GetComponentInChildren<engine::Label>()->Text();
        }
        return "none";
    }

    Ref<PVEUIController> pve;
};

// With 60 seconds, 49 later the clock reads 11 on its normal face, and one second more brings 10
// and the alarm. The last wait of three seconds would reveal an end that is called again on later
// ticks.
TEST_F(PveHud, TheClockCountsDownInRealTimeWithTheAlarmFromTenAndCallsTheEndOnce)
{
    int ended = 0;
    // The callback refers to a local count, so the clock may call it only while this test's body
    // runs.
    pve->timerUI->OnEndTime = Unowned{[&ended] { ++ended; }};
    pve->StartTimer(60);
    EXPECT_EQ(Shown(), "Normal 60");
    RunSeconds(49.0);
    EXPECT_EQ(Shown(), "Normal 11");
    RunSeconds(1.0);
    EXPECT_EQ(Shown(), "Alarm 10");
    RunSeconds(10.0);
    EXPECT_EQ(Shown(), "none") << "0 hides the clock";
    EXPECT_EQ(ended, 0) << "the end comes one tick after 0 shows";
    RunSeconds(1.1);
    EXPECT_EQ(ended, 1);
    RunSeconds(3.0);
    EXPECT_EQ(ended, 1);
}

// The clock has 15 seconds left when the battle ends. Waiting 30 is more than enough for a clock
// still running to change its text and to call its end.
TEST_F(PveHud, TheBattlesEndHoldsTheClockBehindTheResultAndCallsNoEndOfItsOwn)
{
    int ended = 0;
    pve->timerUI->OnEndTime = Unowned{[&ended] { ++ended; }};
    pve->StartTimer(20);
    RunSeconds(5.0);
    EXPECT_EQ(Shown(), "Normal 15");
    hud->OnEnd_Battle();
    RunSeconds(30.0);
    EXPECT_EQ(Shown(), "Normal 15") << "the clock stands";
    EXPECT_EQ(ended, 0);
}

// The limit is 10. A total of 11 leaves 10.5, which goes to the even 10 and raises the alarm;
// rounding halves up would give 11 and none. A total of 12 leaves 11.5, which goes to 12 and stays
// normal.
TEST_F(PveHud, TheAlarmComesWhenTheRoundedTimeLeftReachesItsLimitHalvesGoingToEven)
{
    // Turning the clock off and on again ticks it at once, half a second after its start.
    for (const auto& [total, alarm] : std::vector<std::pair<int, bool>>{{11, true}, {12, false}}) {
        OpenHud();
        pve = hud->pveController;
        pve->StartTimer(total);
        RunSeconds(0.5);
        pve->timerUI->SetActive(false);
        pve->timerUI->SetActive(true);
        EXPECT_EQ(Shown().starts_with("Alarm"), alarm) << total - 0.5 << " seconds left";
    }
}

// Leaves PvE mode and the showing of the plates to the test, which can then do both in the same
// frame as the start of the clock.
class UnshownPveHud : public BattleHudTest {
protected:
    UnshownPveHud() : BattleHudTest{BattleType::PVE_Story} { OpenHud(); }
};

TEST_F(UnshownPveHud, ABattleShorterThanTheAlarmSwapsTheClockAndThePlateWhereTheLayoutPutThem)
{
    // Both are shown, and the alarm starts, in one frame: neither has been laid out yet.
    const Ref<PVEUIController> pve = hud->pveController;
    pve->SetPVEMode(true);
    pve->ShowUI(true);
    pve->ShowWaveUI("slant", "WAVE", "1", "3", 10);
    // Five seconds is already under the alarm's limit of ten, so the swap is due from the very
    // start.
    pve->StartTimer(5);
    RunSeconds(1.0);
    const Ref<TimerUI> clock = pve->timerUI;
    const Ref<ProgressWaveUI> plate = pve->progressWaveUI;
    // Without this check the two distances below could pass for nothing: if both origins had been
    // taken before the layout, they would be the same point and a swap could not be told from
    // standing still.
    EXPECT_LT(plate->originPosition.x, clock->originPosition.x) << "the plate rests left of the clock";
    EXPECT_LT(glm::distance(clock->GetObject().Position(), plate->originPosition), 0.5f);
    EXPECT_LT(glm::distance(plate->GetObject().Position(), clock->originPosition), 0.5f);
}

/// Where a widget of the HUD is on the screen.
engine::Rect BoundsOf(const SceneObject& object)
{
    return engine::Widget::Of(object)->ScreenBounds();
}

// Language and window size are set before the HUD is opened, so that its layout is made for them.
// Every pairing of the two languages and two widths gets a HUD of its own.
TEST_F(UnshownPveHud, InTheLastSecondsTheClockAndTheWavePlateTradePlacesAndCoverNothing)
{
    // The boss wave's line is the longest that the plate shows; the hint over the aim area lights up in a player's
    // first battles, beside the plate's rest.
    for (const char* language : {"English", "Korean"}) {
        for (const int width : {1280, 1600}) {
            const std::string where = Format("{0} {1}", language, width);
            engine::Localization::SetLanguage(language);
            engine::Screen::Resize(width, engine::Screen::kDefaultHeight);
            OpenHud();
            hud->ShowInGameUI(true);
            const Ref<PVEUIController> pve = hud->pveController;
            pve->SetPVEMode(true);
            pve->ShowUI(true);
            pve->ShowWaveUI("slant", engine::Localization::Get("Wave_Boss_Line"), "1", "3", 2);
            const auto guides = engine::World::FindComponents<AimGuide>();
            ASSERT_FALSE(guides.empty());
            guides.back()->touchArea->GetObject().SetActive(true);
            pve->StartTimer(12);
            // One second in, about 11 of the 12 are left and no alarm has begun, so both plates
            // are still at rest. These centres must be taken now, because they are the targets for
            // the swap. After 2.5 seconds more about 8.5 are left, which gives the swap some 1.5
            // seconds from the alarm at ten.
            RunSeconds(1.0);
            const SceneObject& clock = pve->timerUI->GetObject();
            const SceneObject& plate = pve->progressWaveUI->GetObject();
            const Vec2 clockRest = BoundsOf(clock).Center();
            const Vec2 plateRest = BoundsOf(plate).Center();
            RunSeconds(2.5);
            ASSERT_TRUE(plate.IsActive()) << where;
            // Each ends where the other rests, whatever the frames were.
            EXPECT_LT(glm::distance(BoundsOf(clock).Center(), plateRest), 1.0f)
                << where << ": the clock short of its place";
            EXPECT_LT(glm::distance(BoundsOf(plate).Center(), clockRest), 1.0f)
                << where << ": the plate short of its place";
            const engine::Rect swappedClock = BoundsOf(clock);
            const engine::Rect swappedPlate = BoundsOf(plate);
            // Holds asks for the whole plate to be on the screen, while an empty Within means that
            // two rectangles share no area.
            EXPECT_TRUE((engine::Rect{{}, engine::Screen::Size()}.Holds(swappedPlate))) << where;
            EXPECT_TRUE(swappedClock.Within(swappedPlate).IsEmpty()) << where;
            const Ref<BattlePvpHPManager> sides = hud->hpUI->pvpHP;
            const std::pair<const char*, const SceneObject*> neighbours[] = {
                {"the pause button", hud->menuUI.Get()},
                {"the opponent's HP", &sides->enemyHP->GetObject()},
                {"the player's HP", &sides->userHP->GetObject()},
                {"the hint over the aim area", &guides.back()->touchArea->GetObject()},
            };
            for (const auto& [name, neighbour] : neighbours) {
                EXPECT_TRUE(swappedPlate.Within(BoundsOf(*neighbour)).IsEmpty())
                    << where << ": the plate over " << name;
                EXPECT_TRUE(swappedClock.Within(BoundsOf(*neighbour)).IsEmpty())
                    << where << ": the clock over " << name;
            }
        }
    }
    // The loop ends in Korean at a width of 1600, settings that outlive this HUD, so they are put
    // back for whatever runs next.
    engine::Localization::SetLanguage("English");
    engine::Screen::Resize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
}

TEST_F(PveHud, TheClockAndThePlateStayClearOfTheLinesThatNameEitherSidesStatusEffects)
{
    // A duel's start names three effects on each side at once: each side's column of lines hangs under its HP.
    constexpr uint32_t kEffects[] = {1011, 1021, 1031};
    // The names come from the runtime table of the effects, as a battle's opening fills it.
    CSVManager::Instance()->skill_Status_EffectTable->SetFromMasterTable();
    hud->ShowInGameUI(true);
    for (const Vec2& window : {Vec2{1280, 720}, Vec2{1600, 720}}) {
        engine::Screen::Resize(static_cast<int>(window.x), static_cast<int>(window.y));
        pve->ShowWaveUI("slant", "Wave_Boss_Line", "1", "1", 2);
        pve->StartTimer(120);
        const Ref<BattlePvpHPManager> sides = hud->hpUI->pvpHP;
        for (const Ref<StatusEffectIconManager>& side : {sides->userStatusEffectUI, sides->enemyStatusEffectUI}) {
            side->OnLoadEnd_Battle();
            for (const uint32_t id : kEffects)
                side->ShowStatusEffectDesc(id);
        }
        // Measured early, while the lines are still up.
        RunSeconds(0.4);
        const engine::Rect clock = engine::Widget::Of(pve->timerUI->GetObject())->ScreenBounds();
        const engine::Rect plate = engine::Widget::Of(pve->progressWaveUI->GetObject())->ScreenBounds();
        int lines = 0;
        for (const Ref<StatusEffectIconManager>& side : {sides->userStatusEffectUI, sides->enemyStatusEffectUI})
            for (const Ref<BaseStatusEffectDesc>& desc :
                 side->descPivot->GetComponentsInChildren<BaseStatusEffectDesc>()) {
                const engine::Rect line = engine::Widget::Of(desc->GetObject())->ScreenBounds();
                EXPECT_TRUE(line.Within(clock).IsEmpty()) << window.x << ": a line under the clock";
                EXPECT_TRUE(line.Within(plate).IsEmpty()) << window.x << ": a line under the wave plate";
                ++lines;
            }
        // Three effects on two sides make six lines. The count also keeps the overlap checks
        // honest, as a loop over no lines would pass them all.
        EXPECT_EQ(lines, 6) << window.x;
        EXPECT_TRUE(clock.Within(plate).IsEmpty()) << window.x;
        // The clock keeps the top beside the opponent's HP, clear of it and of the menu in the middle.
        for (const SceneObject* neighbour : {hud->menuUI.Get(), &sides->enemyHP->GetObject()})
            EXPECT_TRUE(clock.Within(engine::Widget::Of(*neighbour)->ScreenBounds()).IsEmpty())
                << window.x << ": the clock over " << neighbour->name;
        // Lets this window's lines go away. If they stayed, the next pass would count them along
        // with its own six.
        RunSeconds(3.0);
    }
}

// Five seconds before and one after leave 54 of 60; counting the 20 in the background would leave
// 34.
TEST_F(PveHud, TimeInTheBackgroundDoesNotCount)
{
    pve->StartTimer(60);
    RunSeconds(5.0);
    RadioStation::BackgroundApplication();
    RunSeconds(20.0);
    RadioStation::ForgroundApplication();
    RunSeconds(1.0);
    EXPECT_EQ(Shown(), "Normal 54");
}

// ShowUI obeys the mode, while ForceShowUI brings up the clock even outside it. The wave asked for
// outside PvE mode leaves no trace: forcing the HUD to show still finds no wave for the plates.
TEST_F(PveHud, WavePlatesShowOnlyInPveModeAndTheAnnouncementHidesAfterItsTime)
{
    pve->ForceShowUI(false);
    pve->SetPVEMode(false);
    pve->ShowWaveUI("slant", "WAVE", "1", "3", 2);
    EXPECT_FALSE(pve->waveUI->IsActiveSelf());
    pve->ShowUI(true);
    EXPECT_FALSE(pve->timerUI->IsActiveSelf()) << "outside PvE mode showing the HUD hides its plates";
    pve->ForceShowUI(true);
    EXPECT_TRUE(pve->timerUI->IsActiveSelf());
    EXPECT_FALSE(pve->waveUI->IsActiveSelf()) << "before the first wave the plates have nothing to show";
    EXPECT_FALSE(pve->progressWaveUI->IsActiveSelf());

    pve->SetPVEMode(true);
    pve->ShowWaveUI("slant", "WAVE", "2", "3", 2);
    EXPECT_EQ(pve->waveUI->maxWaveLabel->Text(), "3");
    // The first wave's two seconds would end during the next wait, at 2.5 in all. The second wave
    // comes at 1.5 and so lasts until 3.5, which is why the plate is up at 2.5 and gone at 3.7.
    RunSeconds(1.5);
    pve->ShowWaveUI("slant", "WAVE", "3", "0", 2);
    RunSeconds(1.0);
    EXPECT_TRUE(pve->waveUI->IsActiveSelf()) << "a second wave restarts the wait";
    EXPECT_EQ(pve->waveUI->maxWaveLabel->Text(), "");
    EXPECT_EQ(pve->waveUI->seperateWaveLabel->Text(), "") << "an unknown maximum shows this wave alone";
    EXPECT_EQ(pve->progressWaveUI->nowWaveLabel->Text(), "3");
    RunSeconds(1.2);
    EXPECT_FALSE(pve->waveUI->IsActiveSelf());
    EXPECT_TRUE(pve->progressWaveUI->IsActiveSelf()) << "the small plate stays";
}

TEST_F(PveHud, AWaveWithARowAnnouncesItselfAndOneWithoutLeavesThePlatesAsTheyAre)
{
    // The runtime tables, as the master data's loading makes them once the game has started.
    IndexMasterData();
    engine::Localization::SetLanguage("English");
    BattlePlayerController& waves = *manager->battlePlayerController;
    waves.AddInitPlayerInfos({.wave_index = 2});
    waves.StartWave();
    ASSERT_TRUE(pve->waveUI->IsActiveSelf());
    EXPECT_EQ(pve->waveUI->nowWaveLabel->Text(), engine::Localization::Get("Wave_Number_2"));

    // No row of the wave table: nothing happens, and the plates already up stay up.
    waves.AddInitPlayerInfos({.wave_index = 77});
    // No time runs between the two starts, so the announcement cannot have hidden by its own
    // timeout, and the old number proves that the unknown wave wrote nothing.
    waves.StartWave();
    EXPECT_TRUE(pve->waveUI->IsActiveSelf());
    EXPECT_TRUE(pve->progressWaveUI->IsActiveSelf());
    EXPECT_EQ(pve->progressWaveUI->nowWaveLabel->Text(), engine::Localization::Get("Wave_Number_2"));
}

// A warning needs a ratio strictly below its threshold and damage to its own kind, so the car's
// 0.29 leaves the shooter's warning off.
TEST_F(PveHud, WarningsFireBelowTheirThresholdForTheirKindOnce)
{
    const auto& warnings = hud->battleWarningManager;
    const auto shooter = warnings->GetObject().FindDescendant("ShooterWarning");
    const auto car = warnings->GetObject().FindDescendant("CarWarning");
    warnings->OnDamage(BATTLE_OBJECT_TYPE::SHOOTER, 0.3f);
    EXPECT_FALSE(shooter->IsActive()) << "0.3 is not below 0.3";
    warnings->OnDamage(BATTLE_OBJECT_TYPE::CAR, 0.29f);
    EXPECT_FALSE(shooter->IsActive());
    EXPECT_TRUE(car->IsActive());
    warnings->OnDamage(BATTLE_OBJECT_TYPE::SHOOTER, 0.29f);
    EXPECT_TRUE(shooter->IsActive());
    EXPECT_EQ(shooter->GetComponentInChildren<engine::Label>()->Text(), "Your health is low!");
    // Hidden by hand, so that a second firing would be seen to bring it back.
    shooter->SetActive(false);
    warnings->OnDamage(BATTLE_OBJECT_TYPE::SHOOTER, 0.1f);
    EXPECT_FALSE(shooter->IsActive()) << "once a battle";

    // Zero is a case of its own, as no ratio of 0.99 is below it. The entry is given no object to
    // show, so its `used` flag is what tells that it fired.
    warnings->warningMessageList.push_back({.hpRatio = 0, .targetType = BATTLE_OBJECT_TYPE::DRIVER});
    warnings->OnDamage(BATTLE_OBJECT_TYPE::DRIVER, 0.99f);
    EXPECT_TRUE(warnings->warningMessageList.back().used) << "a threshold of 0 fires on any damage";
}

} // namespace
