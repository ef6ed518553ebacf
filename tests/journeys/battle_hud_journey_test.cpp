#include "battle/camera/in_game_camera_manager.h"
#include "battle/flow/game_manager.h"
#include "battle/hud/damage/damage_number.h"
#include "battle/hud/gauges/zanto_bullet_gauge.h"
#include "battle/hud/input/aim_guide.h"
#include "battle/hud/input/user_aim_control.h"
#include "battle/hud/panels/head_shot_counter.h"
#include "battle/hud/status_effects/status_effect_icons.h"
#include "battle/roster/player.h"
#include "battle/units/cars/unit_car.h"
#include "battle/units/shooters/shooter_base.h"
#include "core/option.h"
#include "data/assets/zanto_player_prefs.h"
#include "engine/base/format.h"
#include "engine/device/screen.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "engine/ui/geometry.h"
#include "engine/ui/label.h"
#include "engine/ui/widget.h"
#include "sandbox/account.h"
#include "sandbox/battle/battle_server.h"
#include "sandbox/sandbox.h"
#include "support/battle_players.h"
#include "support/computer_battle.h"
#include "support/journey.h"
#include "support/person_at_the_controls.h"
#include "support/screen_reader.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace {

constexpr uint32_t kGemini = 103;    ///< A pistol of 24 rounds.
constexpr uint32_t kDoorman = 301;   ///< A pump shotgun, whose reticle locks on by a volume in front of the camera.
constexpr uint32_t kLandlord = 203;  ///< A machine gun of 80.
constexpr uint32_t kLongshore = 401; ///< A rifle that magnifies 2.5 times, through its scope.

/// The battle screen as players meet it: at both shapes of screen, in both languages, and laid out for either hand,
/// with two guns whose magazines are long. Not replayed: the left hand is set in the client's own options, which a
/// replay cannot do again.
class BattleHudJourney : public Journey {
protected:
    BattleHudJourney()
    {
        EquipShootersGuns(sandbox, kGemini, kLandlord);
        AsDeveloper();
    }
};

/// The controls beside which the magazine's cells lie.
constexpr const char* kFireHandControls[] = {"FirePanel/Fire", "FirePanel/Reload", "FirePanel/Cover"};

bool Overlap(const engine::Rect& a, const engine::Rect& b)
{
    return !a.Within(b).IsEmpty();
}

/// Where the hint over the aim area stands when it lights up, as it does in a player's first battles.
engine::Rect AimHintBounds(JourneyPlayer& player)
{
    const auto guides = engine::World::FindComponents<AimGuide>();
    if (guides.empty() || !guides.front()->touchArea)
        return {};
    SceneObject& hint = guides.front()->touchArea->GetObject();
    const bool shown = hint.IsActiveSelf();
    hint.SetActive(true);
    player.Step();
    const engine::Rect bounds = guides.front()->touchArea->ScreenBounds();
    hint.SetActive(shown);
    return bounds;
}

