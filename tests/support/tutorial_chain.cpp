/*
 * Drives the lobby's tutorials through the player's taps and checks them on three sides: what the
 * screen shows, what the tutorial's actions have lifted, and what the sandbox servers received or
 * stored. The free functions set the account up and measure lifted widgets and the hand;
 * TutorialChain's methods are the stretches of the journey. They rely on each other's end:
 * ToTheSearch stops with the start button lifted but untapped, SearchTheDuel taps it, EndTheDuel
 * needs the live room that follows, and OpenTheBox needs the box that a won duel left.
 */
#include "support/tutorial_chain.h"

#include "battle/flow/battle_state.h"
#include "battle/roster/battle_player_manager.h"
#include "battle/roster/player.h"
#include "core/ceo.h"
#include "core/prelude.h"
#include "core/settings.h"
#include "data/battle/player_info.h"
#include "engine/device/screen.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "engine/ui/widget.h"
#include "net/protocol/was_api.h"
#include "sandbox/account.h"
#include "sandbox/battle/battle_server.h"
#include "sandbox/handlers/story.h"
#include "support/computer_battle.h"
#include "support/journey.h"
#include "support/screen_reader.h"
#include "tutorials/tutorial_actions.h"
#include "tutorials/tutorial_manager.h"
#include "ui/popup_manager.h"

#include <gtest/gtest.h>

namespace {

// Counts the requests of one API received so far. Callers take the number before a step and expect
// it plus one afterwards, so requests from earlier stretches do not matter.
size_t Sent(sandbox::Sandbox& servers, WASAPI api)
{
    return servers.web.Received(api).size();
}

} // namespace

int DepthOf(std::string_view popup, std::string_view name)
{
    // No popup object, no descendant of that name and no widget on it all end in the same -1, so a
    // caller cannot tell them apart by the result.
    const Ref<SceneObject> root = CEO::Instance()->popupManager->GetOpenedPopupObject(std::string{popup});
    const Ref<SceneObject> found = root ? root->FindDescendant(name) : nullptr;
    const engine::Widget* widget = found ? engine::Widget::Of(*found) : nullptr;
    return widget ? widget->Depth() : -1;
}

// Walks from the middle of the hand's picture along its up direction and answers true at the first
// point inside the target's bounds. With the hand at (100, 100) and a finger of (0, 1) it tries
// (100, 100), (100, 102), (100, 104) and so on. It reads the present moment and does not wait, so
// callers let the hand appear first.
bool HandPointsAt(std::string_view popup, std::string_view name)
{
    const Ref<SceneObject> root = CEO::Instance()->popupManager->GetOpenedPopupObject(std::string{popup});
    const Ref<SceneObject> found = root ? root->FindDescendant(name) : nullptr;
    const OptionalRef<SceneObject>* hand = TutorialActions::Instance()->focusSupplyUIList.Find("Hand");
    // Find gives a pointer to the list's entry, so both the entry and the reference inside it are
    // checked before the hand is used.
    if (!found || !hand || !*hand)
        return false;
    const engine::Rect target = engine::Widget::Of(*found)->ScreenBounds();
    const Ref<engine::Widget> shown = (*hand)->GetComponentInChildren<engine::Widget>();
    // The hand's picture points up until it is turned.
    const Vec2 finger = glm::normalize(Vec2((*hand)->Up()));
    const Vec2 screen = engine::Screen::Size();
    constexpr float kStep = 2;
    // The finger is a unit vector, so each round moves by exactly kStep, and leaving the screen's
    // rectangle ends the walk.
    for (Vec2 at = shown->ScreenBounds().Center(); engine::Rect{{}, screen}.Contains(at); at += finger * kStep) {
        if (target.Contains(at))
            return true;
    }
    return false;
}

void TurnTutorialsOn()
{
    Settings::Current().TutorialActive = true;
    TutorialManager::Instance()->TutorialActive = true;
}

TutorialID PlayingTutorial()
{
    return TutorialManager::Instance()->PlayingTutorialID();
}

