/*
 * Drives the client's start against the sandbox's web server: bundle downloads, restarts, a change
 * of language, zones and the error log. The download tests share a pattern: a fault is injected or
 * a local file spoiled, the start is tapped through, and then the server's hits, the client's log
 * and the files on disk are compared. Hits add up over a whole test, restarts included, so each
 * expected number counts from the first start. The faults must be in place before the tapping that
 * sets off the download.
 */
#include "core/ceo.h"
#include "core/game_data_manager.h"
#include "core/zq_scene_manager.h"
#include "engine/base/files.h"
#include "engine/scene/world.h"
#include "engine/ui/localization.h"
#include "engine/ui/slider.h"
#include "net/protocol/was_api.h"
#include "support/journey.h"
#include "ui/popup_manager.h"

using StartupJourney = Journey;
using testing::HasSubstr;

namespace {

// Each name serves as a web path too, such as "/gun", for holding requests back and for counting
// them. A bundle left out here is neither held nor counted.
constexpr const char* kBundles[] = {"car",         "character", "data_localization", "gun",     "hideout",
                                    "scene_agit1", "sound",     "ui_loading",        "ui_popup"};

engine::Path LocalBundles()
{
    return engine::Folders::Data() / "Asset";
}

/// Makes the client believe that its copy of one bundle is not the server's.
void Outdate(const std::string& bundle)
{
    const engine::Path list = LocalBundles() / "AssetBundleVersion.csv";
    std::string text = engine::Files::Read(list).value();
    // The bundle's own line: other names may end in this one.
    const size_t after = text.starts_with(bundle + ",") ? 0 : text.find("\n" + bundle + ",");
    // Stops before npos could be used as a position. An ASSERT returns from the function it stands
    // in, which is why this helper returns void.
    ASSERT_NE(after, std::string::npos);
    const size_t line = after == 0 ? 0 : after + 1;
    // The hash is the line's last field, so it starts after the last comma before the line's end.
    // In "gun,101,10," and a hash, that is 11 characters into the line. On a last line with no
    // line break, find gives npos and rfind searches back from the end of the text.
    const size_t hash = text.rfind(',', text.find('\n', line)) + 1;
    // 32 characters replace 32, so the rest of the list keeps its place and only this bundle's
    // hash differs.
    text.replace(hash, 32, std::string(32, '0'));
    engine::Files::Write(list, text);
}

} // namespace

/// Taps on until the bundles are up to date and loaded.
void TapThroughTheUpdate(JourneyPlayer& player)
{
    // Compared with >= because the state may already have moved past PlatformLogin by the time it
    // is looked at.
    player.TapThroughUntil([] { return CEO::Instance()->mainTitleState >= MailTiltleState::PlatformLogin; });
}

TEST_F(StartupJourney, TheFirstStartDownloadsWithAMovingBarAndTheNextOnlyWhatChanged)
{
    sandbox.Account();
    player.WaitFor("DownloadPopup/Download");
    EXPECT_THAT(player.Reads("DownloadPopup"), testing::ContainsRegex(R"(\[[0-9]+\.[0-9]+ MB\])"));

    // Every bundle is held back at first and then let go one at a time, so that the bar has to move.
    for (const char* bundle : kBundles)
        sandbox.web.Inject(std::string("/") + bundle, sandbox::Fault::Hold());
    player.Tap("DownloadPopup/Download");
    std::vector<float> seen;
    while (!player.CanTap("DownloadPopup/Continue")) {
        // One release and one frame on each pass, so the bar can be read between two bundles.
        sandbox.web.Release();
        player.Step();
        if (!player.Sees("DownloadPopup/downloadProgress"))
            continue;
        const float share = player.Find("DownloadPopup/downloadProgress").As<engine::Slider>()->Value();
        // Only changes are kept: readings of 0, 0.2, 0.2 and 0.5 leave three entries. The sorted
        // check below then means that the bar never ran backwards.
        if (seen.empty() || share != seen.back())
            seen.push_back(share);
    }
    EXPECT_GE(seen.size(), 3u) << "the bar jumped straight to the end";
    EXPECT_TRUE(std::ranges::is_sorted(seen));
    EXPECT_FALSE(player.Sees("MainTitlePopup/labelState")) << "the start-up step shows under the download";
    TapThroughTheUpdate(player);
    for (const char* bundle : kBundles)
        EXPECT_EQ(sandbox.web.Hits(std::string("/") + bundle), 1) << bundle;

    Relaunch();
    TapThroughTheUpdate(player);
    // Nothing has changed since the last start, so no download is offered and the hits stay at one
    // each.
    EXPECT_FALSE(player.Sees("DownloadPopup"));
    for (const char* bundle : kBundles)
        EXPECT_EQ(sandbox.web.Hits(std::string("/") + bundle), 1) << bundle;

    Outdate("gun");
    Relaunch();
    TapThroughTheUpdate(player);
    for (const char* bundle : kBundles)
        EXPECT_EQ(sandbox.web.Hits(std::string("/") + bundle), std::string_view(bundle) == "gun" ? 2 : 1) << bundle;
}

