/*
 * Checks how hits turn into floating damage numbers: the look a hit gets, when its number appears,
 * how it flies and when it goes. The fixture opens the HUD, puts the battle into its duel and
 * sends hits on the enemy's main shooter to the display. The tests then step time and read text,
 * position and bounds from the DamageNumber components below it. The battle state matters
 * throughout, since its change to End clears what is shown and keeps new numbers and icons away.
 * Two tests of plain lookups need no HUD.
 */
#include "battle/camera/in_game_camera_manager.h"
#include "battle/hud/battle_hud.h"
#include "battle/hud/damage/damage_number.h"
#include "battle/hud/damage/damage_number_display.h"
#include "battle/hud/damage/last_damage_info_ui.h"
#include "battle/units/shooters/driver.h"
#include "engine/device/screen.h"
#include "engine/render/camera.h"
#include "engine/ui/label.h"
#include "engine/ui/widget.h"
#include "net/protocol/battle_records.h"

#include <map>
#include <optional>
#include <tuple>

using ZantoPacket::AttackTypeEnum;
using ZantoPacket::DefenseTypeEnum;
using ZantoPacket::EnumLastDamageInfo;

namespace {

// The other fields keep their defaults; a test that needs a travel time or a point of impact sets
// it on the record afterwards.
ZantoPacket::DamageTypeUnit Hit(AttackTypeEnum attack, DefenseTypeEnum defense)
{
    return {.attack_type = attack, .defense_type = defense};
}

TEST(DamageKinds, AHitLooksAsItsAttackAndWhereItLanded)
{
    using enum AttackTypeEnum;
    using enum DefenseTypeEnum;
    // Each row gives one hit's look on a shooter and on a car, as the two read it differently. A
    // head hit changes only the shooter's look and an engine hit only the car's: a critical engine
    // hit is Critical on the one and CriticalEngine on the other.
    const std::vector<std::tuple<AttackTypeEnum, DefenseTypeEnum, ShooterDamageUIType, CarDamageUIType>> cases{
        {AtkInitial, DefInitial, ShooterDamageUIType::Dot, CarDamageUIType::Normal},
        {AtkNormal, DefShooterBody, ShooterDamageUIType::Normal, CarDamageUIType::Normal},
        {AtkNormal, DefShooterHead, ShooterDamageUIType::Head, CarDamageUIType::Normal},
        {AtkCritical, DefShooterBody, ShooterDamageUIType::Critical, CarDamageUIType::Critical},
        {AtkCritical, DefShooterHead, ShooterDamageUIType::CriticalHead, CarDamageUIType::Critical},
        {AtkNormal, DefCarEngine, ShooterDamageUIType::Normal, CarDamageUIType::Engine},
        {AtkCritical, DefCarEngine, ShooterDamageUIType::Critical, CarDamageUIType::CriticalEngine},
    };
    for (const auto& [attack, defense, shooter, car] : cases) {
        EXPECT_EQ(ShooterDamageKind(Hit(attack, defense)), shooter) << EnumName(attack) << " " << EnumName(defense);
        EXPECT_EQ(CarDamageKind(Hit(attack, defense)), car) << EnumName(attack) << " " << EnumName(defense);
    }
}

TEST(KilledBy, TheDamageLineSaysHowTheFinalBlowLanded)
{
    using enum EnumLastDamageInfo;
    // The source is looked at before the type: type 3 from a status effect reads as Dot, but from
    // a gun as Headshot. Types 2 and 4 are critical without and with the head, and 0 and 1 both
    // read as Regular.
    const std::vector<std::tuple<EnumLastDamageInfo, int32_t, std::string>> cases{
        {LDI_STATUSEFFECT, 3, "Label_BattleResult_KilledBy_DmgType_Dot"},
        {LDI_GUN, 3, "Label_BattleResult_KilledBy_DmgType_Headshot"},
        {LDI_GUN, 2, "Label_BattleResult_KilledBy_DmgType_Critical"},
        {LDI_SKILL, 4, "Label_BattleResult_KilledBy_DmgType_CriticalHeadshot"},
        {LDI_GUN, 1, "Label_BattleResult_KilledBy_DmgType_Regular"},
        {LDI_DRIVER, 0, "Label_BattleResult_KilledBy_DmgType_Regular"},
    };
    for (const auto& [from, type, key] : cases)
        EXPECT_EQ(KilledByDamageKey({.FromWhere = from, .nType = type}), key) << EnumName(from) << " " << type;
}

class DamageNumbers : public BattleHudTest {
protected:
    DamageNumbers()
    {
        // The HUD has to live through its first frame before its display is used, and the duel
        // must be on before any hit is sent, because an ended battle shows no numbers.
        OpenHud();
        manager->battleState = BattleState::Duel;
        display = hud->damageDisplay;
        display->OnLoadEnd_Battle();
        target = Ref<Unit>{enemy->GetMainShooter()};
    }