/// From the lobby into a duel against the computer by the developer's button, standing up out of cover, once the names
/// of the status effects that the duel's start brings have slid in and gone. While they show, none may cover the
/// gun-swap panel, which sits below one side's stack of them, nor the hint over the aim area, which lights up beside
/// that stack.
void IntoTheDuelStanding(JourneyPlayer& player, std::string_view look = "battle-hud-emotes")
{
    EnterDuelByTheDevelopersButton(player);
    player.Tap("FirePanel/Cover").Wait(1.5f);
    const engine::Rect aimHint = AimHintBounds(player);
    EXPECT_FALSE(aimHint.IsEmpty()) << "the hint over the aim area";
    // It rests where the aiming thumb does: low, under the road ahead where the rival drives, at the other hand.
    EXPECT_LT(aimHint.max.y, engine::Screen::Size().y / 2) << "the hint over the road ahead";
    const float fireHand = player.Find("FirePanel/Fire")->ScreenBounds().Center().x;
    EXPECT_NE(aimHint.Center().x < engine::Screen::Size().x / 2, fireHand < engine::Screen::Size().x / 2)
        << "the hint at the fire hand";
    for (const char* control : {"FirePanel/Fire", "FirePanel/Reload", "FirePanel/Cover", "GunSwap", "Emote"})
        EXPECT_FALSE(Overlap(aimHint, player.Find(control)->ScreenBounds())) << "the hint over " << control;
    // The emotes open along the screen's bottom edge beside their button, over neither the hint nor the fire hand.
    player.Tap("Emote").Wait(0.3f).Look(look);
    const engine::Rect emotes = player.Find("EmojiButton/List")->ScreenBounds();
    EXPECT_FALSE(emotes.IsEmpty()) << "the emotes opened";
    EXPECT_FALSE(Overlap(aimHint, emotes))
        << "the emotes over the hint: " << emotes.min.x << "," << emotes.min.y << " to " << emotes.max.x << ","
        << emotes.max.y << " against " << aimHint.min.x << "," << aimHint.min.y << " to " << aimHint.max.x << ","
        << aimHint.max.y;
    EXPECT_TRUE((engine::Rect{{}, engine::Screen::Size()}.Holds(emotes))) << "the emotes within the screen";
    for (const char* control : kFireHandControls)
        EXPECT_FALSE(Overlap(emotes, player.Find(control)->ScreenBounds())) << "the emotes over " << control;
    player.Tap("Emote").Wait(0.3f);
    int overGunSwap = 0;
    int overAimHint = 0;
    player.WaitUntil(
        [&] {
            const engine::Rect gunSwap = player.Find("GunSwap")->ScreenBounds();
            bool shown = false;
            for (const Ref<BaseStatusEffectDesc>& name : engine::World::FindComponents<BaseStatusEffectDesc>()) {
                if (!name->IsActive())
                    continue;
                shown = true;
                const engine::Rect bounds = name->GetComponent<engine::Widget>()->ScreenBounds();
                overGunSwap += Overlap(bounds, gunSwap);
                overAimHint += Overlap(bounds, aimHint);
            }
            return !shown;
        },
        "the status effects' names gone", 10);
    EXPECT_EQ(overGunSwap, 0) << "frames in which a status effect's name lay over the gun-swap panel";
    EXPECT_EQ(overAimHint, 0) << "frames in which a status effect's name lay over the hint over the aim area";
}

/// Fails for each cell of the magazine in hand that lies under one of the fire hand's buttons.
void ExpectTheMagazineClearOfTheControls(JourneyPlayer& player, std::string_view where)
{
    const auto cells = player.Find("Magazine")->GetObject().GetComponentsInChildren<ZantoBulletGauge>();
    ASSERT_FALSE(cells.empty()) << where;
    for (const char* control : kFireHandControls) {
        const engine::Rect button = player.Find(control)->ScreenBounds();
        for (const auto& cell : cells)
            EXPECT_FALSE(Overlap(cell->GetComponent<engine::Widget>()->ScreenBounds(), button))
                << where << ": a cell lies under " << control;
    }
}

} // namespace

TEST_F(BattleHudJourney, TheBattleScreenFitsBothShapesAndLanguagesAndTurnsOverForTheLeftHand)
{
    player.EnterLobby();
    IntoTheDuelStanding(player);
    EXPECT_EQ(player.Reads("GunSwap"), "Gemini");
    player.LookEveryWay("battle-hud");
    for (const int width : {1280, 1600}) {
        engine::Screen::Resize(width, engine::Screen::kDefaultHeight);
        player.Step();
        ExpectTheMagazineClearOfTheControls(player, std::to_string(width));
    }
    engine::Screen::Resize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
    player.Step();
    const float middle = engine::Screen::Size().x / 2;
    EXPECT_GT(player.Find("FirePanel/Fire")->ScreenBounds().Center().x, middle) << "the right hand fires";

    // The other gun comes up with its own name and its own, longer row.
    player.Tap("GunSwap/Swap");
    player.WaitUntil([&] { return player.Reads("GunSwap") == "Landlord"; }, "the swapped gun's name", 5);
    player.Wait(1).Look("battle-hud-swapped");
    ExpectTheMagazineClearOfTheControls(player, "swapped");
    EndBattleAndReturnToLobby(player, sandbox, true);

    // The hand is a stored setting that no screen changes, taken as the game starts.
    ZantoPlayerPrefs::SetInt(ZantoPlayerPrefs::HandleType, 1);
    ZantoPlayerPrefs::Save();
    Relaunch();
    AsDeveloper();
    player.EnterLobby();
    ASSERT_EQ(Option::Instance()->HandleType, 1);
    IntoTheDuelStanding(player, "battle-hud-emotes-left-handed");
    player.LookEveryWay("battle-hud-left-handed");
    for (const char* control :
         {"FirePanel/Fire", "FirePanel/Reload", "FirePanel/Cover", "Magazine", "GunSwap", "HeadShots"})
        EXPECT_LT(player.Find(control)->ScreenBounds().Center().x, middle) << control << " is at the left hand";
    ExpectTheMagazineClearOfTheControls(player, "left-handed");
    player.Hold("FirePanel/Fire").Wait(0.5f).Release();
    EndBattleAndReturnToLobby(player, sandbox, true);
}

