/*
 * Checks the rules behind showing rewards: which box a card opens, where a count starts and ends,
 * which grades a box guarantees, which items are marked as new and when a daily claim counts for
 * today. The counts work backwards, because the profile already holds the reward when it is shown.
 * Profile, master tables and saved marks are shared state that a test fills before it asks. Marks
 * are saved first, then queried and removed through the same store, and saving them raises a
 * signal per kind of item.
 */
#include "core/radio_station.h"
#include "data/master/master_table.h"
#include "lobby/shop/daily/daily_reward_popup.h"
#include "lobby/shop/gacha/box_guarantee.h"
#include "lobby/shop/gacha/gacha_reward_count.h"
#include "lobby/shop/rewards/reward_ui_manager.h"
#include "net/web/local_user_data.h"
#include "support/log_capture.h"
#include "support/master_data.h"
#include "ui/rewards/new_item_marks.h"

#include <gmock/gmock.h>

using DefsReward::RewardType;
using MasterData::BaseReward;
using Range = GachaRewardCount::CountRange;
using Level = GachaRewardCount::GachaCountExpInfo;

namespace {

TEST(RewardRouting, OnlyTheBoxKindsOfCardHaveABox)
{
    using enum DefsReward::RewardUIType;
    using Box = DefsBox::BoxType;
    // The last row casts 9, a value outside the named kinds listed here, to show that an unknown
    // kind falls back to no box.
    const std::pair<DefsReward::RewardUIType, Box> cases[] = {
        {None, Box::None},           {Common, Box::None},
        {WildCard, Box::None},       {StoryBox, Box::StoryBox},
        {PvpBox, Box::PvpBox},       {SponsorBox, Box::SponsorBox},
        {StarBox, Box::StarBox},     {GunBox, Box::GunBox},
        {MemberBox, Box::MemberBox}, {static_cast<DefsReward::RewardUIType>(9), Box::None},
    };
    for (const auto& [uiType, box] : cases)
        EXPECT_EQ(RewardUIManager::RewardUITypeToBoxType(uiType), box) << EnumName(uiType);
}

TEST(RewardCount, StartsWhereThePlayerStoodBeforeTheReward)
{
    const Ref<LocalUserData> me = LocalUserData::Instance();
    // The balance is the one after the reward, so a reward of 500 counts from 1500 - 500 = 1000 up
    // to 1500.
    me->SetUserGold(1500);
    auto gun = Make<MasterData::WAS_GunInfo>();
    gun->gun_master_id = 101;
    gun->gun_level = 2;
    gun->gun_count = 3;
    gun->gun_max_count = 30;
    me->gun.push_back(gun);

    const auto range = [](RewardType type, uint32_t id, uint32_t amount) {
        return GachaRewardCount::RangeOf(BaseReward{type, id, amount});
    };
    const Range gold = range(RewardType::GOLD, 0, 500);
    EXPECT_EQ(gold.start, 1000);
    EXPECT_EQ(gold.target, 1500);
    EXPECT_EQ(gold.level, 0u) << "a balance has no level";

    // Gun 202 is not in the profile, so its count begins at 0, at level 1, and runs to the full
    // amount.
    const Range newGun = range(RewardType::GUN, 202, 20);
    EXPECT_EQ(newGun.start, 0);
    EXPECT_EQ(newGun.target, 20);
    EXPECT_EQ(newGun.max, 40u);
    EXPECT_EQ(newGun.level, 1u);

    // The profile holds 3 cards and the reward was 5, so 3 - 5 would start below zero. Start and
    // target both stay at 3 instead.
    const Range fewer = range(RewardType::GUN, 101, 5);
    EXPECT_EQ(fewer.start, 3) << "a level-up spent the cards: nothing to count";
    EXPECT_EQ(fewer.target, 3);
}

TEST(RewardCount, ExperienceRunsThroughTheLevelsItPassed)
{
    LoadMasterTable("master_user_level_exp", "Level,NeedExp\n3,120\n4,150\n5,200\n");
    IndexMasterData();
    // The arguments are the level, its experience, its need and the amount gained. Of the 100
    // gained, 30 lie in level 5 and the other 70 in level 4, which needs 150.
    EXPECT_EQ(GachaRewardCount::LevelsPassed(5, 30, 200, 100), (std::vector<Level>{{30, 200}, {70, 150}}));
    EXPECT_EQ(GachaRewardCount::LevelsPassed(5, 30, 200, 20), std::vector<Level>{}) << "no level passed";
    EXPECT_EQ(GachaRewardCount::LevelsPassed(5, 30, 200, 250), (std::vector<Level>{{30, 200}, {70, 150}, {70, 120}}));

    const Ref<LocalUserData> me = LocalUserData::Instance();
    me->user_level = 5;
    me->user_max_exp = 200;
    me->SetUserExp(30);
    const Range exp = GachaRewardCount::RangeOf(BaseReward{RewardType::EXP, 0, 100});
    EXPECT_TRUE(exp.levelMode);
    // The whole part is a level and the fraction is the share of its need. One level was passed,
    // so the count runs from 4.15 to 5.15.
    EXPECT_DOUBLE_EQ(exp.start, 4 + 30.0 / 200);
    EXPECT_DOUBLE_EQ(exp.target, 5 + 30.0 / 200);

    using Shown = std::pair<uint32_t, uint32_t>;
    // Half of level 4's need of 150 is 75; the need comes from the level being shown, not from the
    // 200 of the player's current level.
    EXPECT_EQ(GachaRewardCount::LevelShare(exp, 4.5), (Shown{75, 150})) << "level 4 shows its own need";
    EXPECT_EQ(GachaRewardCount::LevelShare(exp, exp.target), (Shown{30, 200}));

    me->user_level = 10;
    // The table loaded above has no row for level 10, so the need of the current level has to come
    // from the profile.
    me->user_max_exp = 373;
    me->SetUserExp(29);
    const Range small = GachaRewardCount::RangeOf(BaseReward{RewardType::EXP, 0, 29});
    EXPECT_EQ(GachaRewardCount::LevelShare(small, small.target), (Shown{29, 373})) << "not 28.999... cut to 28";
}

TEST(RewardCount, StopsShortOfTheSameRewardsStillToBeShown)
{
    const Ref<LocalUserData> me = LocalUserData::Instance();
    me->SetUserGem(352); // 50 before a box of 2 and a package of 300
    auto gun = Make<MasterData::WAS_GunInfo>();
    gun->gun_master_id = 202;
    gun->gun_level = 1;
    gun->gun_count = 12; // 2 from the box, then 10 from the package
    gun->gun_max_count = 2;
    me->gun.push_back(gun);

    // The second argument is what later rewards will still show. The target is 352 - 300 = 52, and
    // the start is 52 - 2 = 50.
    const Range gems = GachaRewardCount::RangeOf(BaseReward{RewardType::GEM, 0, 2}, 300);
    EXPECT_EQ(gems.start, 50);
    EXPECT_EQ(gems.target, 52);
    // The same holds for cards: 12 owned less 10 to come gives a target of 2, and less this
    // reward's 2 gives a start of 0.
    const Range cards = GachaRewardCount::RangeOf(BaseReward{RewardType::GUN, 202, 2}, 10);
    EXPECT_EQ(cards.start, 0);
    EXPECT_EQ(cards.target, 2);
    EXPECT_EQ(cards.max, 2u);
    EXPECT_EQ(GachaRewardCount::RangeOf(BaseReward{RewardType::GUN, 202, 10}).start, 2) << "the last one ends at 12";

    LoadMasterTable("master_user_level_exp", "Level,NeedExp\n3,120\n4,150\n5,200\n");
    IndexMasterData();
    using State = GachaRewardCount::ExpState;
    EXPECT_EQ(GachaRewardCount::ExpBefore({5, 30, 200}, 20), (State{5, 10, 200}));
    // Taking away exactly the experience of the level leaves its start, 0 of 200, and does not
    // step down to the end of level 4.
    EXPECT_EQ(GachaRewardCount::ExpBefore({5, 30, 200}, 30), (State{5, 0, 200}));
    EXPECT_EQ(GachaRewardCount::ExpBefore({5, 30, 200}, 100), (State{4, 80, 150}))
        << "80 + 100 of 150 is level 5 and 30";
    // After the 30 of level 5, 220 are left; level 4 takes 150 of them, and the remaining 70 leave
    // 120 - 70 = 50 in level 3.
    EXPECT_EQ(GachaRewardCount::ExpBefore({5, 30, 200}, 250), (State{3, 50, 120}));
    EXPECT_EQ(GachaRewardCount::ExpBefore({3, 10, 120}, 50), (State{3, 0, 120})) << "no row below: the level's start";

    me->user_level = 5;
    me->user_max_exp = 200;
    me->SetUserExp(30);
    // The 100 still to come are taken off first, which puts the target at level 4 with 80 of 150.
    // This reward's 20 then put the start at 60 of 150.
    const Range exp = GachaRewardCount::RangeOf(BaseReward{RewardType::EXP, 0, 20}, 100);
    EXPECT_DOUBLE_EQ(exp.start, 4 + 60.0 / 150);
    EXPECT_DOUBLE_EQ(exp.target, 4 + 80.0 / 150);
}

TEST(RewardCount, ALevelBeyondTheTableIsLoggedAndEndsTheList)
{
    LogCapture log;
    // Level 1 has no row to give a need, so the list ends with the entry it already has.
    EXPECT_EQ(GachaRewardCount::LevelsPassed(2, 0, 10, 50), (std::vector<Level>{{0, 10}}));
    EXPECT_TRUE(log.Has("masterUserLevel is null - Level : 1"));
    // Below level 1 lies level 0, which is refused with a message of its own and before any row is
    // missed.
    EXPECT_EQ(GachaRewardCount::LevelsPassed(1, 0, 10, 50), (std::vector<Level>{{0, 10}}));
    EXPECT_TRUE(log.Has("level is zero"));
    log.TakeErrors();
}

TEST(BoxGuarantees, ListEpicThenRareAndLeaveOutNone)
{
    const auto grades = [](uint32_t epic, uint32_t rare) {
        std::vector<std::pair<GunGrade, uint32_t>> rows;
        // The first argument is the epic count and the second the rare one. A count of 0 produces
        // no row, so two zeros give an empty list.
        for (const auto& row : BoxGuarantee::RowsOf(epic, rare))
            rows.emplace_back(row.gunGrade, row.count);
        return rows;
    };
    using Rows = std::vector<std::pair<GunGrade, uint32_t>>;
    EXPECT_EQ(grades(1, 0), (Rows{{GunGrade::Epic, 1}}));
    EXPECT_EQ(grades(0, 0), Rows{});
    EXPECT_EQ(grades(2, 3), (Rows{{GunGrade::Epic, 2}, {GunGrade::Rare, 3}}));
}

// Counts the signals that saving marks raises, one counter per kind, so that a test can tell which
// kind was announced and how often.
class NewItemMarks : public testing::Test {
protected:
    NewItemMarks()
    {
        RadioStation::OnNewGunSaved.Add(Unowned([this] { ++gunEvents; }));
        RadioStation::OnNewCharacterSaved.Add(Unowned([this] { ++characterEvents; }));
        RadioStation::OnNewCarSaved.Add(Unowned([this] { ++carEvents; }));
    }

