/*
 * Plays the screen before a battle through its widgets: changing the main gun, starting and
 * cancelling a search, meeting an opponent, and being asked first when the box slots are full. The
 * tests share a fixture that opens the screen from the lobby, reads the gun model out of the 3D
 * scene and checks which widgets are shown while idle or searching. What a test needs in the
 * account is set before the screen is entered. Results are checked on the screen, in the client's
 * own state and, for the gun, in the sandbox's account and the request it received.
 */
#include "battle/screens/ready_for_battle_popup.h"
#include "battle/units/zanto_animators.h"
#include "core/ceo.h"
#include "engine/device/screen.h"
#include "engine/scene/world.h"
#include "engine/ui/label.h"
#include "engine/ui/widget.h"
#include "lobby/crew/stands/character_stand.h"
#include "net/protocol/was_api.h"
#include "net/web/local_user_data.h"
#include "net/web/records/gun_records.h"
#include "sandbox/account.h"
#include "sandbox/families.h"
#include "support/journey.h"
#include "support/seasoned_player.h"
#include "ui/popup_manager.h"

#include <gmock/gmock.h>

namespace {

constexpr uint32_t kLongshore = 401; // owned, in no slot
constexpr uint32_t kBoxSlots = 4;
constexpr uint32_t kFirstBox = 11;

class BattleSearchJourney : public Seasoned<RecordedJourney> {
protected:
    // Opens the screen but starts no search: the view is still Idle afterwards, and a test taps
    // Start or AIBattle itself.
    void EnterSearch()
    {
        player.EnterLobby().Tap("LobbyMenuPopup/Battle").WaitFor("ReadyForBattlePopup");
        // The popup can be there before the stand's character holds its model. Without this wait,
        // a test that remembers the first gun could remember null and take that gun's arrival for
        // a change.
        player.WaitUntil([&] { return static_cast<bool>(HeldGun()); }, "the player's character to hold the main gun");
    }

    // Looked up afresh at each call, and null when the popup is not open, so a wait that may
    // outlast the screen tests it before use.
    Ref<ReadyForBattlePopup> Screen() { return PopupManager::Find<ReadyForBattlePopup>(); }

    /// What is for browsing between searches, each only while the screen is idle; none lies over the crews.
    void ExpectBrowsing(bool shown)
    {
        for (const char* what : {"Start", "LeagueRanking", "MissionToggle", "BoxSlots", "StarBox"})
            EXPECT_EQ(player.Sees(std::string{"ReadyForBattlePopup/"} + what), shown) << what;
        EXPECT_EQ(player.Sees("ReadyForBattlePopup/Progress"), !shown) << "the match's progress shows only in a search";
    }

