/*
 * Drives the opened battle HUD through a fight's load, start, play and end, and checks what a
 * player would see. The fixture is also an engine object, so it can subscribe to the load events
 * and record them in order. Tests open the HUD with OpenHud, call the battle's event methods by
 * hand, and step time with RunFrames or RunSeconds, since routines, trails and fades move on only
 * as frames run. Layout tests compare the screen bounds of widgets, and visibility tests compare a
 * widget's own active flag or its effective one.
 */
#include "battle/hud/in_game_ui.h"
#include "battle/hud/pve/timer_ui.h"

#include "battle/hud/battle_hud.h"
#include "battle/hud/count_down/battle_count_down.h"
#include "battle/hud/emoji_manager.h"
#include "battle/hud/emotes/emoji.h"
#include "battle/hud/gauges/battle_hp_ui_controller.h"
#include "battle/hud/gauges/hp_gauge.h"
#include "battle/hud/panels/battle_fire_ui_controller.h"
#include "battle/hud/pve/pve_ui_controller.h"
#include "battle/hud/status_effects/status_effect_icon_manager.h"
#include "battle/hud/status_effects/status_effect_icons.h"
#include "core/radio_station.h"
#include "core/zq_scene_manager.h"
#include "data/master/tables/csv_manager.h"
#include "data/master/tables/skill_tables.h"
#include "engine/base/format.h"
#include "engine/device/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/localization.h"
#include "engine/ui/slider.h"
#include "engine/ui/sprite.h"
#include "presentation/effects/screen_effect_manager.h"

#include <gmock/gmock.h>

#include <cmath>
#include <set>
#include <string>
#include <utility>

// The notices tests use CloseListener as well and do not register it themselves.
ENGINE_REGISTER(CountingBattleManager)
ENGINE_REGISTER(CloseListener)

namespace {

// Being an engine object lets the fixture pass itself and a member function to the RadioStation
// events; `heard` then keeps the order in which they came.
class HudRoot : public BattleHudTest, public engine::Object {
public:
    using BattleHudTest::BattleHudTest;

    void Heard() { heard.push_back("loaded"); }
    void HeardStart() { heard.push_back("start"); }