void StandAtSpot(sandbox::Sandbox& servers, uint32_t spot, TutorialID first, TutorialID last)
{
    servers.EditPlayer([=](sandbox::World& world, sandbox::Account& me) {
        // The first story line must exist already: `at` throws for an account without one.
        sandbox::StoryLine& line = sandbox::StoryLinesOf(world, me).at(0);
        line.spot = spot;
        line.step = 1;
        for (sandbox::Tutorial& tutorial : me.tutorials) {
            // Both ends are included. Tutorials outside the range keep their status, and none is
            // added that the account does not hold.
            if (tutorial.id >= uint32_t(first) && tutorial.id <= uint32_t(last))
                tutorial.status = 0;
        }
    });
}

void StandAtLeagueBattle(sandbox::Sandbox& servers, uint32_t spot, TutorialID first)
{
    StandAtSpot(servers, spot, first, TutorialID::BATTLE_04);
    // OpenTheBox asserts that the account holds exactly one box, so the duel's box has to be the
    // only one.
    servers.EditPlayer([](sandbox::World&, sandbox::Account& me) { me.pvpBoxes.clear(); });
}

// Holds the player and the servers by reference, so both must outlive the chain; the prefix for
// the screenshots is its own.
TutorialChain::TutorialChain(JourneyPlayer& player, sandbox::Sandbox& servers, std::string shots)
    : player(player), servers(servers), shots(std::move(shots))
{
}

std::string TutorialChain::Name(std::string_view shot) const
{
    // With `shots` as "rival", the shot "duel" becomes "rival-duel".
    return Format("{0}-{1}", shots, shot);
}

// Taps by position, at the middle of whatever object the tutorial has lifted under this id. `at`
// throws for an id that is not lifted, so callers wait for `focusUI.contains(id)` first.
void TutorialChain::TapTheLifted(int id)
{
    const Ref<SceneObject> lifted = TutorialActions::Instance()->focusUI.at(id).target;
    ASSERT_TRUE(lifted);
    player.TapAt(engine::Widget::Of(*lifted)->ScreenBounds().Center());
}

void TutorialChain::Converse(bool tapped, std::string_view shot)
{
    player.WaitFor("StoryDialoguePopup/_text", 20).Wait(0.5f).Look(Name(shot));
    // Left alone, the conversation has to close without a single tap, and the wait for that is the
    // whole check.
    if (!tapped) {
        player.WaitForGone("StoryDialoguePopup", 20);
        return;
    }
    // Above the dimmed screen the tap answers once the conversation has settled.
    player.WaitUntil([&] { return player.CanTap("StoryDialoguePopup/Next"); }, "a tappable conversation", 5);
    // Six rounds at most. A round in which Next does not answer taps nothing but still waits and
    // counts, so a conversation that stays gets 6 x 0.4 = 2.4 of waiting before WaitForGone
    // decides.
    for (int line = 0; line < 6 && player.Sees("StoryDialoguePopup"); ++line) {
        if (player.CanTap("StoryDialoguePopup/Next"))
            player.Tap("StoryDialoguePopup/Next");
        player.Wait(0.4f);
    }
    player.WaitForGone("StoryDialoguePopup");
}

void TutorialChain::ChallengedToTheSearch()
{
    // Taps past whatever comes before the challenge, and stops as soon as its text is seen, so
    // that Converse finds the conversation still open.
    player.TapThroughUntil([&] { return player.Sees("StoryDialoguePopup/_text"); });
    Converse(true, "challenge");
    ToTheSearch(true);
}

