/*
 * Runs whole master data updates against a local web server and checks the states passed through,
 * the callback that ends them, the number of downloads and the tables loaded. Start resets the
 * client but leaves the files on disk, so a second call within a case shows what the client does
 * with the cache left by the first. The cases vary the version, the addresses, the archive served
 * and the cache file.
 */
#include "core/game_data_manager.h"
#include "data/master/global_value.h"
#include "data/master/master_data_manager.h"
#include "data/master/master_table.h"
#include "data/master/rows/guns.h"
#include "data/master/rows/music.h"
#include "data/master/update/master_local_data.h"
#include "engine/base/zip.h"
#include "net/web/build_manager.h"
#include "sandbox/sandbox.h"
#include "support/frames.h"
#include "support/log_capture.h"
#include "support/master_data.h"
#include "support/temporary_folder.h"

#include <gmock/gmock.h>

#include <unistd.h>

namespace {

using namespace MasterObject;
using engine::Files;
using sandbox::Fault;
using testing::ElementsAre;
using testing::HasSubstr;
using enum MailTiltleState;

// Holds the server, the addresses and the record of one run. What a case changes in buildType or
// address stays in force for its later calls to Start.
class MasterDataUpdate : public testing::Test {
protected:
    /// Starts the client afresh, files apart, and runs one update. Tells which of the callbacks came.
    std::string Start(uint32_t version = 57)
    {
        // The reset comes before the rest, because the build type, the version and the callbacks
        // are set on the instances of the new world.
        engine::World::Reset();
        engine::Clock::UseVirtual(DateTime{2026, 1, 15});
        log.Listen();
        BuildManager::Instance()->SetZantoBuildType(buildType);
        GlobalValue::Instance()->master_data_version = version;
        states.clear();
        outcome.clear();

        const Ref<MasterDataManager> manager = MasterDataManager::Instance();
        manager->stateChanged.Add(Unowned([this](MailTiltleState state) { states.push_back(state); }));
        // The words are appended, so a run that calls back twice, or in both ways, matches neither
        // "loaded" nor "error".
        manager->CallBackLoadMasterDataEnd.Add(Unowned([this] { outcome += "loaded"; }));
        manager->CallBackError.Add(Unowned([this] { outcome += "error"; }));
        manager->UpdateMasterCDNData(address);
        // The limit of 1000 frames turns an update that never finishes into an empty outcome
        // instead of a test that hangs.
        for (int frame = 0; frame < 1000 && engine::World::RoutineCount() > 0; ++frame)
            RunFrames();
        return outcome;
    }

    // The answer is given once; after that the server's own archive is served again, which is how
    // the start after a bad archive can load.
    void Serve(std::string archive) { sandbox.web.Inject("/cdn/master.zip", Fault::Answer(std::move(archive))); }
    static std::string Zip(const std::vector<engine::ZipEntry>& files) { return engine::WriteZip(files); }
    static engine::Path CachePath() { return engine::Folders::Data() / "MasterData" / "version"; }
    static engine::Path TempData() { return engine::Folders::Temporary() / "TempData"; }

