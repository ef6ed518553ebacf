/*
 * Plays through the lobby as a player would: the menu and money bar, the drawer, options,
 * hideouts, languages, the profile, unlock notices and a promotion in a family. Most journeys
 * first shape the account in the sandbox, then enter the lobby and tap, and compare three things:
 * what the screen reads, what the client keeps for itself, and what the sandbox servers received
 * or stored. Account changes are made before the lobby is entered, so that the client loads them
 * on the way in. Relaunch stands between a change and the check that it was really kept.
 */
#include "core/option.h"
#include "data/assets/zanto_player_prefs.h"
#include "engine/scene/world.h"
#include "engine/ui/localization.h"
#include "engine/ui/widget.h"
#include "net/protocol/chat_protocol.h"
#include "net/protocol/was_api.h"
#include "net/web/local_user_data.h"
#include "presentation/sound/sound_manager.h"
#include "sandbox/account.h"
#include "sandbox/families.h"
#include "support/family_peer.h"
#include "support/tutorial_chain.h"
#include "ui/info_popup.h"
#include "ui/popup_manager.h"

#include <gmock/gmock.h>

using LobbyJourney = FamilyJourneyBase;

namespace {

// Any value but 0 would serve here: the journey that uses it taps the push switch once and expects
// the account to hold 0 afterwards.
constexpr uint32_t kAlertsOn = 3;
// Grades as a family member's record holds them. One promotion takes a member from kMember to
// kElder, and kLeader is what the player needs to be offered it.
constexpr uint32_t kMember = 1;
constexpr uint32_t kElder = 2;
constexpr uint32_t kLeader = 4;
/// The chat server's word to a family that a row of its chat is new.
constexpr int kRowAnnounced = S2C::Common::S2CWasUpdateDone;
// The mixer's volume is compared within this tolerance, while the stored option is compared as a
// float after a relaunch.
constexpr float kMixerPrecision = 1e-4f;

// Reads the volume from the sound manager rather than from Option, so a setting that is saved but
// never applied to the music still fails.
float MusicOnTheMixer()
{
    return SoundManager::Instance()->GetVolume(ZANTO::SOUND_CATEGORY::bgm_vol);
}

} // namespace

TEST_F(LobbyJourney, TheLobbyShowsTheMenuAndThePlayersMoney)
{
    // The amounts differ from one another, so a label bound to the wrong currency shows up. Two of
    // them pass a thousand to bring out the separator: 12345 reads "12,345", while 678 stays as it
    // is.
    sandbox.Give({.gold = 12'345, .gems = 678, .dirtyMoney = 9'001});
    player.EnterLobby();

    EXPECT_EQ(player.Reads("MoneyBarPopup/Gold"), "12,345");
    EXPECT_EQ(player.Reads("MoneyBarPopup/Gem"), "678");
    EXPECT_EQ(player.Reads("MoneyBarPopup/DirtyMoney"), "9,001");
    EXPECT_FALSE(player.Sees("MoneyBarPopup/FamilyPoint"));
    // The experience is read beside its bar, not across it.
    EXPECT_THAT(player.Reads("MoneyBarPopup/labelExpValue"), testing::MatchesRegex("[0-9,]+/[0-9,]+"));
    const engine::Rect value = player.Find("MoneyBarPopup/labelExpValue")->ScreenBounds();
    // Within gives the part that the two rectangles share, so an empty result means that the text
    // and the bar do not overlap.
    EXPECT_TRUE(value.Within(player.Find("MoneyBarPopup/progressBar")->ScreenBounds()).IsEmpty());
    EXPECT_TRUE(player.Find("MoneyBarPopup/MyInfo")->ScreenBounds().Holds(value)) << "and within the player's strip";
    player.Look("lobby");
}

TEST_F(LobbyJourney, TheDrawersLeagueMarkOpensTheLeague)
{
    player.EnterLobby().Tap("MoneyBarPopup/Menu").Tap("Drawer/League").WaitFor("LeaguePopup");
    // A tap on the mark must open the league itself and not answer with a notice.
    EXPECT_FALSE(player.Sees("SimpleInfoPopup"));
}