    /// The numbers shown over units, as their labels read.
    std::vector<std::string> Shown() const
    {
        std::vector<std::string> shown;
        // Without the argument true the search leaves out inactive objects, and the label check
        // also drops a number whose object is active but whose text is hidden.
        for (const auto& number : display->GetObject().GetComponentsInChildren<DamageNumber>())
            if (number->label->IsActive())
                shown.push_back(number->label->Text());
        return shown;
    }

    Ref<DamageNumberDisplay> display;
    Ref<Unit> target;
};

TEST_F(DamageNumbers, DamageShowsRoundedUpAfterTheShotsTravelTimeAndGoesAfterItsDuration)
{
    auto record = Make<ZantoPacket::DamageTypeUnit>(Hit(AttackTypeEnum::AtkNormal, DefenseTypeEnum::DefShooterBody));
    record->shot_time = 0.3f;
    // Damage of 0 must leave no number at all, while 0.2 rounds up to 1, so a single "1" is
    // expected from the two calls.
    display->DamageDisplay(0, target, record);
    display->DamageDisplay(0.2f, target, record);
    // At a tenth of the speed, 0.4 real seconds are 0.04 of battle time, far short of the 0.3 of
    // travel. The number can be up by the second look only if the delay runs in real time.
    Time::SetScale(0.1f);
    RunSeconds(0.2);
    EXPECT_TRUE(Shown().empty()) << "the shot has not arrived yet";
    RunSeconds(0.2);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"1"})) << "in real time, however slow the battle";
    Time::SetScale(1);
    RunSeconds(1.0);
    EXPECT_TRUE(Shown().empty());
}

TEST_F(DamageNumbers, ANumberThatFliesOffGoesAfterItsDurationEvenWhileTheBattleIsPaused)
{
    const auto headShot =
        Make<ZantoPacket::DamageTypeUnit>(Hit(AttackTypeEnum::AtkCritical, DefenseTypeEnum::DefShooterHead));
    display->DamageDisplay(48, target, headShot);
    // With the scale at 0 battle time stands still, so a lifetime counted in it would never run
    // out and the number would hang there.
    Time::SetScale(0);
    RunSeconds(0.2);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"48"}));
    RunSeconds(1.0);
    EXPECT_TRUE(Shown().empty()) << "a pause for a tutorial's dialogue";
    Time::SetScale(1);
}