    // The order of these members matters: the sandbox is built from this folder's path, and the
    // address from the sandbox's.
    TemporaryFolder serverData;
    sandbox::Sandbox sandbox{{.data = serverData.Path()}};
    MasterDataAddress address{sandbox.web.Address() + "/cdn/master.zip", sandbox.web.Address() + "/was/master.zip"};
    BuildType buildType = BuildType::Live;
    LogCapture log;
    std::vector<MailTiltleState> states;
    std::string outcome;
};

TEST_F(MasterDataUpdate, DownloadsOnlyWhenTheCacheIsOfAnotherVersion)
{
    EXPECT_EQ(Start(57), "loaded");
    EXPECT_THAT(states, ElementsAre(DownloadMasterCDNData, DecompressMasterData, LoadMasterData));
    EXPECT_FALSE(Files::Exists(TempData())) << "the tables are inflated in memory";

    EXPECT_EQ(Start(57), "loaded");
    EXPECT_THAT(states, ElementsAre(LoadMasterData));
    EXPECT_EQ(MasterTable::Instance()->GetMasterGunInfo(102, 2)->Prefab, "Gun_Magistrate");
    EXPECT_EQ(sandbox.web.Hits("master.zip"), 1);

    // A lower version is downloaded too: the cache has to match exactly, not merely be recent
    // enough.
    EXPECT_EQ(Start(56), "loaded");
    EXPECT_EQ(sandbox.web.Hits("master.zip"), 2);

    // The version is still 56, so it is the build type alone that makes the cache unfit.
    buildType = BuildType::DEV;
    EXPECT_EQ(Start(56), "loaded");
    EXPECT_EQ(sandbox.web.Hits("master.zip"), 3);
    EXPECT_THAT(log.TakeErrors(), ElementsAre());
}

TEST_F(MasterDataUpdate, TriesTheSecondAddressAndThenGivesUp)
{
    for (const char* dead : {"http://127.0.0.1:1/master.zip", "file:///etc/hostname", "not an address"}) {
        // The round before left a cache of version 57, with which no address would be tried.
        Files::Remove(CachePath());
        address.cdn = dead;
        EXPECT_EQ(Start(), "loaded") << dead;
        EXPECT_THAT(states,
                    ElementsAre(DownloadMasterCDNData, DownloadMasterData, DecompressMasterData, LoadMasterData));
    }

    // The first address is still the last dead one from the loop, so refusing the second leaves
    // none. Version 58 keeps the cached 57 from being used.
    sandbox.web.Inject("/was/master.zip", Fault::Status(503));
    EXPECT_EQ(Start(58), "error");
    EXPECT_THAT(states, ElementsAre(DownloadMasterCDNData, DownloadMasterData));
}

TEST_F(MasterDataUpdate, ABadArchiveEndsInTheErrorCallbackAndTheNextStartRecovers)
{
    const std::string sample = SampleMasterArchive();
    std::string flipped = sample;
    // The archive keeps its length and differs in a single bit, 200 bytes after the first mention
    // of the name.
    flipped[flipped.find("gun_client.csv") + 200] ^= 1;
    // Seen from the TempData folder, "../x" is this same path, so one check serves both the
    // climbing and the absolute name.
    const engine::Path outside = engine::Folders::Temporary() / "x";
    const std::pair<const char*, std::string> archives[] = {
        {"truncated", sample.substr(0, sample.size() / 2)},
        {"one bit wrong", flipped},
        {"no table", Zip({})},
        {"climbs out", Zip({{"bgm.csv", "ID\n"}, {"../x", "ID\n"}})},
        {"absolute", Zip({{outside.string(), "ID\n"}})},
        {"no header", Zip({{"bgm.csv", "\n\n"}})},
    };
    for (const auto& [what, archive] : archives) {
        SCOPED_TRACE(what);
        Serve(archive);
        EXPECT_EQ(Start(), "error");
        // A bad archive must not stay in the cache, or the next start would read it again instead
        // of downloading.
        EXPECT_FALSE(Files::Exists(CachePath()));
        EXPECT_FALSE(Files::Exists(outside));

        EXPECT_EQ(Start(), "loaded");
        Files::Remove(CachePath());
    }
}

TEST_F(MasterDataUpdate, RecoversFromAJunkCache)
{
    // The cache file itself is well formed and of the right version; only the archive inside it is
    // junk. That start fails without a download and the one after it downloads.
    GameDataManager::SaveData(CachePath(), MasterLocalData{.version = 57, .data = "junk"});
    EXPECT_EQ(Start(), "error");
    EXPECT_EQ(Start(), "loaded");

    // A file that is no cache at all merely counts as absent.
    Files::Write(CachePath(), "junk");
    EXPECT_EQ(Start(), "loaded");
    EXPECT_EQ(sandbox.web.Hits("master.zip"), 2);
}

TEST_F(MasterDataUpdate, ACacheThatCannotBeWrittenEndsInTheErrorCallback)
{
    Files::Write(CachePath().parent_path(), "a file where the folder should be");
    EXPECT_EQ(Start(), "loaded") << "the file is cleared away: the folder holds only what is downloaded again";

    // A folder where the cache's draft goes fails its writing, as a full disk would.
    Files::Remove(CachePath());
    // The draft's name contains the thread's ID, so it is built here on the thread that runs the
    // update. The folder inside keeps the draft's place from being an empty folder that could
    // simply be removed.
    std::filesystem::create_directories(engine::Format("{0}.{1}.new", CachePath().string(), gettid()) + "/in_the_way");
    EXPECT_EQ(Start(), "error");
}

TEST_F(MasterDataUpdate, ParsesTheCachedArchiveWhenItsTablesAreMissingOrOutdated)
{
    MasterLocalData cache{.version = 57, .data = Zip({{"BGM.csv", "ID\n4\n"}})};
    for (const bool outdated : {false, true}) {
        // The first round has the flag unset; the second has it set, but the table holds rows of
        // another type. In both the ID of 4 can only come from the cached archive, and no download
        // state appears.
        cache.isDecompressed = outdated;
        cache.AddTable("master_bgm", RecordArray::Of<MasterData::MasterGunTier>(3));
        GameDataManager::SaveData(CachePath(), cache);

        EXPECT_EQ(Start(), "loaded");
        EXPECT_THAT(states, ElementsAre(DecompressMasterData, LoadMasterData));
        EXPECT_EQ(MasterTable::Instance()->master_bgm.at(0)->ID, 4u);
    }
}

TEST_F(MasterDataUpdate, LoadsOnlyTheTopLevelTablesOfThisArchive)
{
    Files::Write(TempData() / "agit.csv", "ID\n1\n");
    // Only the first entry fills a table, its name matched without regard to case. The second has
    // another ending, the third belongs to no known table and is logged, and the last lies in a
    // folder. The agit file left in TempData must not be picked up either.
    Serve(Zip({{"BGM.csv", "ID\n4\n"}, {"bgm.old", "ID\n5\n"}, {"Extra.csv", "ID\n"}, {"more/emoji.csv", "ID\n1\n"}}));

    EXPECT_EQ(Start(), "loaded");
    EXPECT_EQ(MasterTable::Instance()->master_bgm.at(0)->ID, 4u);
    EXPECT_FALSE(MasterTable::Instance()->master_agit.IsLoaded());
    EXPECT_FALSE(MasterTable::Instance()->master_emoji.IsLoaded());
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("master_extra"), HasSubstr("master_extra")));
}

} // namespace