TEST_F(LobbyJourney, TheDrawerClosesAsTheLobbyIsLeftAndOpensAtOneTapOnTheWayBack)
{
    player.EnterLobby().Tap("MoneyBarPopup/Menu").Wait(0.3f);
    // Asserted, because the later checks that the drawer cannot be tapped would pass for nothing
    // if it had never opened.
    ASSERT_TRUE(player.CanTap("Drawer/League"));
    player.Tap("LobbyMenuPopup/Battle").WaitFor("ReadyForBattlePopup").Wait(0.3f);
    EXPECT_FALSE(player.CanTap("Drawer/League")) << "the drawer does not cover the battle search";

    player.Tap("MoneyBarPopup/Back").WaitFor("LobbyMenuPopup").Wait(0.3f);
    // Looked at before the menu is tapped again: a drawer that still counted as open would be
    // closed by that one tap instead of opened.
    EXPECT_FALSE(player.CanTap("Drawer/League"));
    player.Tap("MoneyBarPopup/Menu").Wait(0.3f);
    EXPECT_TRUE(player.CanTap("Drawer/League"));
}

TEST_F(LobbyJourney, TheBackKeyClosesAnOpenDrawerBeforeItAsksToLeaveAndADialogOverTheDrawerBeforeThat)
{
    player.EnterLobby().Tap("MoneyBarPopup/Menu").Wait(0.3f);
    ASSERT_TRUE(player.CanTap("Drawer/League"));
    // Opened from the test itself, since the drawer has to stay open underneath. Three presses of
    // the back key then peel the layers in turn: this dialog, the drawer, and at last the question
    // to leave.
    PopupManager::Open<InfoPopup>(InfoPopupData{InfoPopupType::OK, "over the drawer"});
    player.WaitFor("InfoPopup").Back().WaitForGone("InfoPopup").Wait(0.3f);
    EXPECT_TRUE(player.CanTap("Drawer/League")) << "the dialog over the drawer goes first";

    player.Back().Wait(0.3f);
    EXPECT_FALSE(player.CanTap("Drawer/League"));
    EXPECT_FALSE(player.Sees("KexExitPopup")) << "no question to leave with the drawer open behind it";
    player.Back().WaitFor("KexExitPopup");
}

TEST_F(LobbyJourney, QuieterMusicAndNoServerAlertsOutlastARelaunch)
{
    sandbox.EditPlayer([](sandbox::World&, sandbox::Account& me) { me.pushAlarm = kAlertsOn; });
    player.EnterLobby().Tap("MoneyBarPopup/Menu").Wait(0.3f).Look("drawer").Tap("Options").WaitFor("OptionPopup");
    player.Look("options");
    const float before = Option::Instance()->bgmVolume;
    player.Drag("OptionPopup/bgmVol", {-120, 0});
    // Read back rather than written as a number, because the volume that a drag of 120 to the left
    // gives depends on the slider. The checks after the relaunch compare against this reading.
    const float lowered = Option::Instance()->bgmVolume;
    EXPECT_LT(lowered, before);
    EXPECT_NEAR(MusicOnTheMixer(), lowered, kMixerPrecision) << "lowered to " << lowered;

    player.Tap("OptionPopup/kexPush").Tap("OptionPopup/Close").WaitForGone("OptionPopup");
    // The request may arrive after the popup has gone, so it is waited for before its content and
    // the account are read.
    player.WaitUntil([&] { return !sandbox.web.Received(WASAPI::CHANGE_PUSH_ALARM).empty(); }, "the server to hear");
    EXPECT_EQ(sandbox.web.Received(WASAPI::CHANGE_PUSH_ALARM).at(0).at("push_alarm"), 0);
    EXPECT_EQ(sandbox.Account().pushAlarm, 0);

    Relaunch();
    player.EnterLobby();
    EXPECT_FLOAT_EQ(Option::Instance()->bgmVolume, lowered);
    // The option and the mixer are both checked again: the first shows that the volume was stored,
    // the second that it was applied at start.
    EXPECT_NEAR(MusicOnTheMixer(), lowered, kMixerPrecision) << "lowered to " << lowered;
}

