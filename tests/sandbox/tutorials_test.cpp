/*
 * Checks what the server gives away during tutorials: a battle's box, a gun level-up and the early
 * opening of a box. SetStatus and Start put the account into a tutorial, then a web request asks
 * for the gift, and gold, gems or boxes show whether it was free. The gifts hang on two things the
 * server keeps, the status of each tutorial and the one current step, so the tests let these
 * disagree with each other and with the request's is_tutorial flag.
 */
#include "sandbox/refusal.h"
#include "sandbox/sandbox.h"
#include "sandbox/tutorial_step.h"
#include "support/temporary_folder.h"
#include "support/web_asks.h"

#include <gmock/gmock.h>

using namespace sandbox;

namespace {

constexpr uint32_t kThirdBattle = 3;
// These are tutorial ids, not ordinals: the fourth battle is tutorial 5.
constexpr uint32_t kFourthBattle = 5;

class SandboxTutorials : public testing::Test {
protected:
    SandboxTutorials() { servers.Account(); }

    /// As the tutorial's start or end request leaves it: a tutorial set playing is the account's current step.
    void SetStatus(uint32_t tutorial, uint32_t status)
    {
        // Only a playing status starts a step. Any other value changes the tutorial's own record
        // and makes no call on the current step.
        servers.EditPlayer([&](World&, Account& me) {
            Obtain(me.tutorials, tutorial).status = status;
            if (status == Tutorial::kPlaying)
                StartTutorialStep(me, tutorial);
        });
    }

    void Start(uint32_t tutorial)
    {
        // A failed ASSERT leaves this helper alone; the calling test still runs on.
        ASSERT_EQ(
            ErrorOf(AskAs(servers, servers.Account().idx, WASAPI::START_TUTORIAL, {{"tutorial_master_id", tutorial}})),
            0);
    }

    JsonObject AskForTheBox() { return AskAs(servers, servers.Account().idx, WASAPI::GET_TUTORIAL_BATTLE_PVP_BOX); }

    TemporaryFolder folder;
    Sandbox servers{Options{.data = folder.Path()}};
};

TEST_F(SandboxTutorials, TheTutorialBattlesBoxIsTheFirstLeaguesLowestGradeInAFreeSlotOnlyWhileOneOfThemPlays)
{
    EXPECT_NE(ErrorOf(AskForTheBox()), 0) << "every tutorial of the seated player is cleared";
    EXPECT_TRUE(servers.Account().pvpBoxes.empty());

    for (const uint32_t battle : {kThirdBattle, kFourthBattle}) {
        // Both are cleared first, so that the second pass does not find the third battle still
        // playing beside the fourth.
        SetStatus(kThirdBattle, Tutorial::kCleared);
        SetStatus(kFourthBattle, Tutorial::kCleared);
        SetStatus(battle, Tutorial::kPlaying);
        const JsonObject reply = AskForTheBox();
        ASSERT_EQ(ErrorOf(reply), 0) << battle;
        EXPECT_EQ(reply.at("rewards").as_array().size(), 1u);
        // The newest box is the last in the list, which holds two on the second pass.
        const Json& shown = reply.at("league_pvp_box").as_array().back();
        EXPECT_EQ(shown.at("league_pvp_box_grade").to_number<uint32_t>(), 1u);
    }
    const std::vector<PvpBox> boxes = servers.Account().pvpBoxes;
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].slot, 1u);
    EXPECT_EQ(boxes[1].slot, 2u) << "the next free slot";
    EXPECT_EQ(servers.tables["league_pvp_box"].Get(boxes[0].masterId).Number("LeagueID"), 1u);
}

TEST_F(SandboxTutorials, WithEverySlotTakenNoBoxIsGiven)
{
    SetStatus(kFourthBattle, Tutorial::kPlaying);
    servers.EditPlayer([&](World& world, Account& me) {
        for (uint32_t slot = 1; slot <= world.Constant("league_pvp_box_count"); ++slot)
            me.pvpBoxes.push_back({.id = 100 + slot, .masterId = 12, .slot = slot});
    });
    const size_t held = servers.Account().pvpBoxes.size();
    const JsonObject reply = AskForTheBox();
    // A full row of slots is no refusal: the request succeeds with an empty reward list.
    EXPECT_EQ(ErrorOf(reply), 0);
    EXPECT_TRUE(reply.at("rewards").as_array().empty());
    EXPECT_EQ(servers.Account().pvpBoxes.size(), held);
}