TEST_F(DamageNumbers, TheNumbersOfABurstThatLandsInOnePlaceFlyApartRatherThanStayOnTopOfOneAnother)
{
    // The rounds of an automatic gun, a few frames apart, all on one spot of the gunner.
    const auto hit = Make<ZantoPacket::DamageTypeUnit>(Hit(AttackTypeEnum::AtkNormal, DefenseTypeEnum::DefShooterBody));
    hit->target_y = 1.5f;
    constexpr int kRounds = 5;
    constexpr int kFramesApart = 5;
    // One path for each number component, with an entry per look: its label's position, or nullopt
    // while it is hidden.
    std::map<const DamageNumber*, std::vector<std::optional<Vec3>>> paths;
    const auto look = [&] {
        // Hidden numbers are recorded too, so that an index means the same frame in every path, as
        // long as the pool holds the numbers from the first look on.
        for (const auto& number : display->GetObject().GetComponentsInChildren<DamageNumber>(true)) {
            auto& path = paths[number.Get()];
            path.push_back(number->label->IsActive() ? std::optional{number->label->GetObject().LocalPosition()}
                                                     : std::nullopt);
        }
    };
    // Hits go out at frames 0, 5, 10, 15 and 20, which leaves about 70 frames for the last number
    // to finish its flight.
    for (int frame = 0; frame < 90; ++frame) {
        if (frame % kFramesApart == 0 && frame < kRounds * kFramesApart)
            display->DamageDisplay(3, target, hit);
        RunFrames(1);
        look();
    }
    std::vector<std::vector<std::optional<Vec3>>> shown;
    for (auto& [number, path] : paths)
        if (std::ranges::count_if(path, [](const auto& at) { return at.has_value(); }) > 0)
            shown.push_back(path);
    // Each round needs a number of its own; if one component served two rounds, their flights
    // would merge into one path and the count would fall below five.
    ASSERT_EQ(shown.size(), size_t{kRounds});
    // A "3" is some 16 units wide and 26 high; two numbers may cross, but not keep to one place for most of their
    // time together.
    for (size_t i = 0; i < shown.size(); ++i) {
        // Starting at i + 1 compares each pair once, ten pairs for five numbers.
        for (size_t j = i + 1; j < shown.size(); ++j) {
            int together = 0;
            int covered = 0;
            for (size_t frame = 0; frame < std::min(shown[i].size(), shown[j].size()); ++frame) {
                if (!shown[i][frame] || !shown[j][frame])
                    continue;
                ++together;
                const Vec3 apart = glm::abs(*shown[i][frame] - *shown[j][frame]);
                // Two numbers overlap only if they are close on both axes. With 40 frames
                // together, 19 covered frames pass the check below and 20 fail it.
                covered += apart.x < 16 && apart.y < 26 ? 1 : 0;
            }
            EXPECT_GT(together, 0);
            EXPECT_LT(covered * 2, together) << "numbers " << i << " and " << j << " print over one another";
        }
    }
}

TEST_F(DamageNumbers, ANumberFliesAsHighAndAsLongAtADozenFramesASecondAsAtSixty)
{
    // Straight up, so that one flight compares with the other.
    for (const auto& number : display->GetObject().GetComponentsInChildren<DamageNumber>(true))
        number->directionAngle = 0;
    const auto hit = Make<ZantoPacket::DamageTypeUnit>(Hit(AttackTypeEnum::AtkNormal, DefenseTypeEnum::DefShooterBody));
    struct Flight {
        // The extremes start beyond any real height, so the first visible sample replaces both.
        float highest = -1e9f;
        float lowest = 1e9f;
        float shownFor = 0;
    };
    const auto fly = [&](float frameSeconds) {
        Flight flight;
        display->DamageDisplay(30, target, hit);
        // The 1.5 seconds outlast a number's life, so the first flight is over before the second
        // begins and the times of two numbers are never added together.
        for (float t = 0; t < 1.5f; t += frameSeconds) {
            engine::World::Step(frameSeconds);
            for (const auto& number : display->GetObject().GetComponentsInChildren<DamageNumber>())
                if (number->label->IsActive()) {
                    const float y = number->label->GetObject().LocalPosition().y;
                    flight.highest = std::max(flight.highest, y);
                    flight.lowest = std::min(flight.lowest, y);
                    flight.shownFor += frameSeconds;
                }
        }
        return flight;
    };
    const Flight smooth = fly(1.0f / 60);
    const Flight slow = fly(1.0f / 12);
    // It floats up from the point that was hit, some sixty units and more in a fifth of a second, and its life ends
    // as it comes back down to that point, rather than over the controls under the car.
    EXPECT_GT(smooth.highest, 60);
    EXPECT_GT(smooth.lowest, 0);
    EXPECT_NEAR(slow.highest, smooth.highest, 8) << "where a slow screen once threw it up towards the top of the HUD";
    EXPECT_GT(slow.lowest, 0);
    // Visible time is counted in whole frames, so the two flights may differ by one slow frame,
    // 1/12 of a second, and a little rounding.
    EXPECT_NEAR(slow.shownFor, smooth.shownFor, 1.0f / 12 + 0.01f);
}