TEST_F(LobbyJourney, SettingsChangedBeforeARestartFromTheOptionsOutlastARelaunch)
{
    // A change of resolution restarts the game from inside the options, which never close the usual way.
    player.EnterLobby().Tap("MoneyBarPopup/Menu").Tap("Options").WaitFor("OptionPopup");
    player.Drag("OptionPopup/bgmVol", {-120, 0}).Tap("OptionPopup/enableVibration");
    const float lowered = Option::Instance()->bgmVolume;
    // Both changes are asserted before the restart. If the drag or the tap had done nothing, the
    // checks at the end could pass without anything having been saved.
    ASSERT_LT(lowered, 1);
    ASSERT_FALSE(Option::Instance()->enableVibration);
    player.Tap("OptionPopup/Resolution/Label_Option_Change").Tap("ScreenResolutionSelectPopup/Low");
    player.Tap("InfoPopup/LABEL_OK").WaitFor("MainTitlePopup");
    // The restart from the options is played through to the lobby first; the relaunch after it is
    // a second start, which has to find the settings stored.
    player.TapThroughUntilLobby();

    Relaunch();
    player.EnterLobby();
    EXPECT_FLOAT_EQ(Option::Instance()->bgmVolume, lowered);
    EXPECT_FALSE(Option::Instance()->enableVibration);
}

TEST_F(LobbyJourney, MovingIntoAnotherHideoutFadesIntoIt)
{
    // The id that the server receives, not the position of the card: the rooftop is ThemeCard#1 on
    // the screen, 2 in the request and in the account, and "Agit2" in the local data.
    constexpr uint32_t kRooftop = 2;
    sandbox.EditPlayer([](sandbox::World&, sandbox::Account& me) { me.highestLeague = me.league = 3; });
    player.EnterLobby().Tap("LobbyMenuPopup/Theme").WaitFor("ThemePopup");
    player.Look("themes");
    player.Tap("ThemeCard#1/Preview").Tap("ThemeCard#1/Apply").WaitFor("FadeInOutPopup");

    // The move is followed in steps: the local data names the new hideout, its scene is found, and
    // then the menu is back with the fade gone. Looking for the menu alone could be satisfied
    // before the scene has changed.
    player.WaitUntil([] { return LocalUserData::Instance()->Agit() == "Agit2"; }, "the rooftop");
    player.WaitUntil([] { return engine::World::Find("Terrace") != nullptr; }, "the rooftop's scene");
    player.WaitFor("LobbyMenuPopup").WaitForGone("FadeInOutPopup");
    EXPECT_EQ(sandbox.web.Received(WASAPI::CHANGE_AGIT).at(0).at("agit_master_id"), kRooftop);
    EXPECT_EQ(sandbox.Account().hideout, kRooftop);
    player.Look("rooftop");
}

TEST_F(LobbyJourney, AnotherLanguageRelabelsEverythingAndStays)
{
    player.EnterLobby().Tap("MoneyBarPopup/Menu").Tap("Options").Tap("OptionPopup/Language/Label_Option_Change");
    player.Tap("LanguageSelectPopup/Korean").Tap("InfoPopup/LABEL_OK").WaitFor("MainTitlePopup");
    // Choosing Korean restarts the game at its title and brings up the terms, which have to be
    // accepted before the lobby can be reached.
    player.AcceptTheTerms().TapThroughUntilLobby();
    EXPECT_EQ(player.Reads("LobbyMenuPopup/Battle"), "전투");
    EXPECT_EQ(player.Reads("LobbyMenuPopup/Gun"), "총기");
    player.Look("korean");

    Relaunch();
    player.EnterLobby();
    // Checked after a fresh start, so the language must come from what was stored and not from the
    // running game. The labels are read as well, because a language that is set need not have
    // reached the texts.
    EXPECT_EQ(engine::Localization::Language(), "Korean");
    EXPECT_EQ(player.Reads("LobbyMenuPopup/Family"), "패밀리");
    player.Tap("MoneyBarPopup/Menu").Tap("Options").WaitFor("OptionPopup");
    EXPECT_EQ(player.Reads("OptionPopup/languageLabel"), "한국어");
    player.Look("korean-options");
}