    // Puts a gun into the profile as it stands after the reward, which is the state the marking
    // rule compares with the amount given.
    static void Own(uint32_t gunID, uint32_t level, uint32_t count)
    {
        auto gun = Make<MasterData::WAS_GunInfo>();
        gun->gun_master_id = gunID;
        gun->gun_level = level;
        gun->gun_count = count;
        LocalUserData::Instance()->gun.push_back(gun);
    }

    int gunEvents = 0;
    int characterEvents = 0;
    int carEvents = 0;
};

TEST_F(NewItemMarks, OnlyItemsGivenForTheFirstTimeAreMarked)
{
    Own(101, 1, 10);
    Own(102, 1, 4);
    Own(103, 3, 10);
    // Guns 101 and 102 are at level 1 and hold exactly what was given, so they are new. Gun 103
    // holds the given 10 too, but its level 3 shows that it was owned before.
    SLUD::SaveNewRewardData({BaseReward{RewardType::GUN, 101, 10}, BaseReward{RewardType::GUN, 102, 4},
                             BaseReward{RewardType::GUN, 103, 10}, BaseReward{RewardType::COSTUME, 111, 1},
                             BaseReward{RewardType::CAR_SKIN, 101, 1}, BaseReward{RewardType::GOLD, 0, 100}});
    EXPECT_EQ(SLUD::LoadSavedNewRewardData(RewardType::GUN), (SLUD::Ids{101, 102}));
    // Two guns were marked in one call, yet the signal is raised once.
    EXPECT_EQ(gunEvents, 1);
    EXPECT_EQ(characterEvents, 1) << "a costume belongs to its character";
    EXPECT_EQ(carEvents, 1) << "a skin belongs to its car";
}

TEST_F(NewItemMarks, AMarkGivenTwiceTakesTwoLooksToClear)
{
    SLUD::SaveNewRewardData({11, 11}, RewardType::MEMBER);
    // An ID of 0 asks whether anything of this kind is marked, here and in the last check of its
    // sort below.
    EXPECT_TRUE(SLUD::IsSavedNewRewardData(RewardType::MEMBER, 0));
    // Takes away a single copy and reports whether there was one. The mark was saved twice, so the
    // second copy is still found on the next line.
    EXPECT_TRUE(SLUD::CheckSavedNewDataAndRemove(RewardType::MEMBER, 11));
    EXPECT_TRUE(SLUD::IsSavedNewRewardData(RewardType::MEMBER, 11));
    EXPECT_TRUE(SLUD::CheckSavedNewDataAndRemove(RewardType::MEMBER, 11));
    EXPECT_FALSE(SLUD::IsSavedNewRewardData(RewardType::MEMBER, 0));
    EXPECT_FALSE(SLUD::CheckSavedNewDataAndRemove(RewardType::MEMBER, 11));
}

TEST_F(NewItemMarks, KindsWithoutMarksAreRefused)
{
    LogCapture log;
    SLUD::SaveNewRewardData({1}, RewardType::GOLD);
    EXPECT_TRUE(log.Has("SaveNewRewardData Invalid FileName"));
    // A refused kind gives no list at all, which differs from the empty list of a kind whose marks
    // have been removed.
    EXPECT_FALSE(SLUD::LoadSavedNewRewardData(RewardType::GOLD));
    log.TakeErrors();
}

TEST_F(NewItemMarks, RemovingAGunThatIsNotMarkedChangesNothing)
{
    int removed = 0;
    SLUD::SaveNewRewardData({5}, RewardType::GUN);
    // The callback belongs to a real removal; 7 is not marked, so it must not run and 5 has to
    // stay.
    SLUD::RemoveSavedNewGunData(7, Unowned([&removed] { ++removed; }));
    EXPECT_EQ(removed, 0);
    SLUD::RemoveSavedNewGunData(5, Unowned([&removed] { ++removed; }));
    EXPECT_EQ(removed, 1);
    EXPECT_EQ(SLUD::LoadSavedNewRewardData(RewardType::GUN), SLUD::Ids{});
}

TEST_F(NewItemMarks, AMarkedSkinCountsOnlyOnACarThatIsOwned)
{
    SLUD::SaveNewRewardData({101}, RewardType::CAR_SKIN);
    auto skin = Make<MasterData::WASObject_CarSkin>();
    skin->car_skin_master_id = 101;
    skin->car_master_id = 1;
    // The mark names the skin, and this record leads from the skin to car 1. Until that car is in
    // the profile, the mark does not count.
    LocalUserData::Instance()->car_skin.push_back(skin);
    EXPECT_FALSE(SLUD::IsSavedNewCarSkin());
    auto car = Make<MasterData::WAS_CarInfo>();
    car->car_master_id = 1;
    LocalUserData::Instance()->car.push_back(car);
    EXPECT_TRUE(SLUD::IsSavedNewCarSkin());
}

} // namespace

TEST(DailyReward, AClaimCountsForTodayOnlyOnTheSameServerDate)
{
    const DateTime now = *DateTime::Parse("2026-12-28 18:00:00");
    // The date decides, not the time that has passed: this claim is almost 18 hours old and
    // counts, while the next, just two seconds older, does not.
    EXPECT_TRUE(IsSameServerDay(*DateTime::Parse("2026-12-28 00:00:01"), now));
    EXPECT_FALSE(IsSameServerDay(*DateTime::Parse("2026-12-27 23:59:59"), now));
    EXPECT_FALSE(IsSameServerDay(*DateTime::Parse("2025-12-28 18:00:00"), now)) << "the same day of another year";
}