void TutorialChain::ToTheSearch(bool tapped)
{
    // Being tappable is the sign that the button is lifted: the buttons beside it lie under the
    // dimmed layer and must not answer.
    player.WaitUntil([&] { return player.CanTap("LobbyMenuPopup/Battle"); }, "the lifted battle button", 20);
    EXPECT_FALSE(PopupManager::IsOpendPopup("BlackScreenPopup"));
    EXPECT_FALSE(player.CanTap("LobbyMenuPopup/Gun")) << "under the dimmed layer";
    player.Wait(0.5f).Look(Name("battle-button")).Tap("LobbyMenuPopup/Battle").WaitFor("ReadyForBattlePopup");
    Converse(tapped, "search-talk");
    player.WaitUntil([&] { return player.CanTap("ReadyForBattlePopup/Start"); }, "the lifted start", 20);
    EXPECT_FALSE(player.CanTap("ReadyForBattlePopup/Equip")) << "under the dimmed layer";
    // This button is not required to be there; only if it shows must it be out of reach.
    if (player.Sees("ReadyForBattlePopup/AIBattle"))
        EXPECT_FALSE(player.CanTap("ReadyForBattlePopup/AIBattle")) << "under the dimmed layer";
    player.Wait(0.5f).Look(Name("start"));
}

// Expects the start button to be lifted, as ToTheSearch leaves it.
void TutorialChain::SearchTheDuel()
{
    // The rival's card belongs to the search and is not looked for once the duel is open. The
    // wait's condition therefore also observes: each poll first looks for the card, then asks
    // whether the duel has begun, and the flags carry what was seen past the wait.
    bool sawTheRival = false;
    bool rivalHasALevel = false;
    player.Tap("ReadyForBattlePopup/Start");
    player.WaitUntil(
        [&] {
            // The name has to be readable too, not just the card's place, before the level is
            // judged. It is judged once, at that first sight.
            if (!sawTheRival && player.Sees("ReadyForBattlePopup/enemyInfo") &&
                player.Reads("ReadyForBattlePopup/enemyInfo").find("Jack") != std::string::npos) {
                sawTheRival = true;
                rivalHasALevel = player.Sees("ReadyForBattlePopup/enemyInfo/Level");
            }
            return OpenBattleState() == BattleState::Duel;
        },
        "the duel", 60);
    EXPECT_TRUE(sawTheRival) << "the search shows the rival's card";
    EXPECT_FALSE(rivalHasALevel) << "the rival's card has no level to show, and leaves no empty place for one";
}

void TutorialChain::EndTheDuel(bool won)
{
    auto& server = servers.Find<sandbox::BattleServer>();
    const Ref<BattlePlayerManager> players = BattlePlayerManager::Instance();
    // The server is told the winning team, so a defeat is staged by naming the team of an enemy
    // player.
    const Ref<ZANTO::Player> winner = won ? players->GetUserPlayer() : players->GetAnyEnemyPlayer(false);
    // Needs a duel in progress: with no live room `at` throws.
    server.EndRoom(server.LiveRooms().at(0), winner->playerInfo->playerData->teamNum);
    player.WaitFor(won ? "GameResultPopup/Victory" : "GameResultPopup/Defeat", 20);
}

// `shown` is both the widget to tap and the choice of case: "Victory" expects OK with icon_check,
// anything else expects Lobby with icon_home.
void TutorialChain::LeaveTheResult(std::string_view shown)
{
    // Up to 20 taps with 0.5 after each give the result about 10 to bring up its button. The loop
    // ends early once the button answers and does not itself fail.
    for (int tap = 0; tap < 20 && !player.CanTap("GameResultPopup/ConfirmButton"); ++tap)
        player.Tap(Format("GameResultPopup/{0}", shown)).Wait(0.5f);
    // A won battle's confirming button is its OK; a lost one has only the way out that the tutorial leaves it, which
    // names the lobby. Either leads back to the search during the league's tutorial battles.
    const bool won = shown == "Victory";
    EXPECT_EQ(player.Reads("GameResultPopup/ConfirmButton"), won ? "OK" : "Lobby");
    const auto* icon = dynamic_cast<const engine::Sprite*>(player.Find("GameResultPopup/ConfirmButton/Icon").Get());
    // A missing icon, or one that is not a sprite, reads as an empty name and fails the comparison
    // instead of being dereferenced.
    EXPECT_EQ(icon ? icon->ImageName() : "", won ? "icon_check" : "icon_home");
    player.Tap("GameResultPopup/ConfirmButton");
    player.WaitForZone(GAME_ZONE_TYPE::PVPBattleReady, 30);
}