TEST_F(LobbyJourney, TheTermsComeUpInTheLanguageChosenAndOnlyOnce)
{
    // This computer's locale follows the game's language: once Korean is chosen it is a Korean device, and those
    // accept the terms before they play.
    player.EnterLobby().Tap("MoneyBarPopup/Menu").Tap("Options").Tap("OptionPopup/Language/Label_Option_Change");
    player.Tap("LanguageSelectPopup/Korean").Tap("InfoPopup/LABEL_OK");
    player.TapThroughTo("TermsPopup/Label_Terms_Accept").Look("terms-korean");
    const std::string terms = player.Reads("TermsPopup");
    EXPECT_THAT(terms, testing::HasSubstr("약관 동의"));
    EXPECT_THAT(terms, testing::HasSubstr("제1조"));
    // The English phrases are ruled out along with finding the Korean ones, so a popup that is
    // translated in part fails too.
    EXPECT_THAT(terms, testing::Not(testing::HasSubstr("Before you play")));
    EXPECT_THAT(terms, testing::Not(testing::HasSubstr("Purpose")));
    player.AcceptTheTerms().TapThroughUntilLobby();
    EXPECT_EQ(player.Reads("LobbyMenuPopup/Battle"), "전투");

    // Back to English, the game starts again with nothing more to accept.
    player.TapThroughUntil([&] { return player.CanTap("MoneyBarPopup/Menu"); });
    player.Tap("MoneyBarPopup/Menu").Tap("Options").Tap("OptionPopup/Language/Label_Option_Change");
    player.Tap("LanguageSelectPopup/English").Tap("InfoPopup/LABEL_OK").WaitFor("MainTitlePopup");
    // Stops at whichever comes first, the terms or the lobby. Tapping on for the lobby alone could
    // carry the player past a terms popup without the test noticing it.
    player.TapThroughUntil([&] { return player.Sees("TermsPopup") || InZone(GAME_ZONE_TYPE::Lobby); });
    EXPECT_FALSE(player.Sees("TermsPopup"));
    player.TapThroughUntilLobby();
    EXPECT_EQ(player.Reads("LobbyMenuPopup/Battle"), "Battle");
}

TEST_F(LobbyJourney, TheBarOpensThePlayersOwnProfile)
{
    sandbox.EditPlayer([](sandbox::World&, sandbox::Account& me) {
        me.fame = me.highestFame = 1'234;
        me.wins = 17;
    });
    player.EnterLobby().Tap("MoneyBarPopup/MyInfo").WaitFor("UserProfilePopup/Info");
    // Compared with the account's own nickname, so the test does not depend on what name the
    // sandbox gives its player.
    EXPECT_EQ(player.Reads("UserProfilePopup/Name"), sandbox.Account().nickname);
    EXPECT_EQ(player.Reads("UserProfilePopup/Wins"), "Wins 17");
    EXPECT_TRUE(player.Sees("UserProfilePopup/Mine"));
    EXPECT_FALSE(player.Sees("UserProfilePopup/Promote")) << "nobody manages themselves";
    EXPECT_EQ(player.Reads("UserProfilePopup/NoFamily"), "No family") << "the row of a player without one says so";
    EXPECT_EQ(sandbox.web.Received(WASAPI::GET_USER_INFO).at(0).at("target_account_idx"), sandbox.Account().idx);
    player.Wait(0.5f).Look("profile");

    player.Back().WaitForGone("UserProfilePopup");
    // The stand is an object in the world and not part of the popup, so the popup's closing does
    // not prove that it has gone.
    player.WaitUntil([] { return !engine::World::Find("LeagueUserInfoStand"); }, "the player's stand to go with it");
}