TEST_F(StartupJourney, ADownloadCutOffSaysSoKeepsTheGoodBundlesAndTheRestartCompletesIt)
{
    ExpectError("AssetBundle");
    sandbox.Account();
    sandbox.web.Inject("/hideout", sandbox::Fault::CutOff());
    player.TapThroughTo("InfoPopup");
    EXPECT_THAT(player.Reads("InfoPopup"), HasSubstr("The update could not be downloaded."));

    player.Tap("InfoPopup/LABEL_OK");
    TapThroughTheUpdate(player);
    // The request that was cut off and the one after the restart. The single hit on the gun shows
    // that a bundle already received is not fetched again.
    EXPECT_EQ(sandbox.web.Hits("/hideout"), 2);
    EXPECT_EQ(sandbox.web.Hits("/gun"), 1);
}

TEST_F(StartupJourney, ADamagedBundleIsFetchedOnceMoreAndWhenDamagedAgainItIsNamedAndNothingIsKept)
{
    sandbox.Account();
    sandbox.web.Inject("/hideout", sandbox::Fault::Answer("not the bundle that the list describes"));
    TapThroughTheUpdate(player);
    EXPECT_EQ(sandbox.web.Hits("/hideout"), 2) << "the damaged copy, and a good one";

    ExpectError("AssetBundle");
    Outdate("hideout");
    // The first start left a good copy here. Without removing it, the check below that no file
    // exists could not tell whether a damaged one was written.
    engine::Files::Remove(LocalBundles() / "hideout");
    sandbox.web.Inject("/hideout", sandbox::Fault::Answer("not the bundle that the list describes"), 2);
    Relaunch();
    player.TapThroughTo("InfoPopup");
    EXPECT_THAT(player.Reads("InfoPopup"), HasSubstr("The update could not be downloaded."));
    EXPECT_TRUE(log.Has("The bundle hideout arrived damaged"));
    EXPECT_FALSE(engine::Files::Exists(LocalBundles() / "hideout")) << "nothing damaged is written";

    player.Tap("InfoPopup/LABEL_OK");
    TapThroughTheUpdate(player);
    // Two from the first start, two damaged ones after the relaunch, and the good one after the
    // message: 2 + 2 + 1.
    EXPECT_EQ(sandbox.web.Hits("/hideout"), 5);
}

TEST_F(StartupJourney, ABundleThatRunsPastItsListedSizeIsCutOffThereAndNothingIsKept)
{
    ExpectError("AssetBundle");
    sandbox.Account();
    // Megabytes where the list promises the bundle's own few kilobytes: the download stops at the listed size.
    sandbox.web.Inject("/hideout", sandbox::Fault::Answer(std::string(std::size_t{16} << 20, 'x')),
                       sandbox::WebServer::kAlways);
    player.TapThroughTo("InfoPopup");
    EXPECT_THAT(player.Reads("InfoPopup"), HasSubstr("The update could not be downloaded."));
    // The player sees the same message as for a damaged bundle, so only the log tells the two
    // cases apart.
    EXPECT_TRUE(log.Has("The answer is larger than allowed"));
    EXPECT_FALSE(log.Has("arrived damaged")) << "no copy was taken in whole";
    EXPECT_FALSE(engine::Files::Exists(LocalBundles() / "hideout"));

    // The oversized answer is set to come every time, so it has to be lifted before the restart
    // tries again.
    sandbox.web.ClearFaults();
    player.Tap("InfoPopup/LABEL_OK");
    TapThroughTheUpdate(player);
    EXPECT_TRUE(engine::Files::Exists(LocalBundles() / "hideout"));
}