TEST_F(BattleHudJourney, ADragOfTheAimAreaTurnsTheViewBySensitivityPerInchOfTheWindow)
{
    player.EnterLobby();
    IntoTheDuelStanding(player);
    const Ref<UserAimControl> aim = GameManager::Instance()->cameraManager->AimControl();
    const float sensitivity = Option::Instance()->Sensitivity;
    // The window counts as a hand-held screen 2.7 inches tall: 720 pixels make 266.7 to the inch.
    const float degreesPerPixel = sensitivity / (engine::Screen::kDefaultHeight / 2.7f);
    ASSERT_EQ(sensitivity, 70);

    const Vec3 before = aim->aim;
    player.Drag("FirePanel/AimArea", {30, 0});
    EXPECT_NEAR(aim->aim.x - before.x, 30 * degreesPerPixel, 1e-3) << "7.9 degrees to the right";
    EXPECT_NEAR(aim->aim.y, before.y, 1e-3);
    const Vec3 turned = engine::ToEuler(aim->GetObject().LocalRotation());
    EXPECT_NEAR(turned.y, aim->aim.x, 1e-3) << "the view turns as far as the aim";

    // Upward the view goes seven tenths of the way that is left at each step of the drag.
    const float pitch = aim->aim.y;
    player.Drag("FirePanel/AimArea", {0, 20});
    EXPECT_GT(aim->aim.y - pitch, 0) << "a drag upward looks up";
    EXPECT_LE(aim->aim.y - pitch, 20 * degreesPerPixel + 1e-3);
}

/// A run of head shots shows its badge among the gun's controls at the lower right, clear of each of them, and out of
/// the way of the numbers that float up from the rival's head as the shots land: seen through a rifle's scope, which
/// stands the rival large and high on the screen, the numbers climb far up it.
TEST_F(BattleHudJourney, TheHeadShotStreakStandsAmongTheGunsControlsClearOfThemAndOfTheNumbersOfTheHits)
{
    EquipShootersGuns(sandbox, kGemini, kLongshore);
    player.EnterLobby();
    IntoTheDuelStanding(player);
    player.Tap("GunSwap/Swap");
    player.WaitUntil([&] { return player.Reads("GunSwap") == "Longshore"; }, "the rifle up", 5);
    player.Wait(1.5f);
    auto& server = sandbox.Find<sandbox::BattleServer>();
    const std::string room = server.LiveRooms().at(0);
    const Ref<ShooterBase> mine = BattlePlayers::Me()->GetMainShooter();
    const int32_t rival = BattlePlayers::Rival()->GetMainShooter()->GetIDs().unit_id;
    ZantoPacket::DamageTypeUnit headShot;
    headShot.attack_type = ZantoPacket::AttackTypeEnum::AtkNormal;
    headShot.defense_type = DefenseTypeEnum::DefShooterHead;

    std::vector<std::string> crossed;
    int numbers = 0;
    for (const bool scoped : {false, true}) {
        if (scoped)
            player.Hold("FirePanel/Fire").Wait(0.5f);
        for (int shot = 1; shot <= 4; ++shot) {
            mine->headShotCounter->HitHead();
            ASSERT_TRUE(server.SetHitPoints(room, rival, server.HitPoints(room, rival).value() - 10, headShot));
            for (int frame = 0; frame < 12; ++frame) {
                player.Step();
                const int streak = mine->headShotCounter->GetHeadShotCount();
                const engine::Rect badge =
                    player.Find(engine::Format("HeadShots/HeadShot{0}", streak == 1  ? 1
                                                                        : streak < 5 ? 2
                                                                                     : 5))
                        ->ScreenBounds();
                for (const Ref<DamageNumber>& number : engine::World::FindComponents<DamageNumber>()) {
                    if (!number->label || !number->label->GetObject().IsActive())
                        continue;
                    ++numbers;
                    if (Overlap(screen_reader::LettersOf(*number->label), badge))
                        crossed.push_back(
                            engine::Format("{0}: shot {1}, frame {2}", scoped ? "scoped" : "bare", shot, frame));
                }
            }
        }
        if (scoped)
            player.Look("battle-hud-head-shots-scoped").Release();
    }
    EXPECT_GT(numbers, 30) << "the hits' numbers float up";
    EXPECT_THAT(crossed, testing::IsEmpty()) << "a number over the badge";

    // The streak's end shows its flourish where its badge was, grown to its full size; then a new streak's badge.
    const auto expectClear = [&](const char* shown) {
        player.WaitFor(shown).Wait(0.5f);
        for (const int width : {1280, 1600}) {
            engine::Screen::Resize(width, engine::Screen::kDefaultHeight);
            player.Step();
            const engine::Rect badge = player.Find(shown)->ScreenBounds();
            for (const char* control : {"FirePanel/Fire", "FirePanel/Reload", "FirePanel/Cover", "Magazine/Count",
                                        "GunSwap/Swap", "GunSwap/Slot1", "SkillButtons/Skill"})
                EXPECT_FALSE(Overlap(badge, player.Find(control)->ScreenBounds()))
                    << shown << " at " << width << ": over " << control;
        }
        engine::Screen::Resize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
        player.Step();
    };
    expectClear("HeadShots/HeadShotDone5");
    player.Look("battle-hud-head-shot-streak-over");
    player.WaitUntil([&] { return !player.Sees("HeadShots/HeadShotDone5"); }, "the flourish gone", 5);
    mine->headShotCounter->HitHead();
    mine->headShotCounter->HitHead();
    expectClear("HeadShots/HeadShot2");
    player.LookEveryWay("battle-hud-head-shots");
    engine::Screen::Resize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
}