void TutorialChain::WinTheDuelUpToItsResult()
{
    // Both counts are taken before the search, because SearchTheDuel itself leads to
    // START_STORY_BATTLE. With 2 starts received before, there must be 3 after it.
    const size_t boxes = Sent(servers, WASAPI::GET_TUTORIAL_BATTLE_PVP_BOX);
    const size_t starts = Sent(servers, WASAPI::START_STORY_BATTLE);
    SearchTheDuel();
    EXPECT_EQ(Sent(servers, WASAPI::START_STORY_BATTLE), starts + 1);
    player.Wait(1).Look(Name("duel"));
    EndTheDuel(true);
    // The box is asked for only after the duel's end, so its request is waited for rather than
    // checked at once.
    player.WaitUntil([&] { return Sent(servers, WASAPI::GET_TUTORIAL_BATTLE_PVP_BOX) == boxes + 1; },
                     "the tutorial's box", 20);
    player.Wait(1.5f).Look(Name("result"));
    // A story battle by its type, which the player fought as a league battle: its victory says nothing of the story.
    EXPECT_FALSE(player.Sees("Label_Result_StoryCleared"));
    // The box it gave shows no amount: its name under the card says what it is.
    const std::string box = player.Reads("GameResultPopup/RewardName");
    EXPECT_FALSE(box.empty() || box == "Invalid Reward") << box;
}

void TutorialChain::WinTheDuel()
{
    WinTheDuelUpToItsResult();
    LeaveTheResult("Victory");
}

void TutorialChain::OpenTheBox(bool tapped)
{
    // Taken before the first tap, to show at the end that the opening cost no gems and sent one
    // request.
    const uint32_t gems = servers.Account().gems;
    const size_t resetsBefore = Sent(servers, WASAPI::RESET_COOLTIME_LEAGUE_PVP_BOX);
    ASSERT_EQ(servers.Account().pvpBoxes.size(), 1u);
    Converse(tapped, "box-talk");
    const Ref<TutorialActions> actions = TutorialActions::Instance();
    // The tutorial lifts the slot twice under two ids: 20 to start the unlocking, and 40 to open
    // the box while it is unlocking. Waiting for the second id keeps the next tap from coming
    // before the slot is lifted again.
    player.WaitUntil([&] { return actions->focusUI.contains(20); }, "the box's slot lifted", 20);
    player.Wait(0.5f).Look(Name("box-slot"));
    TapTheLifted(20);
    player.WaitUntil([&] { return player.CanTap("PvPBoxInfoPopup/StartUnlock"); }, "the lifted start", 20);
    player.Look(Name("box-start")).Tap("PvPBoxInfoPopup/StartUnlock").WaitForGone("PvPBoxInfoPopup");
    player.WaitUntil([&] { return actions->focusUI.contains(40); }, "the slot lifted again", 20);
    // The unlocking slot prices the opening now as its popup does: the tutorial pays for it.
    const std::string slot = screen_reader::TextIn(*engine::Widget::Of(*actions->focusUI.at(40).target));
    EXPECT_NE(slot.find("Free"), std::string::npos) << slot;
    TapTheLifted(40);
    player.WaitUntil([&] { return player.CanTap("PvPBoxInfoPopup/OpenNow"); }, "the lifted opening", 20);
    EXPECT_NE(player.Reads("PvPBoxInfoPopup/OpenNow").find("Free"), std::string::npos) << "free in the tutorial";
    player.Look(Name("box-open-now")).Tap("PvPBoxInfoPopup/OpenNow").WaitFor("GachaPopup", 20);

    const std::vector<sandbox::JsonObject> resets = servers.web.Received(WASAPI::RESET_COOLTIME_LEAGUE_PVP_BOX);
    // Fatal on a mismatch, since the next line reads the last element: a size of `resetsBefore +
    // 1` means that there is one.
    ASSERT_EQ(resets.size(), resetsBefore + 1);
    EXPECT_EQ(resets.back().at("is_tutorial").to_number<uint32_t>(), 1u);
    EXPECT_EQ(servers.Account().gems, gems) << "no gems for the tutorial's box";
    player.Wait(1).Look(Name("gacha"));
    player.TapThrough("GachaPopup", "GachaPopup/TapArea", 0.5f);
    EXPECT_TRUE(servers.Account().pvpBoxes.empty());
}