TEST_F(StartupJourney, ABundleNameThatLeavesItsFolderIsRefusedAndNothingIsWrittenOutside)
{
    ExpectError("AssetBundle");
    sandbox.Account();
    // The server's real list follows the bad line, so the name that climbs out of the folder is
    // the only thing wrong with it.
    const std::string list =
        engine::Files::Read(sandbox.options.content / "bundles" / "AssetBundleVersion.csv").value();
    sandbox.web.Inject("/AssetBundleVersion.csv",
                       sandbox::Fault::Answer("../escape,101,10,0123456789abcdef0123456789abcdef\n" + list));
    player.TapThroughTo("InfoPopup");
    EXPECT_THAT(player.Reads("InfoPopup"), HasSubstr("The update could not be downloaded."));
    // From the bundles' folder, "../escape" would land beside it, in the data folder.
    EXPECT_FALSE(engine::Files::Exists(LocalBundles().parent_path() / "escape"));

    player.Tap("InfoPopup/LABEL_OK");
    TapThroughTheUpdate(player);
}

TEST_F(StartupJourney, ABundleThatCannotBeWrittenIsReportedAndFetchedAgainNextTime)
{
    ExpectError("AssetBundle");
    sandbox.Account();
    // A folder where the bundle's file should go makes writing it fail.
    std::filesystem::create_directories(LocalBundles() / "hideout" / "in_the_way");
    player.TapThroughTo("InfoPopup");
    EXPECT_THAT(player.Reads("InfoPopup"), HasSubstr("The update could not be downloaded."));

    // The obstacle goes before the restart, or writing the bundle would fail again. It holds a
    // folder of its own, hence remove_all.
    std::filesystem::remove_all(LocalBundles() / "hideout");
    player.Tap("InfoPopup/LABEL_OK");
    TapThroughTheUpdate(player);
    EXPECT_EQ(sandbox.web.Hits("/hideout"), 2);
    EXPECT_EQ(sandbox.web.Hits("/gun"), 1);
}

TEST_F(StartupJourney, WhatStandsInThePlaceOfADownloadOrLogFolderOrOfTheBundlesListIsClearedAndTheGameGoesOn)
{
    sandbox.Account();
    // A complete first start puts the real files and folders in place before they are swapped for
    // the wrong kind.
    player.TapThroughUntilLobby();
    const struct {
        const char* what;
        engine::Path path;
        bool folderInTheWay;
    } cases[] = {
        {"a file for the downloaded bundles' folder", LocalBundles(), false},
        {"a folder for the bundles' list", LocalBundles() / "AssetBundleVersion.csv", true},
        {"a file for the master data's folder", engine::Folders::Data() / "MasterData", false},
        {"a file for the error logs' folder", engine::Folders::Temporary() / "ErrorLog", false},
    };
    for (const auto& each : cases) {
        std::filesystem::remove_all(each.path);
        // The inner folder keeps the obstacle from being empty, so removing it takes more than
        // deleting an empty folder.
        if (each.folderInTheWay)
            std::filesystem::create_directories(each.path / "in_the_way");
        else
            engine::Files::Write(each.path, "in the way");
        Relaunch();
        player.TapThroughUntilLobby();
        // The path must be back to its proper kind: a folder where a file stood in the way, and no
        // folder where the list belongs.
        EXPECT_EQ(std::filesystem::is_directory(each.path), !each.folderInTheWay) << each.what;
        EXPECT_FALSE(player.CanTap("InfoPopup/LABEL_OK")) << each.what;
    }
}