TEST_F(DamageNumbers, ANumberOverAHitHighOnTheScreenStaysUnderTheTopRowOfControlsAndStillFloatsUp)
{
    hud->ShowInGameUI(true);
    // Screen y grows upwards, so min.y is the menu's lower edge, the line that the numbers must
    // stay under.
    const engine::Rect menu = engine::Widget::Of(*hud->menuUI)->ScreenBounds();
    for (const auto& number : display->GetObject().GetComponentsInChildren<DamageNumber>(true))
        number->directionAngle = 0;
    // Hits that the battle's camera sees 160 pixels under the screen's top, one under the menu and one beside it.
    // Their numbers would fly a hundred pixels higher.
    const Ref<engine::Camera> battleCamera = GameManager::Instance()->cameraManager->MainGameCamera();
    ASSERT_TRUE(battleCamera);
    const float screenHeight = engine::Screen::Size().y;
    constexpr float kBelowTop = 160;
    for (const float across : {0.5f, 0.7f}) {
        // Viewport height runs from 0 at the bottom to 1 at the top: on a screen 800 pixels high,
        // 160 below the top is 1 - 160 / 800 = 0.8.
        const Vec3 point = battleCamera->ViewportToWorld({across, 1 - kBelowTop / screenHeight, 10});
        // The record carries the point of impact in the target's own space, so the world point is
        // converted before it is stored.
        const Vec3 onTarget = target->GetObject().ToLocal(point);
        auto hit = Make<ZantoPacket::DamageTypeUnit>(Hit(AttackTypeEnum::AtkNormal, DefenseTypeEnum::DefShooterBody));
        std::tie(hit->target_x, hit->target_y, hit->target_z) = std::tuple{onTarget.x, onTarget.y, onTarget.z};
        display->DamageDisplay(30, target, hit);
        const auto numbers = display->GetObject().GetComponentsInChildren<DamageNumber>();
        ASSERT_EQ(numbers.size(), size_t{1});
        const Ref<DamageNumber> number = numbers.front();
        ASSERT_NEAR(engine::Widget::Of(number->GetObject())->ScreenBounds().Center().y, screenHeight - kBelowTop, 1)
            << "over the point that was hit";
        // The label is what floats, while the number's own widget marks the point of impact, so
        // the climb is measured on the label.
        const float start = BoundsOf(number->label).Center().y;
        float highest = start;
        // The bounds are read before the step, so the number's position at launch is checked too.
        for (int frame = 0; frame < 60 && number->label->IsActive(); ++frame) {
            const engine::Rect shown = BoundsOf(number->label);
            highest = std::max(highest, shown.Center().y);
            EXPECT_LE(shown.max.y, menu.min.y) << across << ", frame " << frame << ": under the menu's chips";
            RunFrames(1);
        }
        // Without this, a number pinned in place would pass the check on the menu's edge.
        EXPECT_GT(highest, start + 10) << across << ": it still floats up as far as it may";
        // The first number must be gone before the second hit, or the search above would find two.
        RunSeconds(1);
    }
}

TEST_F(DamageNumbers, NumbersInFlightOrStillOnTheirWayGoAsTheDuelEnds)
{
    const auto body =
        Make<ZantoPacket::DamageTypeUnit>(Hit(AttackTypeEnum::AtkNormal, DefenseTypeEnum::DefShooterBody));
    const auto late =
        Make<ZantoPacket::DamageTypeUnit>(Hit(AttackTypeEnum::AtkNormal, DefenseTypeEnum::DefShooterBody));
    late->shot_time = 0.2f;
    const auto dot = Make<ZantoPacket::DamageTypeUnit>(Hit(AttackTypeEnum::AtkInitial, DefenseTypeEnum::DefInitial));
    display->DamageDisplay(30, target, body);
    display->DamageDisplay(5, target, dot);
    display->DamageDisplay(31, target, late);
    // Two frames are enough for the hits without travel time, but not for the one that needs 0.2
    // seconds.
    RunFrames(2);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"30", "5"}));
    manager->battleState = BattleState::End;
    // This wait is longer than the late shot's travel, so its number would have appeared by now
    // had the end not cancelled it.
    RunSeconds(0.3);
    EXPECT_TRUE(Shown().empty()) << "none floats over the end's cut-scene";

    // The killing blow's own loss arrives as the end begins: its number is not shown, nor left standing unset.
    display->DamageDisplay(3200, target, body);
    RunFrames(2);
    EXPECT_TRUE(Shown().empty());
    // Shown() would miss a number whose label is hidden but whose object is still active, so the
    // objects themselves are counted, inactive ones included in the search.
    const auto numbers = display->GetObject().GetComponentsInChildren<DamageNumber>(true);
    EXPECT_EQ(std::ranges::count_if(numbers, [](const auto& number) { return number->GetObject().IsActive(); }), 0)
        << "each number has gone back to its pool";
}