void TutorialChain::BackToTheLobby(TutorialID tutorial)
{
    Converse(true, "end-talk");
    sandbox::Account me = servers.Account();
    // The tutorial must already be cleared at the server when the conversation is over, before the
    // way back is tapped.
    EXPECT_EQ(sandbox::Find(me.tutorials, uint32_t(tutorial))->status, sandbox::Tutorial::kCleared);
    player.WaitUntil([&] { return player.CanTap("MoneyBarPopup/Back"); }, "the lifted way back", 20);
    player.Wait(0.5f).Look(Name("back")).Tap("MoneyBarPopup/Back").WaitFor("LobbyMenuPopup", 20);
}

// Each step waits until its widget is lifted, checks where it matters that a neighbour does not
// answer, and only then taps. The order is the tutorial's own, so a step cannot be left out or
// swapped.
void TutorialChain::UpgradeAGunAtTheArmory()
{
    const Ref<TutorialActions> actions = TutorialActions::Instance();
    player.WaitFor("StoryDialoguePopup/_text", 20);
    EXPECT_EQ(TutorialManager::Instance()->PlayingTutorialID(), TutorialID::ARMORY);
    EXPECT_TRUE(actions->_dimmedObject && actions->_dimmedObject->IsActive());
    player.Wait(0.5f).Look(Name("dialogue"));
    // The conversation goes on by itself.
    player.WaitForGone("StoryDialoguePopup");

    // Only the lifted gun tile answers, with a hand beside it.
    player.WaitUntil([&] { return actions->focusSupplyUIList.contains("Hand"); }, "the hand on the gun tile");
    // Lifting shows as a depth above kStartDepth. Once the tile is tapped and the step is over,
    // its depth must be back at 0.
    EXPECT_GT(DepthOf("LobbyMenuPopup", "Gun"), TutorialActions::kStartDepth);
    player.Wait(0.5f).Look(Name("gun-tile"));
    EXPECT_TRUE(HandPointsAt("LobbyMenuPopup", "Gun"));
    EXPECT_FALSE(player.CanTap("LobbyMenuPopup/Battle")) << "under the dimmed layer";
    player.Tap("LobbyMenuPopup/Gun").WaitFor("GunPopup");
    EXPECT_EQ(DepthOf("LobbyMenuPopup", "Gun"), 0) << "put back once the step is over";

    player.WaitUntil([&] { return player.CanTap("GunPopup/AllGuns"); }, "the lifted tab");
    player.Look(Name("all-guns")).Tap("GunPopup/AllGuns");
    // Ids belong to the tutorial in play: 20 is a gun here and the box's slot in OpenTheBox.
    player.WaitUntil([&] { return actions->focusUI.contains(20); }, "a gun with its cards lifted");
    player.Wait(0.5f).Look(Name("gun"));
    TapTheLifted(20);
    player.WaitFor("StoryDialoguePopup/_text").WaitForGone("StoryDialoguePopup");

    // Counted before the tap on Upgrade, which is expected to bring the end of the tutorial. That
    // end must reach the server while the level-up is still showing, before the ways back.
    const size_t ends = Sent(servers, WASAPI::END_TUTORIAL);
    player.WaitUntil([&] { return player.CanTap("GunInfoPopup/Upgrade"); }, "the lifted upgrade");
    EXPECT_FALSE(player.CanTap("GunInfoPopup/Equip")) << "under the dimmed layer";
    player.Look(Name("upgrade")).Tap("GunInfoPopup/Upgrade").WaitFor("GunLevelUpPopup");
    player.WaitUntil([&] { return Sent(servers, WASAPI::END_TUTORIAL) == ends + 1; }, "the end at the server");
    // The level-up takes two taps: one when its hint shows, and one after a pause, which closes
    // it.
    player.WaitFor("GunLevelUpPopup/objectTapHint").Tap("GunLevelUpPopup/TapArea");
    player.Wait(1.5f).Tap("GunLevelUpPopup/TapArea").WaitForGone("GunLevelUpPopup");

    // The hand on each way back leaves the words beside it to be read: those over the gun, then the armory's title.
    const auto handLeavesReadable = [&](std::string_view query) {
        // Looked up on each call, so that the second way back is measured with the hand that is
        // shown then.
        const Ref<engine::Widget> hand =
            actions->focusSupplyUIList.at("Hand")->GetComponentInChildren<engine::Widget>();
        const Ref<engine::Label> words = player.Find(query)->GetComponent<engine::Label>();
        // The overlap of the hand with the letters must be empty. The label's box would not do, as
        // it can be wider than its text.
        EXPECT_TRUE(hand->ScreenBounds().Within(screen_reader::LettersOf(*words)).IsEmpty())
            << "the hand covers \"" << words->PlainText() << "\"";
    };
    player.WaitUntil([&] { return player.CanTap("GunInfoPopup/Back"); }, "the way back");
    player.Look(Name("back"));
    handLeavesReadable("GunInfoPopup/GunTitle");
    player.Tap("GunInfoPopup/Back").WaitForGone("GunInfoPopup");
    player.WaitUntil([&] { return player.CanTap("GunPopup/Back"); }, "the way out of the armory");
    player.Wait(0.5f).Look(Name("leave"));
    handLeavesReadable("MoneyBarPopup/Title");
    player.Tap("GunPopup/Back").WaitForGone("GunPopup");
    sandbox::Account me = servers.Account();
    EXPECT_EQ(sandbox::Find(me.tutorials, uint32_t(TutorialID::ARMORY))->status, sandbox::Tutorial::kCleared);
}

