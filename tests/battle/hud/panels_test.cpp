/*
 * Checks the panels around the controls: the head-shot streak and its badge, the player's
 * portrait, the reload button, the magazine gauge and the gun swap widget. The head-shot counter
 * is stepped by hand through Update, while effects and fades run on frames, so a test can move one
 * clock without the other. For the gauge, a fixture arms the shooter with a six-round pistol and a
 * four-round shotgun, and the tests change the magazines and then tell the gauge to update or
 * reload. The gauge does not follow the magazine by itself, so a change shows after the next such
 * call.
 */
#include "battle/guns/battle_gun_manager.h"
#include "battle/guns/gun_base.h"
#include "battle/guns/magazine.h"
#include "battle/hud/battle_hud.h"
#include "battle/hud/gauges/zanto_bullet_gauge_manager.h"
#include "battle/hud/panels/battle_fire_ui_controller.h"
#include "battle/hud/panels/battle_gun_swap_ui_controller.h"
#include "battle/hud/panels/head_shot_count_ui_controller.h"
#include "battle/hud/panels/head_shot_counter.h"
#include "battle/hud/panels/reload_btn.h"
#include "battle/hud/panels/zanto_pvp_portrait.h"
#include "engine/device/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "engine/ui/tween.h"
#include "support/log_capture.h"

namespace {

TEST(HeadShotStreak, EachHeadShotKeepsItGoingForThreeSecondsAndItsEndIsToldOnce)
{
    const auto counter = Make<HeadShotCounter>();
    std::vector<int32_t> counts;
    int ends = 0;
    // The callbacks write into locals of the test, which gives the whole history of counts and not
    // just the last one.
    counter->headShotCallback = Unowned{[&counts](int32_t count) { counts.push_back(count); }};
    counter->endHeadShotCallback = Unowned{[&ends] { ++ends; }};
    counter->Init();
    const auto step = [&](float seconds) {
        // Rounding keeps a product that falls just under a whole number from losing an update: 2.9
        // seconds must give 29 steps, not 28.
        for (int i = 0; i < static_cast<int>(std::lround(seconds * 10)); ++i)
            counter->Update(0.1f);
    };
    // Drops anything that Init may have reported, so the count covers the streaks below and
    // nothing else.
    ends = 0;
    // The three hits are 2.9 seconds apart and span 5.8 in total, so the streak survives only if
    // each hit restarts the window.
    counter->HitHead();
    step(2.9f);
    counter->HitHead();
    step(2.9f);
    counter->HitHead();
    EXPECT_EQ(counter->GetHeadShotCount(), 3);
    step(3.0f);
    EXPECT_EQ(ends, 0) << "the window closes only once more than three seconds have passed";
    // After the last hit 30 steps leave the streak open and the 31st closes it.
    step(0.1f);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(counter->GetHeadShotCount(), 0);
    // Five idle seconds must not report the end a second time.
    step(5.0f);
    EXPECT_EQ(ends, 1);

    counter->HitHead();
    step(3.1f);
    counter->HitHead();
    // The history holds no 0: the end of a streak goes to the other callback, and the next hit
    // starts again at 1.
    EXPECT_EQ(counts, (std::vector<int32_t>{1, 2, 3, 1, 1})) << "a late head shot starts a new streak";
}

class HudPanels : public BattleHudTest {
protected:
    HudPanels()
    {
        OpenHud();
        hud->ShowInGameUI(true);
        // The shooter has its counter before the badges are given that shooter, whose streak they
        // show.
        me->GetMainShooter()->headShotCounter = Make<HeadShotCounter>();
        badges = hud->fireUI->headShotCountController;
        badges->SetOwnerShooter(me->GetMainShooter());
        RunFrames(1);
    }

    /// The badge on show, by its object's name, with its count.
    std::string Badge() const
    {
        // Returns the first active badge, so the tests rely on one badge being up at a time.
        for (const auto& entry : badges->UIData)
            if (entry.headShotUI->IsActiveSelf())
                return entry.headShotUI->GetObject().name + " " + entry.headShotUI->count->Text();
        return "none";
    }