/// The shotgun's reticle turns red while the rival lies in the volume in front of the camera, and only then: the road,
/// the scenery and the player's own car and gunner, which the volume also reaches, never lock it on.
TEST_F(BattleHudJourney, TheShotgunsReticleLocksOnTheRivalAloneAndLetsGoWhenAimedAway)
{
    EquipShootersGuns(sandbox, kDoorman, kGemini);
    player.EnterLobby();
    IntoTheDuelStanding(player);
    const Ref<engine::Widget> dot = player.Find("Dot");
    int red = 0;
    player.afterFrame = [&](double) { red += dot->GetColor().r > 2 * dot->GetColor().g ? 1 : 0; };

    // Turned as far from the rival's car as the aim goes, with nothing of it on the screen, and down on to the road.
    const Ref<engine::Camera> camera = GameManager::Instance()->cameraManager->MainGameCamera();
    const Vec3 car = BattlePlayers::Rival()->carSet->avatarCar->Position();
    const Vec3 seen = camera->WorldToScreen(car);
    player.Drag("FirePanel/AimArea", {seen.x < camera->PixelSize().x / 2 ? 400.0f : -400.0f, -200});
    player.Wait(0.5f);
    const Vec3 away = camera->WorldToScreen(car);
    ASSERT_TRUE(away.z <= 0 || away.x < 0 || away.x > camera->PixelSize().x) << "the rival's car still on the screen";
    red = 0;
    player.Wait(2);
    EXPECT_EQ(red, 0) << "frames red, aimed away from the rival";

    Ref<ShooterBase> theirs = BattlePlayers::Rival()->GetMainShooter();
    PersonAtTheControls{player, kDoorman}.Fight(Fighting::LikeAPerson, [&theirs] { return theirs; }, 8);
    EXPECT_GT(red, 0) << "frames red, aimed at the rival's gunner";

    // Locked on, into cover, turned away there and up again: the reticle starts white, as its volume counts afresh.
    const auto lockedOn = [&] { return dot->GetColor().r > 2 * dot->GetColor().g; };
    for (int slice = 0; slice < 40 && !lockedOn(); ++slice)
        PersonAtTheControls{player, kDoorman + uint64_t(slice)}.Fight(
            Fighting::LikeAPerson, [&theirs] { return theirs; }, 0.25f);
    ASSERT_TRUE(lockedOn());
    const Ref<ShooterBase> mine = BattlePlayers::Me()->GetMainShooter();
    player.Hold("FirePanel/Cover").WaitUntil([&] { return mine->crouched; }, "the gunner in cover", 3);
    // As a drag would turn it, were the thumb not on the cover button.
    const Ref<UserAimControl> aim = GameManager::Instance()->cameraManager->AimControl();
    const bool rivalLeft = camera->WorldToScreen(car).x < camera->PixelSize().x / 2;
    aim->Aim(Vec3{aim->aim.x + (rivalLeft ? 60.0f : -60.0f), aim->aim.y - 20, 0});
    player.Step();
    const Vec3 hidden = camera->WorldToScreen(car);
    ASSERT_TRUE(hidden.z <= 0 || hidden.x < 0 || hidden.x > camera->PixelSize().x) << "the rival's car on the screen";
    player.Release().WaitUntil([&] { return !mine->crouched; }, "the gunner up", 3);
    red = 0;
    player.Wait(1);
    EXPECT_EQ(red, 0) << "frames red, up again and aimed away";
    player.afterFrame = {};
}