    std::vector<std::string> heard;
};

class StoryHudRoot : public HudRoot {
public:
    // The battle type goes in through the inherited constructor, so it is set before a test opens
    // the HUD.
    StoryHudRoot() : HudRoot{BattleType::PVE_Story} {}
};

TEST_F(HudRoot, ComingToLifeReportsTheLoadOnceAndRegistersWithTheBattle)
{
    // Both listeners go on before OpenHud, because the load is reported as the HUD comes to life
    // and a later listener would miss it. Three frames then run so that a report repeated on a
    // later frame would show up as a third entry.
    RadioStation::OnDuelLoadStart.Add(this, &HudRoot::HeardStart);
    RadioStation::OnDuelLoaded.Add(this, &HudRoot::Heard);
    OpenHud();
    RunFrames(3);

    EXPECT_EQ(heard, (std::vector<std::string>{"start", "loaded"}));
    EXPECT_EQ(manager->loadEnds, 1);
    EXPECT_TRUE(zqSceneManager::Instance()->battleInitialized);
    EXPECT_EQ(GameManager::Instance()->inGameUI(), hud);
}

TEST_F(HudRoot, TheCountDownOfTheFirstCharacterPlaysBeforeTheScreenShows)
{
    OpenHud();
    // Loading picks the count-down by character, here "CountDown_Vera". It also hides the fire
    // button, which stays hidden until OnStartAfter_Battle.
    hud->OnLoaded_Battle();
    EXPECT_FALSE(hud->fireUI->fireButton->IsActive()) << "hidden from the load on";
    const auto countDown = hud->countDown->loadedCountDown();
    ASSERT_TRUE(countDown);
    EXPECT_EQ(countDown->name, "CountDown_Vera");
    EXPECT_NE(countDown, hud->countDown->skeletalList[0].skeletalObject) << "a copy of the template's entry";

    const RoutineHandle start = hud->StartRoutine(hud->OnStart_Battle());
    EXPECT_TRUE(countDown->IsActive());
    // The two waits bracket the end of the step: the routine still runs half a second before
    // timePerStep has passed and has ended half a second after it.
    RunSeconds(hud->countDown->timePerStep - 0.5);
    EXPECT_TRUE(start.IsRunning());
    RunSeconds(1);
    EXPECT_FALSE(start.IsRunning());

    // The start routine only plays the count-down. This second routine swaps it for the controls,
    // so the fire button is checked after it and not before.
    hud->StartRoutine(hud->OnStartAfter_Battle());
    RunFrames(2);
    EXPECT_TRUE(hud->fireUI->fireButton->IsActive());
    EXPECT_FALSE(hud->countDown->IsActive());
}

TEST_F(HudRoot, TheCharactersNameUnderTheCallToFightStandsOnABackingThatHidesTheRoadBehindIt)
{
    OpenHud();
    hud->OnLoaded_Battle();
    const Ref<SceneObject> countDown = hud->countDown->loadedCountDown();
    ASSERT_TRUE(countDown);
    hud->StartRoutine(hud->OnStart_Battle());
    // This stops 0.3 seconds short of the step's end, while the call to fight and the name are
    // still up.
    RunSeconds(hud->countDown->timePerStep - 0.3);

    const std::string name = engine::Localize("Character_Vera");
    Ref<engine::Label> label;
    // The label is found by its localized text, not by an object name, so the test holds if the
    // count-down's hierarchy is rearranged.
    for (const Ref<engine::Label>& shown : countDown->GetComponentsInChildren<engine::Label>())
        if (shown->PlainText() == name)
            label = shown;
    ASSERT_TRUE(label) << "the name shows with the call to fight";
    // Something dark enough is drawn right behind the whole name, or the rival's headlights shine through it.
    bool backed = false;
    // Climbs from the label through its parents and stops at the first sprite that will do. It
    // needs an image, must cover the whole label, and its colour's alpha times its drawn alpha
    // must reach 0.6: 0.8 times 0.7 gives 0.56 and fails.
    for (Ref<engine::Widget> behind = label->ParentWidget(); behind && !backed; behind = behind->ParentWidget()) {
        const auto* sprite = dynamic_cast<const engine::Sprite*>(behind.Get());
        backed = sprite && !sprite->ImageName().empty() && sprite->GetColor().a * sprite->DrawnAlpha() >= 0.6f &&
                 BoundsOf(behind).Holds(BoundsOf(label));
    }
    EXPECT_TRUE(backed);
}

TEST_F(StoryHudRoot, AStoryBattleHasNoCountDown)
{
    OpenHud();
    hud->OnLoaded_Battle();
    EXPECT_FALSE(hud->countDown->loadedCountDown());
    // With no count-down loaded the routine has nothing to wait for. No frame is run before the
    // check, so a single yield in it would fail the test.
    const RoutineHandle start = hud->StartRoutine(hud->OnStart_Battle());
    EXPECT_FALSE(start.IsRunning()) << "ends in the frame it starts";
}

TEST_F(HudRoot, OnlyTheForcedFormHidesThePveHud)
{
    OpenHud();
    // The timer is forced on first, so the later checks start from a visible timer.
    hud->pveController->ForceShowUI(true);
    // Both calls pass the same ten flags, with the ninth alone false. Any difference in the timer
    // therefore comes from the forced form and not from the arguments.
    hud->ShowInGameUI(true, true, true, true, true, true, true, true, false, true);
    EXPECT_TRUE(hud->pveController->timerUI->IsActiveSelf());
    hud->ForceShowInGameUI(true, true, true, true, true, true, true, true, false, true);
    EXPECT_FALSE(hud->pveController->timerUI->IsActiveSelf());
}

TEST_F(HudRoot, TakingEveryPartAwayHidesTheOverlaysAndKeepingOneLeavesThem)
{
    OpenHud();
    ASSERT_TRUE(hud->screenEffectManager->Show("", "LowHP"));
    const Ref<BaseScreenEffect> warning = hud->screenEffectManager->Find("LowHP");
    // One true flag is enough to keep the low-HP overlay. It goes in the next call, where all ten
    // are false.
    hud->ForceShowInGameUI(true, false, false, false, false, false, false, false, false, false);
    EXPECT_TRUE(warning->IsActiveSelf()) << "the gauges still show";
    hud->ForceShowInGameUI(false, false, false, false, false, false, false, false, false, false);
    EXPECT_FALSE(warning->IsActiveSelf());
}

TEST_F(HudRoot, TheFirstGaugeOfAUnitStaysAndDriversKeepTheirStateWhenAllAreHidden)
{
    OpenHud();
    // Builds a gauge set from a named template. The type is written onto the gauge because hiding
    // them all treats drivers differently from cars.
    const auto gaugeOf = [](const char* name, ZANTO::HP_GAUGE_TYPE type) {
        auto set = Make<HpUISet>();
        const auto gauge = engine::Templates::Instantiate(name)->GetComponent<ZantoHPGauge>();
        gauge->gaugeType = type;
        set->SetHPGauge(gauge);
        return set;
    };
    const auto car = gaugeOf("CAR_HP_GAUGE", ZANTO::HP_GAUGE_TYPE::CAR_HP_GAUGE);
    const auto driver = gaugeOf("DRIVER_HP_GAUGE", ZANTO::HP_GAUGE_TYPE::DRIVER_HP_GAUGE);
    // Unit 7 is given two sets and keeps the first. The driver's set is then added under unit 8 so
    // that ActivateHpUIAll reaches it too.
    hud->AddHpUI(7, car);
    hud->AddHpUI(7, driver);
    hud->AddHpUI(8, driver);
    EXPECT_EQ(hud->unitHpGauages.at(7), car);

    hud->ActivateHpUIAll(false);
    EXPECT_FALSE(car->HPGauge()->IsActiveSelf());
    EXPECT_TRUE(driver->HPGauge()->IsActiveSelf());
}

TEST_F(HudRoot, AGaugeFedWhileHiddenShowsItsValuesTheFrameItComesIntoView)
{
    const auto gauge = engine::Templates::Instantiate("SHOOTER_HP_GAUGE")->GetComponent<ZantoHPGauge>();
    gauge->GetObject().SetActive(false);
    // The gauge is inactive and no frame is run, so InitHpInfo itself has to place the bars. The
    // arguments give 400 / 1000 = 0.4 for the current points and 800 / 1000 = 0.8 for the
    // recoverable part.
    gauge->InitHpInfo(400, 800, 1000);
    EXPECT_FLOAT_EQ(gauge->fast->Value(), 0.4f);
    EXPECT_FLOAT_EQ(gauge->slow->Value(), 0.4f);
    EXPECT_FLOAT_EQ(gauge->potionRecover->Value(), 0.4f);
    ASSERT_TRUE(gauge->recover);
    EXPECT_FLOAT_EQ(gauge->recover->Value(), 0.8f);
}

TEST_F(HudRoot, ALossComingAfterTheGaugesFrameShowsOnItsBarAsOnItsNumberAndOnlyTheLostPartTrails)
{
    OpenHud();
    const Ref<ZantoHPGauge> rival = hud->hpUI->pvpHP->enemyHP->shooterHPGauge;
    // Starts the rival at 40 of 100, so the bars stand at 0.4 before the hit that takes
    // everything.
    rival->InitHpInfo(40, 100, 100);
    RunFrames(1);

    // The last hit is heard after the gauge has had this frame: the frame is drawn with both showing it.
    rival->SetHpInfo(0, 100, 100, {}, false);
    // Number and bar are read before another frame runs: a loss has to reach both within
    // SetHpInfo, or the last frame drawn would show points that are gone.
    EXPECT_EQ(rival->text->Text(), "0");
    EXPECT_FLOAT_EQ(rival->fast->Value(), 0);
    RunFrames(1);
    // One frame after the loss the trailing bar has barely left 0.4, while the fast bar is already
    // at 0.
    EXPECT_GT(rival->slow->Value(), 0.3f) << "the part just lost trails behind";
    EXPECT_NE(rival->slow->BarColor(), rival->fast->BarColor()) << "the trail would read as hit points left";

    // A gain still climbs.
    rival->SetHpInfo(50, 100, 100, {}, false);
    // A gain is treated the other way round: the target is 0.5, yet right after the call the bar
    // is still near 0, since it climbs over the following frames.
    EXPECT_LT(rival->fast->Value(), 0.01f);
}

TEST_F(HudRoot, AHitSwellsAnHpNumberOverItsNeighboursAndMovesNoneOfThem)
{
    OpenHud();
    hud->ShowInGameUI(true);
    const Ref<BattlePlayerHPUI> side = hud->hpUI->pvpHP->enemyHP;
    const Ref<ZantoHPGauge> shooter = side->shooterHPGauge;
    shooter->InitHpInfo(4000, 4000, 4000);
    RunFrames(1);
    // The resting size and both bounds are taken before the hit, as the reference for the checks
    // made during the swell.
    const float resting = shooter->text->FontSize();
    const engine::Rect car = BoundsOf(side->carHPGauge);
    const engine::Rect panel = BoundsOf(side);

    // Halfway through the swell the number is at its largest and four digits wide.
    shooter->SetHpInfo(3999, 4000, 4000, {}, false);
    // Going from 4000 to 3999 keeps four digits, so a wider number comes from the swell alone and
    // not from an extra digit.
    RunSeconds(0.2);
    ASSERT_GT(shooter->text->FontSize(), resting) << "the number swells as the hit lands";
    EXPECT_EQ(BoundsOf(side->carHPGauge).min, car.min) << "the car's gauge under it stays put";
    // Both corners are compared, so neither growth nor a shift of the panel can slip through.
    EXPECT_EQ(BoundsOf(side).max, panel.max) << "the panel keeps its size";
    EXPECT_EQ(BoundsOf(side).min, panel.min);
    EXPECT_TRUE(panel.Holds(BoundsOf(shooter->text))) << "and the swollen number stays on it";
}

TEST_F(HudRoot, EachSidesEmoteBubbleStandsBesideItsHpPanelAndCoversNoneOfIt)
{
    OpenHud();
    hud->ShowInGameUI(true);
    const auto& panels = hud->hpUI->pvpHP;
    const auto& emotes = hud->emojiManager;
    for (const auto& [bubble, panel] :
         {std::pair{emotes->userEmoji, panels->userHP}, std::pair{emotes->enemyEmoji, panels->enemyHP}}) {
        const engine::Rect shown = BoundsOf(bubble);
        // Within gives the overlap of two rectangles, so an empty result means that the bubble
        // covers no part of the panel.
        EXPECT_TRUE(shown.Within(BoundsOf(panel)).IsEmpty()) << bubble->GetObject().name;
        // An empty overlap would also hold for a bubble far below. The centres must therefore
        // differ in height by less than the bubble's own height.
        EXPECT_LT(std::abs(shown.Center().y - BoundsOf(panel).Center().y), shown.Size().y) << "beside it, not below";
    }
}

TEST_F(HudRoot, AnEmoteGoesWithTheHudAndNoneComesUpWhileItIsAway)
{
    // The end of a duel takes the HUD away for its cut-scene and result: an emote still showing would stay over both,
    // and one that the rival sends then would come up over them.
    for (const auto& player : {me, enemy})
        player->playerInfo->shooters.front()->shooterBaseInfo->characterID = 1;
    OpenHud();
    hud->OnLoaded_Battle();
    hud->ShowInGameUI(true);
    const Ref<Emoji> bubble = hud->emojiManager->enemyEmoji;
    const auto& emotes = bubble->emojiList();
    // The test plays emotes 0 and 1, so the character needs at least two.
    ASSERT_GE(emotes.size(), 2u);
    bubble->PlayEmoji(0);
    RunFrames(1);
    ASSERT_TRUE(emotes[0]->IsActiveSelf());

    hud->ShowInGameUI(false);
    EXPECT_FALSE(emotes[0]->IsActiveSelf()) << "taken down with the HUD";
    bubble->PlayEmoji(1);
    // Half a second is allowed so that an emote which starts late would be caught as well.
    RunSeconds(0.5);
    EXPECT_FALSE(emotes[1]->IsActiveSelf()) << "none comes up while the HUD is away";

    hud->ShowInGameUI(true);
    bubble->PlayEmoji(1);
    RunFrames(1);
    EXPECT_TRUE(emotes[1]->IsActiveSelf()) << "back with the HUD";
    // An emote takes itself down after timeDuration; the extra half second leaves room for its
    // end.
    RunSeconds(bubble->timeDuration + 0.5);
    EXPECT_FALSE(emotes[1]->IsActiveSelf()) << "and gone after its time";
}

TEST_F(HudRoot, TheLinesNamingEachSidesStatusEffectsComeAndGoClearOfItsGaugesAndIcons)
{
    // A duel's start brings three effects to each side at once: their icons join the panel and their lines slide in
    // under it, stay, and fade as the newest pushes the older ones out.
    constexpr uint32_t kEffects[] = {1011, 1021, 1031};
    OpenHud();
    // The table is filled before the effects are added, since their lines take their text from it.
    CSVManager::Instance()->skill_Status_EffectTable->SetFromMasterTable();
    hud->ShowInGameUI(true);
    const auto& sides = hud->hpUI->pvpHP;
    // The lines are checked at two widths because a wider screen can move the panels, gauges and
    // icons relative to each other.
    for (const int width : {1280, 1600}) {
        engine::Screen::Resize(width, engine::Screen::kDefaultHeight);
        for (const auto& [panel, effects] : {std::pair{sides->userHP, sides->userStatusEffectUI},
                                             std::pair{sides->enemyHP, sides->enemyStatusEffectUI}}) {
            effects->OnLoadEnd_Battle();
            for (const uint32_t id : kEffects) {
                effects->AddStatusEffectIcon(id);
                effects->ShowStatusEffectDesc(id);
            }
        }
        // A set keeps one message per distinct overlap, so a line that lies over an icon for 100
        // frames is reported once.
        std::set<std::string> covered;
        int framesShown = 0;
        // Six hundred frames are a ceiling. The loop normally leaves on the first frame without a
        // line, and reaching the ceiling means that the lines never went.
        for (int frame = 0; frame < 600; ++frame) {
            RunFrames(1);
            bool shown = false;
            for (const auto& [panel, effects] : {std::pair{sides->userHP, sides->userStatusEffectUI},
                                                 std::pair{sides->enemyHP, sides->enemyStatusEffectUI}}) {
                // The bounds are taken anew on each frame, because icons join the panel and lines
                // slide while the loop runs.
                std::vector<std::pair<std::string, engine::Rect>> beneath{
                    {"shooter gauge", BoundsOf(panel->shooterHPGauge)}, {"car gauge", BoundsOf(panel->carHPGauge)}};
                for (const Ref<BaseStatusEffectIcon>& icon : effects->Icons())
                    beneath.emplace_back("icon", BoundsOf(icon));
                for (const Ref<BaseStatusEffectDesc>& line :
                     effects->descPivot->GetComponentsInChildren<BaseStatusEffectDesc>()) {
                    shown = true;
                    for (const auto& [what, bounds] : beneath)
                        if (!BoundsOf(line).Within(bounds).IsEmpty())
                            covered.insert(engine::Format("{0}: {1}'s line \"{2}\" over its {3}", width,
                                                          panel->GetObject().name, line->descLabel->Text(), what));
                }
            }
            if (!shown)
                break;
            ++framesShown;
        }
        EXPECT_THAT(covered, testing::IsEmpty());
        // Without this lower bound the test would pass when no line ever appeared: the loop would
        // break on its first frame with nothing covered.
        EXPECT_GT(framesShown, 60) << width << ": the lines were seen";
        EXPECT_LT(framesShown, 600) << width << ": and went";
    }
}

} // namespace