    Ref<HeadShotCountUIController> badges;
};

TEST_F(HudPanels, TheBadgeGrowsWithTheStreakAndTheCompleteEffectHoldsBackNewHeadShots)
{
    const auto& counter = me->GetMainShooter()->headShotCounter;
    counter->Init();
    std::vector<std::string> seen;
    for (int i = 0; i < 5; ++i) {
        counter->HitHead();
        seen.push_back(Badge());
    }
    // The badge is the one with the highest threshold that the count has reached: 1 shows
    // HeadShot1, 2 to 4 show HeadShot2, and 5 shows HeadShot5. The label carries the exact count.
    EXPECT_EQ(seen,
              (std::vector<std::string>{"HeadShot1 1", "HeadShot2 2", "HeadShot2 3", "HeadShot2 4", "HeadShot5 5"}));
    const auto done = hud->GetObject().FindDescendant("HeadShotDone5");
    // Forty steps of 0.1 make four seconds, past the three-second window, so the streak ends and
    // its effect takes the badge's place.
    for (int i = 0; i < 40; ++i)
        counter->Update(0.1f);
    EXPECT_EQ(Badge(), "none");
    EXPECT_TRUE(done->IsActiveSelf());

    counter->HitHead();
    EXPECT_EQ(Badge(), "none") << "held back while the effect shows";
    // Waits out the effect, yet stays under three seconds so the held streak cannot have run out
    // before it is shown.
    RunSeconds(2.1);
    EXPECT_FALSE(done->IsActiveSelf());
    EXPECT_EQ(Badge(), "HeadShot1 1") << "shown once the effect is over";
}

TEST_F(HudPanels, TheBadgeGoesWithTheFirePanelAndNeitherAStreakEndedUnseenNorACutEffectHoldsBackTheNext)
{
    const auto& counter = me->GetMainShooter()->headShotCounter;
    // Ends the current streak by stepping the counter past its window. No frames run, so an effect
    // that starts here is still showing afterwards.
    const auto expire = [&] {
        for (int i = 0; i < 40; ++i)
            counter->Update(0.1f);
    };
    const auto badge = hud->GetObject().FindDescendant("HeadShot1");
    const auto done = hud->GetObject().FindDescendant("HeadShotDone1");
    counter->Init();
    counter->HitHead();
    EXPECT_TRUE(badge->IsActive());
    hud->ShowInGameUI(false);
    EXPECT_FALSE(badge->IsActive()) << "the battle's end hides the controls, and the streak's badge with them";
    // The streak ends while the panel is hidden. If its effect were kept for later, it would hold
    // back the next badge.
    expire();
    hud->ShowInGameUI(true);
    EXPECT_FALSE(done->IsActiveSelf()) << "a streak that ended unseen has no effect to show";
    counter->HitHead();
    EXPECT_EQ(Badge(), "HeadShot1 1");

    expire();
    EXPECT_TRUE(done->IsActive());
    // Hiding the panel cuts the effect short. Its hold on new badges has to end with it, or the
    // head shot below would stay unseen.
    hud->ShowInGameUI(false);
    hud->ShowInGameUI(true);
    EXPECT_FALSE(done->IsActiveSelf()) << "the effect went with the panel";
    counter->HitHead();
    EXPECT_EQ(Badge(), "HeadShot1 1");
}

TEST_F(HudPanels, APortraitKeepsItsStrongerFaceUntilItReturnsToNormal)
{
    const auto object = SceneObject::Create("Portrait");
    object->AddComponent<engine::Sprite>();
    const auto portrait = object->AddComponent<ZantoPvpPortrait>();
    portrait->portrait = object->GetComponent<engine::Sprite>();
    portrait->Init(me);
    EXPECT_EQ(portrait->portrait->ImageName(), "ICO_Ingame_Character_Vera_Normal");

    // The face changes for the pair 10 and 100. These two calls each differ from it in one number
    // and must leave the portrait as it is.
    portrait->NotifyHitType(10, 110);
    portrait->NotifyHitType(20, 100);
    EXPECT_EQ(portrait->currentState, PortraitState::Normal) << "only a plain shot in the head winces";
    portrait->NotifyHitType(10, 100);
    // A request for the normal face is ignored while the stronger one holds. The portrait goes
    // back by itself, within the 1.1 seconds waited below.
    portrait->SetPortrait(PortraitState::Normal);
    EXPECT_EQ(portrait->portrait->ImageName(), "ICO_Ingame_Character_Vera_Agony2");
    RunSeconds(1.1);
    EXPECT_EQ(portrait->portrait->ImageName(), "ICO_Ingame_Character_Vera_Normal");
    portrait->SetPanic(true);
    EXPECT_EQ(portrait->portrait->ImageName(), "ICO_Ingame_Character_Vera_Panic");
}

TEST_F(HudPanels, TheReloadButtonLooksAsWhatItAllows)
{
    // The markup stands in for the HUD's own button, with colours distinct enough to tell which
    // state painted the icon and the label.
    const auto root = Show(R"(<Widget name="ReloadButton" with="ReloadBtn" fastReloadText="Fast" originalColor="1 1 1 1"
        disableColor="0.5 0.5 0.5 1" fastReloadColor="1 0.8 0.2 1">
        <Button name="Button"><Sprite name="Icon" image="icon_refresh"/></Button>
        <Sprite name="Spin" image="spinner" with="Spinner" rotationsPerSecond="0 0 -1"/>
        <Label name="Fast" literal="FAST"/>
      </Widget>)");
    RunFrames(1);
    const auto button = Get<engine::Button>("Button");
    const auto spinner = root->FindDescendant("Spin")->GetComponent<engine::Spinner>();
    EXPECT_FALSE(button->isEnabled()) << "the first run disables it";
    EXPECT_FALSE(root->FindDescendant("Fast")->IsActiveSelf());
    EXPECT_EQ(Get<engine::Sprite>("Icon")->GetColor(), (Color{0.5f, 0.5f, 0.5f, 1}));
    // Disabling lets the spinner slow down from one turn a second. Its speed is negative, so
    // winding down means rising towards 0.
    RunSeconds(2.0);
    EXPECT_GT(spinner->rotationsPerSecond.z, -0.05f) << "the spinner winds down";

    const auto reload = Get<ReloadBtn>("ReloadButton");
    // Enabling restores the full speed at once, with no run-up, and the second argument brings up
    // the fast-reload label in its own colour.
    reload->SetEnable(true, true);
    EXPECT_TRUE(button->isEnabled());
    EXPECT_TRUE(root->FindDescendant("Fast")->IsActiveSelf());
    EXPECT_EQ(Get<engine::Label>("Fast")->GetColor(), (Color{1, 0.8f, 0.2f, 1})) << "fast reload wins";
    EXPECT_FLOAT_EQ(spinner->rotationsPerSecond.z, -1);
}

/// A shooter with a gun of a category in each slot, and the HUD's magazine gauge built for it.
class MagazineGauge : public BattleHudTest {
protected:
    MagazineGauge()
    {
        OpenHud();
        gauge = hud->fireUI->bulletManager;
        const auto& shooter = me->GetMainShooter();
        shooter->gunManager = shooter->GetObject().AddComponent<BattleGunManager>();
        pistol = AddGun(GunSlot::Slot1, "Pistol", 6, GunReloadType::Change_Magazine);
        shotgun = AddGun(GunSlot::Slot2, "Shotgun", 4, GunReloadType::Add_Bullet);
        // The selected gun is set before the gauge is built. InitGauge then lays out a row for
        // each slot, and UpdateGauge paints the cells of the gun in hand.
        shooter->gunManager->selectedGunBase = pistol;
        gauge->MagazineOn();
        gauge->InitGauge(shooter);
        gauge->UpdateGauge(pistol);
    }