TEST_F(SandboxTutorials, ATutorialBattlesBoxIsGivenOnceAndOnlyForTheCurrentStep)
{
    SetStatus(kThirdBattle, Tutorial::kPlaying);
    EXPECT_EQ(ErrorOf(AskForTheBox()), 0);
    EXPECT_NE(ErrorOf(AskForTheBox()), 0) << "a second call for the same battle's box";
    EXPECT_EQ(servers.Account().pvpBoxes.size(), 1u);

    // A tutorial left playing gives nothing once another is the current step.
    Start(1);
    EXPECT_NE(ErrorOf(AskForTheBox()), 0);
    SetStatus(kFourthBattle, Tutorial::kPlaying);
    EXPECT_EQ(ErrorOf(AskForTheBox()), 0);
    EXPECT_EQ(servers.Account().pvpBoxes.size(), 2u);
}

TEST_F(SandboxTutorials, ATutorialsFreeStepIsFreeOnceAndOnlyWhileItIsTheCurrentStep)
{
    constexpr uint32_t kGold = 100000;
    const uint32_t gun = servers.Account().equippedGuns.at(0);
    const auto levelUp = [&] {
        servers.EditPlayer([&](World&, Account& me) {
            // Gold is put back to the same sum before each level-up, and the cards are plentiful,
            // so an unchanged balance afterwards means that the level-up was free.
            me.gold = kGold;
            Find(me.guns, gun)->cards = 1000;
        });
        EXPECT_EQ(ErrorOf(AskAs(servers, servers.Account().idx, WASAPI::LEVEL_UP_GUN,
                                {{"gun_master_id", gun}, {"is_tutorial", 1}})),
                  0);
        return servers.Account().gold == kGold;
    };
    // The enumerator's value doubles as the id of the tutorial that holds the free step.
    const uint32_t kGunStep = uint32_t(FreeStep::GunLevelUp);
    SetStatus(kGunStep, Tutorial::kPlaying);
    EXPECT_TRUE(levelUp()) << "the step's own level-up is free";
    EXPECT_FALSE(levelUp()) << "but only once";

    // Forgets that the free level-up was used. Otherwise the last check would pay for that reason
    // and prove nothing about the current step.
    servers.EditPlayer([&](World&, Account& me) { me.State<TutorialStep>() = {}; });
    SetStatus(kGunStep, Tutorial::kPlaying);
    // The gun tutorial keeps its playing status, but this later call takes over the current step.
    SetStatus(uint32_t(FreeStep::CharacterLevelUp), Tutorial::kPlaying);
    EXPECT_FALSE(levelUp()) << "a tutorial left playing is not the current step";
}

TEST_F(SandboxTutorials, ATutorialBoxOpensAtOnceForNothingOnlyWhileTheServerHasTheTutorialPlaying)
{
    constexpr uint32_t kGems = 100;
    // A box of an hour's wait, started: opening it now costs gems, unless the tutorial's league battle plays.
    const auto startedBox = [&] {
        servers.EditPlayer([&](World&, Account& me) {
            me.gems = kGems;
            // Replaces the whole list, so each case starts with one unopened box and 100 gems,
            // whatever the case before left.
            me.pvpBoxes = {
                {.id = 9, .masterId = 12, .slot = 1, .started = true, .opensAt = servers.clock.Now().AddSeconds(3600)}};
        });
    };
    const auto openNow = [&](uint32_t isTutorial) {
        return ErrorOf(AskAs(servers, servers.Account().idx, WASAPI::RESET_COOLTIME_LEAGUE_PVP_BOX,
                             {{"league_pvp_box_idx", 9}, {"is_tutorial", isTutorial}}));
    };
    struct Case {
        uint32_t playing; ///< The tutorial that the server has as playing, or none.
        uint32_t isTutorial;
        bool free;
    };
    // Free needs both sides: a battle playing without the flag pays, and so does the flag with no
    // battle playing.
    for (const Case& each :
         {Case{kThirdBattle, 1, true}, Case{kFourthBattle, 1, true}, Case{kThirdBattle, 0, false}, Case{0, 1, false}}) {
        SetStatus(kThirdBattle, Tutorial::kCleared);
        SetStatus(kFourthBattle, Tutorial::kCleared);
        if (each.playing != 0)
            SetStatus(each.playing, Tutorial::kPlaying);
        startedBox();
        ASSERT_EQ(openNow(each.isTutorial), 0) << each.playing << " " << each.isTutorial;
        EXPECT_EQ(servers.Account().gems == kGems, each.free) << each.playing << " " << each.isTutorial;
        // Paid for or free, the box must now open although its hour has not passed.
        EXPECT_EQ(
            ErrorOf(AskAs(servers, servers.Account().idx, WASAPI::OPEN_LEAGUE_PVP_BOX, {{"league_pvp_box_idx", 9}})),
            0);
    }
}

} // namespace