// A loss that the server reports reaches the numbers through the screen's own subscription: only the open battle's
// screen shows it, and a screen that has gone hears nothing.
TEST_F(DamageNumbers, ARivalsLossShowsItsNumberOnTheOpenBattlesScreenAlone)
{
    HealthSystem& health = *target->health;
    const ZantoPacket::DamageTypeUnit body = Hit(AttackTypeEnum::AtkNormal, DefenseTypeEnum::DefShooterBody);
    // SetHP takes the new total and the number shows the drop, so going 30 lower must read "30".
    health.SetHP(health.currentHP() - 30, body);
    RunFrames(2);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"30"}));

    GameManager::Instance()->inGameUI(nullptr);
    health.SetHP(health.currentHP() - 20, body);
    RunFrames(2);
    // Only a few frames have passed, so the first number is still in flight; what matters is that
    // no "20" joins it.
    EXPECT_EQ(Shown(), (std::vector<std::string>{"30"})) << "this screen is no longer the battle's";

    hud->GetObject().Destroy();
    // The frame lets the destruction take effect before the listeners are counted.
    RunFrames(1);
    EXPECT_EQ(HealthSystem::othersLoss.Count(), 0u);
}

TEST_F(DamageNumbers, ACarsDamageLevelShowsForTwoSecondsOfTheDuelAndNeverOverItsEnd)
{
    // Counts the active icons among the display's direct children, known by the start of their
    // names.
    const auto icons = [&] {
        return std::ranges::count_if(display->GetObject().Children(), [](const Ref<SceneObject>& child) {
            return child->IsActiveSelf() && child->name.starts_with("CarDamaged");
        });
    };
    display->ShowCarDamageLevelUI(target, DamagedLevel::Damaged1);
    EXPECT_EQ(icons(), 1);
    RunSeconds(2.1);
    EXPECT_EQ(icons(), 0) << "its two seconds are up";

    // The killing shot takes the car to its last level just as the end's cut-scene begins.
    display->ShowCarDamageLevelUI(target, DamagedLevel::Damaged2);
    RunFrames(2);
    manager->battleState = BattleState::End;
    RunFrames(2);
    // Just four frames have gone by, far less than two seconds, so it is the end of the duel and
    // not the timer that took the icon down.
    EXPECT_EQ(icons(), 0) << "an icon still up goes with the duel";
    display->ShowCarDamageLevelUI(target, DamagedLevel::Damaged3);
    RunFrames(2);
    EXPECT_EQ(icons(), 0) << "and none comes after it";
}

TEST_F(DamageNumbers, OnlyACriticalHeadShotOnAShooterReplaysItsAccent)
{
    const auto driverHit =
        Make<ZantoPacket::DamageTypeUnit>(Hit(AttackTypeEnum::AtkCritical, DefenseTypeEnum::DefShooterHead));
    const auto driver = SceneObject::Create("Driver")->AddComponent<Driver>();
    // The driver comes first because the accent stays on once shown; after a hit on the shooter, a
    // wrong replay for the driver would go unseen.
    display->DamageDisplay(50, Ref<Unit>{driver}, driverHit);
    EXPECT_FALSE(display->criticalHead->IsActiveSelf());
    display->DamageDisplay(50, target, driverHit);
    EXPECT_TRUE(display->criticalHead->IsActiveSelf());
    display->OnEnd_Battle();
    EXPECT_FALSE(display->criticalHead->IsActiveSelf());
}

} // namespace