    Ref<GunBase> AddGun(GunSlot slot, const std::string& category, int32_t size, GunReloadType reload)
    {
        const auto gun = SceneObject::Create(category)->AddComponent<GunBase>();
        gun->slot = slot;
        gun->gunInfo = Make<cGunInfo>();
        gun->gunInfo->category = category;
        gun->gunData.NowGunStat = Make<cGunStat>();
        gun->gunData.NowGunStat->reloadType = reload;
        // The reload lasts 90 frames, which the gauge plays as three seconds.
        gun->gunData.NowGunStat->reloadFrame = 90;
        gun->gunData.NowGunStat->magazineSize = size;
        gun->magazine = gun->GetObject().AddComponent<BattleGunMagazine>();
        gun->magazine->OwnerGun = gun;
        // Comes after the size and the owner are set, since the magazine is filled from the gun's
        // figures.
        gun->magazine->ChangeMagazine();
        me->GetMainShooter()->gunManager->guns.Add(slot, gun);
        return gun;
    }

    static void Load(const Ref<GunBase>& gun, int32_t bullets)
    {
        // The magazine is emptied first, so `bullets` is the final number and not an addition.
        gun->magazine->ClearMagazine();
        for (int32_t i = 0; i < bullets; ++i)
            gun->magazine->AddBullet();
    }