TEST_F(LobbyJourney, ContentsOpenWithTheirEffectWhileTheLockedOnesSayWhatOpensThem)
{
    // Guides follow the player's progress only while tutorials are on; this player is past them all.
    TurnTutorialsOn();
    // Level 2 lies between two thresholds: the talents open at it and play their effect, while the
    // story, which opens at 3, still shows its lock.
    sandbox.Give({.level = 2});
    // Notices come first: the guns that this player's league has opened, one by one.
    player.EnterLobby().WaitFor("ContentsLeagueUnlockPopup/See").LookEveryWay("league-unlock");
    EXPECT_EQ(player.Reads("ContentsLeagueUnlockPopup/labelContents"), "Magistrate and 1 more are now yours to find!");
    // "Magistrate and 1 more" makes two guns, so See shows the first, one Next the second, and
    // another Next closes the notice.
    player.Tap("ContentsLeagueUnlockPopup/See").WaitFor("ContentsLeagueUnlockPopup/Next");
    EXPECT_EQ(player.Reads("ContentsLeagueUnlockPopup/labelGunName"), "Magistrate");
    player.Wait(0.3f).LookEveryWay("league-unlock-gun").Tap("ContentsLeagueUnlockPopup/Next");
    EXPECT_EQ(player.Reads("ContentsLeagueUnlockPopup/labelGunName"), "Triplicate");
    player.Tap("ContentsLeagueUnlockPopup/Next").WaitForGone("ContentsLeagueUnlockPopup");
    EXPECT_TRUE(ZantoPlayerPrefs::GetBool("ContentsGuide_4")) << "a notice plays once ever";

    player.WaitFor("ContentsUnlockEffectPopup/OK").Look("contents-unlock");
    EXPECT_EQ(player.Reads("ContentsUnlockEffectPopup/TitleLabel"), "Talents");
    // Checked while the effect is still up; the same tile is looked for again once the effect has
    // gone, which shows that the landing is what reveals it.
    EXPECT_FALSE(player.Sees("LobbyMenuPopup/Talent")) << "the tile waits for the effect to land on it";
    player.Tap("ContentsUnlockEffectPopup/OK").Wait(0.3f).Look("contents-unlock-flight");
    player.WaitForGone("ContentsUnlockEffectPopup");
    EXPECT_TRUE(player.Sees("LobbyMenuPopup/Talent"));
    // This player has reached the league that asks for a review, once; that comes last.
    player.WaitFor("KexReviewPopup").Tap("KexReviewPopup/Label_Review_Later").WaitForGone("KexReviewPopup");
    player.Tap("LobbyMenuPopup/Talent").WaitFor("TalentPopup");
    player.Tap("TalentPopup/Close").WaitForGone("TalentPopup");

    // The story opens at level 3, and its lock says so.
    player.Tap("LobbyMenuPopup/StoryLock").WaitFor("SimpleInfoPopup");
    EXPECT_THAT(player.Reads("SimpleInfoPopup"), testing::HasSubstr("level 3"));
    EXPECT_FALSE(player.Sees("LobbyMenuPopup/FamilyLock")) << "the family's tutorial is behind this player";

    // The guide panel shows the first thing to do, and its button shrinks it away for good.
    EXPECT_EQ(player.Reads("LobbyMenuPopup/Guides/Title"), "Gold League");
    player.LookEveryWay("lobby-guides");
    player.Tap("LobbyMenuPopup/GuideSize");
    // The default passed here is true, so reading false proves that the tap stored a value; a key
    // that was never written would read true.
    EXPECT_FALSE(ZantoPlayerPrefs::GetBool("ContentsGuide_3", true));
    EXPECT_FALSE(player.CanTap("LobbyMenuPopup/Guides/Guide"));

    // A shop tab that opens later says so in the lock notice.
    player.WaitForGone("SimpleInfoPopup").Tap("LobbyMenuPopup/Shop").WaitFor("CashShopPopup");
    player.Tap("Tab_master_shop_wildcard")
        .WaitFor("ContentsLockPopup/labelDesc")
        .Wait(0.5f)
        .LookEveryWay("contents-lock");
    EXPECT_THAT(player.Reads("ContentsLockPopup/labelName"), testing::HasSubstr("locked"));
    player.Tap("ContentsLockPopup/OK").WaitForGone("ContentsLockPopup");
}

/// A new player, past the tutorials, with them switched on again.
using NewPlayersLobbyJourney = Journey;