void PastTheLobbysNotices(JourneyPlayer& player)
{
    player.EnterLobby();
    constexpr std::string_view kNotices[] = {"ContentsLeagueUnlockPopup/See", "ContentsLeagueUnlockPopup/Next",
                                             "ContentsUnlockEffectPopup/OK"};
    // Which notices come depends on the player's progress, so each poll taps whichever of them
    // answers and passes over the rest. The review alone ends the wait, as it comes last.
    player.WaitUntil(
        [&] {
            for (const std::string_view notice : kNotices) {
                if (player.CanTap(notice))
                    player.Tap(notice);
            }
            return player.Sees("KexReviewPopup");
        },
        "the lobby past its notices", 60);
    player.WaitFor("KexReviewPopup").Tap("KexReviewPopup/Label_Review_Later").WaitForGone("KexReviewPopup");
}

void TutorialChain::LevelUpTheGunnerAndSeeTheCar()
{
    player.WaitUntil([&] { return player.CanTap("LobbyMenuPopup/Character"); }, "the lifted gunner tile", 30);
    // The pause comes before the hand is measured, because HandPointsAt takes a single reading.
    player.Wait(0.5f);
    EXPECT_TRUE(HandPointsAt("LobbyMenuPopup", "Character"));
    player.Tap("LobbyMenuPopup/Character").WaitFor("CharacterPopup");
    player.WaitUntil([&] { return player.CanTap("CharacterPopup/LevelUpArea"); }, "the lifted level-up");
    player.Tap("CharacterPopup/LevelUpArea");
    player.WaitUntil([&] { return player.CanTap("CharacterPopup/Back"); }, "the lifted way back");
    player.Tap("CharacterPopup/Back").WaitForGone("CharacterPopup");
    player.WaitUntil([&] { return player.CanTap("LobbyMenuPopup/Car"); }, "the lifted car tile");
    player.Wait(0.5f);
    EXPECT_TRUE(HandPointsAt("LobbyMenuPopup", "Car"));
    player.Tap("LobbyMenuPopup/Car").WaitFor("CarPopup");
    player.WaitUntil([&] { return player.CanTap("CarPopup/Back"); }, "the way back from the car");
    player.Look(Name("car")).Tap("CarPopup/Back").WaitForGone("CarPopup");
}