    // Draws a row as text from left to right. The left end is the bottom of the magazine and the
    // right end its top, so firing turns cells into dashes from the right.
    std::string Cells(GunSlot slot) const
    {
        std::string shown;
        for (const auto& cell : gauge->Row(slot))
            shown += cell->bulletType == BULLET_TYPE::USED           ? '-'
                     : cell->bulletType == BULLET_TYPE::NORMAL       ? 'o'
                     : cell->bulletType == BULLET_TYPE::POWER_BULLET ? '*'
                                                                     : '?';
        return shown;
    }

    Ref<ZantoBulletGaugeManager> gauge;
    Ref<GunBase> pistol;
    Ref<GunBase> shotgun;
};

TEST_F(MagazineGauge, RowsEndOneCellStepLeftOfTheirPivotAndShowWhatIsLeft)
{
    ASSERT_EQ(gauge->Row(GunSlot::Slot1).size(), 6u);
    ASSERT_EQ(gauge->Row(GunSlot::Slot2).size(), 4u);
    // A pistol cell is 9 wide with 3 between.
    std::vector<float> xs;
    for (const auto& cell : gauge->Row(GunSlot::Slot1))
        xs.push_back(cell->GetObject().LocalPosition().x);
    // Each step is 9 + 3 = 12, and cell i of 6 stands at -12 * (6 - i): the first at -72 and the
    // last at -12, one step short of the pivot.
    EXPECT_EQ(xs, (std::vector<float>{-72, -60, -48, -36, -24, -12}));

    Load(pistol, 4);
    gauge->UpdateGauge(pistol);
    EXPECT_EQ(Cells(GunSlot::Slot1), "oooo--");
    EXPECT_EQ(gauge->curBulletCnt->Text(), "4");
    EXPECT_EQ(gauge->maxBulletCnt->Text(), "/6");
    EXPECT_TRUE(gauge->pivotGun1->IsActiveSelf());
    // Only the row of the gun being updated stays visible, so passing the shotgun hides the
    // pistol's pivot.
    gauge->UpdateGauge(shotgun);
    EXPECT_FALSE(gauge->pivotGun1->IsActiveSelf());
    EXPECT_TRUE(gauge->pivotGun2->IsActiveSelf());
}

TEST_F(MagazineGauge, PowerBulletsShowWhereTheyLieInTheMagazineAndBeatWhenASkillMakesThem)
{
    // Every third bullet from the top turns critical: the top one is the last cell.
    pistol->magazine->ChangeCriMagazine(2);
    gauge->UpdateGauge(pistol);
    // Counting from the top, two normal bullets come before each power bullet, which puts the
    // power ones at indices 3 and 0.
    EXPECT_EQ(Cells(GunSlot::Slot1), "*oo*oo");
    pistol->magazine->PopBullet();
    pistol->magazine->PopBullet();
    gauge->UpdateGauge(pistol);
    EXPECT_EQ(Cells(GunSlot::Slot1), "*oo*--") << "two fired from the top";

    // The skill's beat: power bullets jump, normal ones settle, spent ones are left alone.
    const auto& row = gauge->Row(GunSlot::Slot1);
    // The spent cell gets an odd scale beforehand, so a beat that touched it would be noticed.
    row[5]->GetObject().SetLocalScale(Vec3{0.5f});
    gauge->PlayBeatAnimation();
    EXPECT_EQ(row[0]->GetObject().LocalScale(), (Vec3{1.7f, 2.5f, 1}));
    EXPECT_EQ(row[3]->GetObject().LocalScale(), (Vec3{1.7f, 2.5f, 1}));
    EXPECT_EQ(row[1]->GetObject().LocalScale(), Vec3{1});
    EXPECT_EQ(row[5]->GetObject().LocalScale(), Vec3{0.5f});

    // A bullet-by-bullet reload pops in the kind of the bullet it loaded.
    Load(shotgun, 1);
    gauge->UpdateGauge(shotgun);
    gauge->Reload(shotgun);
    // With odds of 1 the next bullet is certain to be a power bullet, which makes the expected row
    // fixed.
    shotgun->gunData.NowGunStat->CriBulletOdds = 1;
    shotgun->magazine->AddBullet();
    gauge->ReloadEnd(shotgun);
    EXPECT_EQ(Cells(GunSlot::Slot2), "o*--");
}

TEST_F(MagazineGauge, ALongMagazineIsNarrowedToTheRoomBesideTheControls)
{
    // The HUD gives a row 134 pixels: 24 machine-gun cells, 5 wide with 2 between, would take 168.
    shotgun->gunInfo->category = "Machine";
    shotgun->gunData.NowGunStat->magazineSize = 24;
    shotgun->magazine->ChangeMagazine();
    // The rows are built for a given size and category, so after both have changed the gauge has
    // to be set up again.
    gauge->InitGauge(me->GetMainShooter());
    const auto& row = gauge->Row(GunSlot::Slot2);
    ASSERT_EQ(row.size(), 24u);
    // 24 * 7 = 168 does not fit into 134, so the step shrinks to about 5.58. The cell's width
    // shrinks by the same ratio, from 5 to about 3.99.
    const float step = 134.f / 24;
    EXPECT_FLOAT_EQ(row.front()->GetObject().LocalPosition().x, -134);
    EXPECT_FLOAT_EQ(row.back()->GetObject().LocalPosition().x, -step);
    EXPECT_NEAR(row.front()->usedBullet->Width(), 5 * step / 7, 1e-4) << "cells and gaps narrow alike";
    // Six pistol cells take 72 and keep their width.
    EXPECT_FLOAT_EQ(gauge->Row(GunSlot::Slot1).front()->normalBullet->Width(), 9);
}

TEST_F(MagazineGauge, TheSwapWidgetNamesTheGunInFrontByItsOwnRow)
{
    // Row ids, one a gun and level: a Ragtime of the player's, and a Stitcher that only the computer's guns have.
    pistol->gunInfo->ID = 20201;
    shotgun->gunInfo->ID = 3001;
    const Ref<BattleGunSwapUIController> swap = hud->gunSwapUI;
    swap->SetShooter(me->GetMainShooter());
    EXPECT_EQ(swap->gunName->Text(), "Ragtime");
    swap->ChangeStart();
    // ChangeEnd is told the slot now in hand, and the name follows that slot.
    swap->ChangeEnd(GunSlot::Slot2);
    EXPECT_EQ(swap->gunName->Text(), "Stitcher");
}

TEST_F(MagazineGauge, TheSwapWidgetShowsTheGunInHandAndTheNextApartBeforeAndAfterASwap)
{
    const Ref<BattleGunSwapUIController> swap = hud->gunSwapUI;
    swap->SetShooter(me->GetMainShooter());
    swap->ShowUI(true);
    const Ref<engine::Sprite> first = swap->slot1;
    const Ref<engine::Sprite> second = swap->slot2;
    // Measures the two frames as drawn on screen: no overlap, and the gun in hand both larger and
    // more opaque than the other.
    const auto expectApart = [&](const char* when) {
        const engine::Rect a = first->ScreenBounds();
        const engine::Rect b = second->ScreenBounds();
        EXPECT_TRUE(a.Within(b).IsEmpty()) << when << ": the frames of the two guns do not overlap";
        const Ref<engine::Sprite> front = swap->frontSlot();
        const Ref<engine::Sprite> back = front == first ? second : first;
        EXPECT_GT(front->ScreenBounds().Size().x, back->ScreenBounds().Size().x)
            << when << ": the gun in hand is larger";
        EXPECT_GT(front->DrawnAlpha(), back->DrawnAlpha()) << when << ": and the next one fainter";
    };
    // The two windows differ in shape, not just in size. Each pass swaps there and back, so the
    // second starts with the first slot in front again.
    for (const Vec2& window : {Vec2{1280, 720}, Vec2{1600, 720}}) {
        engine::Screen::Resize(static_cast<int>(window.x), static_cast<int>(window.y));
        RunFrames(2);
        expectApart("at rest");
        swap->ChangeStart();
        // swappingSpeed serves as a duration in seconds, and the extra half second lets the
        // animation finish before ChangeEnd.
        RunSeconds(swap->swappingSpeed + 0.5f);
        swap->ChangeEnd(GunSlot::Slot2);
        RunFrames(2);
        EXPECT_EQ(swap->frontSlot(), second);
        expectApart("after a swap");
        swap->ChangeStart();
        RunSeconds(swap->swappingSpeed + 0.5f);
        swap->ChangeEnd(GunSlot::Slot1);
        RunFrames(2);
        expectApart("swapped back");
    }
}

TEST_F(MagazineGauge, ASwapHiddenHalfwayOrBeforeItStartsShowsTheGunInHandWhole)
{
    const Ref<BattleGunSwapUIController> swap = hud->gunSwapUI;
    swap->SetShooter(me->GetMainShooter());
    RunFrames(1);
    swap->ChangeStart();
    // Three frames leave the fade part of the way, so both slots hold in-between alphas when the
    // panel is hidden.
    RunFrames(3);
    swap->ShowUI(false);
    RunSeconds(swap->swappingSpeed + 0.5f);
    // The swap's end arrives while the panel is hidden. It has to set the final alphas itself,
    // because the fade that would have reached them was cut off.
    swap->ChangeEnd(GunSlot::Slot2);
    swap->ShowUI(true);
    RunFrames(1);
    EXPECT_FLOAT_EQ(swap->slot2->Alpha(), 1) << "the gun taken up, in front";
    EXPECT_FLOAT_EQ(swap->slot1->Alpha(), swap->backSlotAlpha) << "the gun put away, at the back";

    // The battle hides the panel as it ends, and a swap already asked for still comes through.
    const LogCapture log;
    swap->ShowUI(false);
    swap->ChangeStart();
    RunSeconds(swap->swappingSpeed + 0.5f);
    swap->ChangeEnd(GunSlot::Slot1);
    swap->ShowUI(true);
    RunFrames(1);
    EXPECT_FLOAT_EQ(swap->slot1->Alpha(), 1);
    EXPECT_FLOAT_EQ(swap->slot2->Alpha(), swap->backSlotAlpha);
    EXPECT_FALSE(log.Has("A routine was not started")) << "a hidden panel has nothing to fade";
}

TEST_F(MagazineGauge, AWholeReloadRefillsACellAtEachShareOfTheReloadTimeInRealTime)
{
    Load(pistol, 0);
    gauge->UpdateGauge(pistol);
    // Time is slowed to a quarter to tell the clocks apart. On scaled time the 2.75 seconds up to
    // the last sample would count as under 0.7 and fill two cells at most.
    Time::SetScale(0.25f);
    gauge->Reload(pistol);
    std::vector<std::string> seen;
    // The quarter second moves each sample to the middle of a half-second share, away from the
    // moments when a cell fills.
    RunSeconds(0.25);
    for (int i = 0; i < 6; ++i) {
        seen.push_back(Cells(GunSlot::Slot1));
        RunSeconds(0.5);
    }
    // The scale is put back before the remaining steps, which have nothing to do with slowed time.
    Time::SetScale(1);
    // Three seconds over six cells: a cell every half second, the first at once.
    EXPECT_EQ(seen, (std::vector<std::string>{"o-----", "oo----", "ooo---", "oooo--", "ooooo-", "oooooo"}));
    Load(pistol, 6);
    // The cells filled during the reload were only a preview. ReloadEnd repaints them from the
    // magazine at full opacity.
    gauge->ReloadEnd(pistol);
    EXPECT_FLOAT_EQ(gauge->Row(GunSlot::Slot1).front()->normalBullet->Alpha(), 1) << "the end shows the real bullets";
}

TEST_F(MagazineGauge, ABulletByBulletReloadPopsInTheBulletJustLoaded)
{
    Load(shotgun, 1);
    gauge->UpdateGauge(shotgun);
    gauge->Reload(shotgun);
    // Unlike a whole-magazine reload, this kind previews nothing: the row stays as it was until
    // the bullet is in.
    EXPECT_EQ(Cells(GunSlot::Slot2), "o---");
    Load(shotgun, 2);
    gauge->ReloadEnd(shotgun);
    EXPECT_EQ(Cells(GunSlot::Slot2), "oo--");
    // With two bullets loaded the newest is at index 1, and that cell starts its pop at twice its
    // size.
    EXPECT_FLOAT_EQ(gauge->Row(GunSlot::Slot2)[1]->GetObject().LocalScale().x, 2);
    // No frame runs between the pop and the cancel, so the return to normal size is the work of
    // CancelReload and not of the animation.
    gauge->CancelReload(shotgun);
    EXPECT_FLOAT_EQ(gauge->Row(GunSlot::Slot2)[1]->GetObject().LocalScale().x, 1) << "a shot cancels the pop";
}

} // namespace