TEST_F(NewPlayersLobbyJourney, TheCrewTileWaitsForItsLevelAtEveryLookAndAfterARelaunch)
{
    // The crew's guide is due from the first level and opens the tile at the second.
    const auto arrive = [&] {
        // Part of arriving, so that it is repeated after a relaunch as well: the tile is held back
        // by its guide, and guides follow progress only while tutorials are on.
        TurnTutorialsOn();
        player.EnterLobby().Wait(0.3f);
    };
    arrive();
    EXPECT_FALSE(player.Sees("LobbyMenuPopup/MemberCollection")) << "on the first look";
    player.Tap("LobbyMenuPopup/Battle").WaitFor("ReadyForBattlePopup");
    // Coming back from the battle search shows the lobby menu a second time, where the hidden tile
    // could reappear if its lock were applied on the first showing alone.
    player.Tap("MoneyBarPopup/Back").WaitFor("LobbyMenuPopup").Wait(0.3f);
    EXPECT_FALSE(player.Sees("LobbyMenuPopup/MemberCollection")) << "back from another screen";

    Relaunch();
    arrive();
    EXPECT_FALSE(player.Sees("LobbyMenuPopup/MemberCollection")) << "after a relaunch";

    // The level changes on the server while the client still runs, and the relaunch that follows
    // makes the client load the account anew.
    sandbox.Give({.level = 2});
    Relaunch();
    arrive();
    // The talents open at the second level too, with their effect.
    player.WaitFor("ContentsUnlockEffectPopup/OK").Tap("ContentsUnlockEffectPopup/OK");
    // The effect for the talents has to be tapped away and gone before the tile is looked for,
    // with a short pause for the lobby to settle.
    player.WaitForGone("ContentsUnlockEffectPopup").Wait(0.3f);
    EXPECT_TRUE(player.Sees("LobbyMenuPopup/MemberCollection")) << "at its level";
}

TEST_F(LobbyJourney, ALeaderPromotesAMemberFromTheirProfileAndTheFamilyHearsOfIt)
{
    // Gives the test a second client, Bo, in whose family the player now is. Bo stays connected,
    // which lets the end of the test check what the rest of the family hears.
    JoinPeersFamily("Bo", "Night Owls");
    // Bo has handed the family over to the player.
    sandbox.Transact([&](sandbox::World& world) {
        sandbox::Family& family = sandbox::FamilyById(world, peer->family);
        // Everyone but Bo becomes leader, which gives one leader because the family is just these
        // two. With a third member this loop would make two.
        for (sandbox::FamilyMember& member : family.members)
            member.grade = member.id == peer->account ? kMember : kLeader;
    });
    OpenFamily();
    player.WaitFor("ChatTab").Tap("ChatTab/familyMark").WaitFor("UserFamilyPopup");
    player.Tap("Bo").WaitFor("UserProfilePopup/Info").Wait(0.5f);
    EXPECT_EQ(player.Reads("UserProfilePopup/Grade"), "Member");
    EXPECT_FALSE(player.Sees("UserProfilePopup/NoFamily"));
    // The question names both the member and the next grade, so waiting for its text also checks
    // that Member leads to Elder before anything is confirmed.
    player.Tap("UserProfilePopup/Promote").WaitFor("Promote Bo to Elder?").Tap("InfoPopup/btn1Text");

    player.WaitFor("SimpleInfoPopup");
    EXPECT_EQ(player.Reads("SimpleInfoPopup"), "Bo was promoted.");
    // The profile stays open over the change, and its grade is waited for because the label may be
    // refreshed after the notice has appeared.
    player.WaitUntil([&] { return player.Reads("UserProfilePopup/Grade") == "Elder"; }, "the grade to read Elder");
    player.Look("profile-promoted");
    EXPECT_EQ(GradeOf(peer->account), kElder);
    EXPECT_FALSE(sandbox.web.Received(WASAPI::GET_USER_INFO).empty());
    // One confirmation must send one request; a second would ask the server to promote Bo again.
    EXPECT_EQ(sandbox.web.Received(WASAPI::PRMOTE_FAMILY_MEMBER).size(), 1u);
    // Heard on the peer's own connection, so this covers the way from the web request through the
    // chat server to another member, which the player's screen cannot show.
    player.WaitUntil([&] { return peer->Heard(kRowAnnounced); }, "the family to hear of it");
    EXPECT_FALSE(player.Sees("LoadingIndicator"));
}