TEST_F(StartupJourney, ChoosingALanguageTellsTheServerAndRestartsInIt)
{
    player.EnterLobby();
    PopupManager::Open("LanguageSelectPopup");
    player.Tap("LanguageSelectPopup/English");
    EXPECT_FALSE(player.Sees("InfoPopup")) << "English is the language already";

    player.Tap("LanguageSelectPopup/Korean").Tap("InfoPopup/btn1Text");
    // The lobby has to be left first, or the wait for the lobby below could be met by the one
    // still open.
    player.WaitUntil([] { return !InZone(GAME_ZONE_TYPE::Lobby); }, "the restart");
    player.AcceptTheTerms().TapThroughUntilLobby();
    // The server is told the short code "ko", while the client's own localization goes by the name
    // "Korean".
    EXPECT_EQ(sandbox.web.Received(WASAPI::CHANGE_LANGUAGE).at(0).at("language"), "ko");
    EXPECT_EQ(sandbox.Account().language, "ko");
    EXPECT_EQ(engine::Localization::Language(), "Korean");
}

TEST_F(StartupJourney, ARestartReturnsThroughTheTitleAndLeavesNothingBehind)
{
    player.EnterLobby();
    const auto restart = [&] {
        CEO::Instance()->RestartGame();
        player.WaitUntil([] { return !InZone(GAME_ZONE_TYPE::Lobby); }, "the restart");
        player.TapThroughTo("MainTitlePopup");
        player.TapThroughUntilLobby().Wait(2);
    };
    // The first restart only sets the baseline, so whatever is created once and then kept does not
    // count as left behind.
    restart();
    const size_t objects = engine::World::ObjectCount();
    const size_t routines = engine::World::RoutineCount();
    restart();
    // Two more restarts, so one object left over by each would show as a difference of two.
    restart();
    EXPECT_EQ(engine::World::ObjectCount(), objects);
    EXPECT_EQ(engine::World::RoutineCount(), routines);
}

TEST_F(StartupJourney, ZonesStackAndTheBackKeyLeavesThemInTurn)
{
    player.EnterLobby();
    const auto now = [] { return zqSceneManager::Instance()->NowZone(); };
    player.Tap("Character").WaitFor("CharacterPopup");
    // The shop is a side trip: leaving it leads back to where it was entered from.
    zqSceneManager::Instance()->ChangeGameZone(GAME_ZONE_TYPE::Shop);
    player.WaitFor("CashShopPopup");
    EXPECT_EQ(now(), GAME_ZONE_TYPE::Shop);

    // Lobby, Character and Shop are stacked by now, and each press of the back key takes off the
    // top one.
    player.Back().WaitFor("CharacterPopup");
    EXPECT_EQ(now(), GAME_ZONE_TYPE::Character);
    EXPECT_FALSE(player.Sees("CashShopPopup"));
    player.Back().WaitFor("LobbyMenuPopup");
    EXPECT_EQ(now(), GAME_ZONE_TYPE::Lobby);
}

TEST_F(StartupJourney, AnExceptionThatEscapesAHookReachesTheDatedErrorLogAndTheGameGoesOn)
{
    ExpectError("the lamp went out");
    player.EnterLobby();
    bool thrown = false;
    engine::World::On(engine::Phase::EndOfFrame).Add(Unowned{[&] {
        // exchange sets the flag before the throw and hands back its old value, so the hook throws
        // on its first call and does nothing on later ones.
        if (!std::exchange(thrown, true))
            throw std::runtime_error("the lamp went out");
    }});
    player.Step(2);
    // This local hides the fixture's log of the same name: it is the text of the error file on
    // disk.
    const std::optional<std::string> log = engine::Files::Read(GameDataManager::GetErrorLogFile());
    ASSERT_TRUE(log);
    EXPECT_THAT(*log, HasSubstr("the lamp went out"));
    // A tap that still opens a screen shows that the game runs on after the exception.
    player.Tap("Character").WaitFor("CharacterPopup");
}