    /// The model in the right hand of the player's character on the ready scene.
    Ref<SceneObject> HeldGun()
    {
        // Any link of this chain may be missing while the scene is still being built. Each step
        // passes null on instead of dereferencing it, so the result can be polled in a wait, with
        // null meaning not yet.
        const Ref<SceneObject> scene = engine::World::Find("ReadyForBattleScene");
        const Ref<SceneObject> stand = scene ? scene->FindDescendant("MyCharacter") : nullptr;
        const Ref<CharacterStand> character = stand ? stand->GetComponent<CharacterStand>() : nullptr;
        const Ref<SceneObject> model = character ? character->characterModel : nullptr;
        const Ref<ZantoBaseAnimator> body = model ? model->GetComponentInChildren<ZantoBaseAnimator>() : nullptr;
        // An empty hand also gives null, since front() needs at least one child.
        if (!body || !body->weaponBone || body->weaponBone->ChildCount() == 0)
            return nullptr;
        return body->weaponBone->Children().front();
    }
};

TEST_F(BattleSearchJourney, TheStripKeepsThePlayersNameAndFamilyClearOfTheirPowerAtBothShapes)
{
    // The longest of names, in one of the city's families, whose names are the longest.
    sandbox.EditPlayer([](sandbox::World& world, sandbox::Account& me) {
        me.nickname = "WWWWWWWWWWWW";
        world.State<sandbox::Families>().all.push_back(
            {.id = world.NextId(),
             .name = "Midnight Syndicate",
             .members = {{.id = me.idx, .grade = sandbox::FamilyMember::kLeader}}});
    });
    EnterSearch();
    for (const int width : {1280, 1600}) {
        engine::Screen::Resize(width, engine::Screen::kDefaultHeight);
        // Lets frames pass after the resize before any bounds are read, so that they belong to the
        // new width.
        player.Step(2);
        // The rightmost edge of the texts themselves, measured apart from the widget's own bounds,
        // which are checked below: a long name could run out past its box.
        float rightOfMe = 0;
        for (const auto& label :
             player.Find("MoneyBarPopup/MyInfo")->GetObject().GetComponentsInChildren<engine::Label>())
            rightOfMe = std::max(rightOfMe, label->ScreenBounds().max.x);
        EXPECT_LT(rightOfMe, player.Find("MoneyBarPopup/Power")->ScreenBounds().min.x) << width;
        EXPECT_LT(player.Find("MoneyBarPopup/MyInfo")->ScreenBounds().max.x,
                  player.Find("MoneyBarPopup/Power")->ScreenBounds().min.x)
            << width;
    }
    // The screen's size is shared by the whole process, so it is put back for the tests that
    // follow.
    engine::Screen::Resize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
}

TEST_F(BattleSearchJourney, TheMainGunChangedFromTheStripIsEquippedAndHeldOnTheStand)
{
    EnterSearch();
    EXPECT_EQ(Screen()->ViewState(), ReadyForBattleViewState::Idle);
    EXPECT_FALSE(player.Sees("ReadyForBattlePopup/myInfo")) << "the player's card waits for the search";
    ExpectBrowsing(true);
    // Remembered to be compared by identity later: the change shows as another model object in the
    // hand.
    const Ref<SceneObject> before = HeldGun();

    player.Tap("ReadyForBattlePopup/Change_Main").WaitFor("GunSelectPopup");
    player.Tap("GunSelectPopup/Longshore").Tap("GunSelectPopup/Confirm").WaitFor("SimpleInfoPopup");
    EXPECT_EQ(player.Reads("SimpleInfoPopup"), "Gun changed.");
    const auto requests = sandbox.web.Received(WASAPI::EQUIP_GUN);
    // An assertion that stops the test, because the next line indexes the first request.
    ASSERT_EQ(requests.size(), 1u);
    // The request counts gun positions from one and the account's list from zero: position 1 here
    // is equippedGuns.at(0) below.
    EXPECT_EQ(requests[0].at("gun_position").to_number<uint32_t>(), 1u);
    EXPECT_EQ(sandbox.Account().equippedGuns.at(0), kLongshore);
    EXPECT_EQ(LocalUserData::Instance()->selectedShooterGun1->gun_master_id, kLongshore);
    EXPECT_THAT(player.Reads("ReadyForBattlePopup/Change_Main"), testing::HasSubstr("Longshore"));
    // The hand may be empty between the two models. Null also differs from the old gun, so without
    // the first condition the wait could end before the new one is held.
    player.WaitUntil([&] { return HeldGun() && HeldGun().Get() != before.Get(); }, "the stand to hold the new gun");
    player.WaitForGone("SimpleInfoPopup").LookEveryWay("battle-search");
}

TEST_F(BattleSearchJourney, ASearchFillsItsStepsAndIsCancelledBackToIdleUntilTheMatchmakerAttaches)
{
    EnterSearch();
    player.Tap("ReadyForBattlePopup/Start");
    EXPECT_EQ(Screen()->ViewState(), ReadyForBattleViewState::Searching);
    EXPECT_FALSE(player.Sees("MoneyBarPopup/Back")) << "the currency bar goes while searching";
    EXPECT_TRUE(player.Sees("ReadyForBattlePopup/myInfo"));
    EXPECT_TRUE(player.Sees("ReadyForBattlePopup/League")) << "the league stays while searching";
    ExpectBrowsing(false);
    player.Look("battle-searching");
    player.Tap("ReadyForBattlePopup/Cancel");
    player.WaitUntil([&] { return Screen()->ViewState() == ReadyForBattleViewState::Idle; }, "the screen to rest");
    EXPECT_EQ(CEO::Instance()->state, GlobalState::Idle);
    player.WaitFor("MoneyBarPopup/Back");
    // A cancelled search must leave the back key usable; the lock is expected only once the
    // matchmaker has attached.
    EXPECT_FALSE(CEO::Instance()->lockAndroidBackButton);
    EXPECT_FALSE(player.Sees("ReadyForBattlePopup/Cancel"));
    ExpectBrowsing(true);

    // Searched again, the steps fill as the match proceeds.
    player.Tap("ReadyForBattlePopup/Start");
    player.WaitUntil([&] { return Screen() && Screen()->objectStep[1]->IsActive(); }, "the matchmaker to be entered");
    // Steps add up rather than replace one another: with marker 1 lit, marker 0 is still lit.
    EXPECT_TRUE(Screen()->objectStep[0]->IsActive()) << "an earlier step stays shown";
}

TEST_F(BattleSearchJourney, AnOpponentFoundLocksTheSearchAndStandsOppositeWithTheVersusEffect)
{
    AsDeveloper();
    EnterSearch();
    player.Tap("ReadyForBattlePopup/AIBattle");
    // A match against the computer never looks its opponent up on the web, and its step lights no marker of its
    // own: the markers before the battle server's still fill up to it.
    player.WaitUntil([&] { return Screen() && Screen()->objectStep.back()->IsActive(); }, "the battle server joined");
    // The wait above ends on the last marker alone, so the loop goes through them all to catch a
    // gap before it.
    for (size_t step = 0; step < Screen()->objectStep.size(); ++step)
        EXPECT_TRUE(Screen()->objectStep[step]->IsActive()) << "step " << step;
    player.WaitUntil([&] { return Screen()->ViewState() == ReadyForBattleViewState::FoundEnemy; }, "the opponent");
    EXPECT_TRUE(CEO::Instance()->lockAndroidBackButton) << "the matchmaker attached";
    EXPECT_FALSE(player.Sees("ReadyForBattlePopup/Cancel"));
    player.WaitFor("ReadyForBattlePopup/Versus");
    EXPECT_TRUE(player.Sees("ReadyForBattlePopup/enemyInfo"));
    EXPECT_FALSE(player.Sees("ReadyForBattlePopup/League"));
    ExpectBrowsing(false);
    player.LookEveryWay("battle-versus");
    player.WaitFor("LoadingPagePopup/Players");
    player.LookEveryWay("battle-loading");
}

TEST_F(BattleSearchJourney, WithEveryBoxSlotFullTheSearchAsksFirstAndNoSendsNothing)
{
    sandbox.EditPlayer([](sandbox::World& world, sandbox::Account& me) {
        // Slots are numbered from one, so the boxes go into 1, 2, 3 and 4, each with an id of its
        // own, and none is left free.
        for (uint32_t slot = 1; slot <= kBoxSlots; ++slot)
            me.pvpBoxes.push_back({.id = world.NextId(), .masterId = kFirstBox, .slot = slot});
    });
    EnterSearch();
    player.Tap("ReadyForBattlePopup/Start").WaitFor("InfoPopup");
    EXPECT_THAT(player.Reads("InfoPopup"), testing::HasSubstr("PvP box slot is full"));
    player.Tap("InfoPopup/LABEL_CANCEL").WaitForGone("InfoPopup");
    // Gives a search started in spite of the refusal three seconds to show itself; checked at
    // once, the screen might still look idle.
    player.Wait(3);
    EXPECT_EQ(Screen()->ViewState(), ReadyForBattleViewState::Idle);
    EXPECT_EQ(CEO::Instance()->state, GlobalState::Idle) << "no match was asked for";
    EXPECT_TRUE(player.Sees("MoneyBarPopup/Back"));
}

} // namespace
