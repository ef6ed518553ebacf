/*
 * Covers two stores: the pool of loaded assets, looked up by bundle and asset name, and the player
 * preferences, which outlive a restart through a file in the data folder. The preference cases set
 * values, save them and reset the world, so that the next read has to come from that file. Some of
 * them then cut the file, lock it or kill a process that is writing it, and check the values read
 * back together with the errors logged.
 */
#include "data/assets/asset_pool.h"
#include "data/assets/zanto_player_prefs.h"
#include "engine/base/files.h"
#include "engine/scene/world.h"
#include "support/log_capture.h"
#include "support/without_root.h"

#include <gmock/gmock.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <thread>

using engine::Files;
using engine::World;
using Prefs = ZantoPlayerPrefs;

namespace {

// The damage and permission cases change this file behind the preferences' back, so it has to be
// the very path they save to.
engine::Path Store()
{
    return engine::Folders::Data() / "preferences";
}

/// What the next start of the game reads.
void Restart()
{
    // The save comes first, because the reset drops the values in memory and the next read would
    // find the older file.
    Prefs::Save();
    World::Reset();
}

TEST(AssetPool, NamesAreFoundAsTheyArePassedAndNoneStandsForALongerOne)
{
    const Ref<AssetPool> pool = AssetPool::Instance();
    const auto record = std::make_shared<int>(7);
    pool->ReserveAssetContainer("battle_statuseffect");
    pool->AddLoadedAsset("battle_statuseffect", "icon_statuseffect_shaken", LoadedAssetType::InGameAsset,
                         {.record = record, .recordType = typeid(int)});

    // Views into a longer text, as a table's cell passes them, past the room a short string keeps.
    constexpr std::string_view kText = "battle_statuseffect/icon_statuseffect_shaken_more";
    // The 19 characters stop before the slash and the 24 of the asset stop before "_more", so
    // neither view ends in a null and a lookup that ignored the length would read on into the
    // rest.
    const std::string_view bundle = kText.substr(0, 19);
    const std::string_view asset = kText.substr(20, 24);
    EXPECT_TRUE(pool->IsLoadedAsset(bundle, asset));
    EXPECT_EQ(pool->GetLoadedAsset(bundle, asset, LoadedAssetType::InGameAsset).record, record);
    // Here a loaded name is only the beginning of the name asked for; on the next line "battle" is
    // only the beginning of a loaded bundle's name.
    EXPECT_FALSE(pool->IsLoadedAsset(bundle, kText.substr(20)));
    EXPECT_FALSE(pool->IsLoadedAsset(kText.substr(0, 6), asset));
    EXPECT_THROW(pool->GetLoadedAsset(bundle, kText.substr(20), LoadedAssetType::InGameAsset), std::out_of_range);
    pool->ClearAllLoadedAsset();
}

} // namespace

TEST(Preferences, SurviveARestartAndReadBackAcrossWidths)
{
    // The value needs 33 bits, so a store that kept only 32 would give back 0x23456789.
    Prefs::SetULong(Prefs::userID, 0x1'2345'6789);
    Prefs::SetInt("StoryModeActionRecord_1_2", -3);
    Prefs::SetString(Prefs::BGMVolume, "loud");
    Prefs::SetVector2(Prefs::Original_Screen_Size, {1280, 720});
    Restart();

    EXPECT_EQ(Prefs::GetULong(Prefs::userID, 0), 0x1'2345'6789u);
    EXPECT_EQ(Prefs::GetInt("StoryModeActionRecord_1_2"), -3);
    EXPECT_EQ(Prefs::GetFloat("StoryModeActionRecord_1_2", 9), 9) << "another type reads as the default";
    EXPECT_EQ(Prefs::GetString(Prefs::BGMVolume), "loud");
    EXPECT_EQ(Prefs::GetVector2(Prefs::Original_Screen_Size, {}), engine::Vec2(1280, 720));

    // The deletion has to reach the file as well, and must leave the other keys there.
    Prefs::DeleteKey(Prefs::BGMVolume);
    Restart();
    EXPECT_FALSE(Prefs::HasKey(Prefs::BGMVolume));
    EXPECT_TRUE(Prefs::HasKey(Prefs::userID));
}

TEST(Preferences, AKillDuringASaveLeavesTheOldStoreOrTheNew)
{
    constexpr int kKills = 5;
    Prefs::SetString(Prefs::BGMVolume, std::string(size_t{64} * 1024, 'x')); // so that a save takes a while
    for (int kill = 0; kill < kKills; ++kill) {
        // With 0 on disk before the fork, a whole store holds 0 or more, and the default of -1
        // read below would mean that the store was lost.
        Prefs::SetInt(Prefs::AimType, 0);
        Restart();
        const pid_t saver = fork();
        if (saver == 0) {
            // The child never leaves this loop, so it cannot run on into the rest of the test;
            // only the kill ends it.
            for (int value = 1;; ++value) {
                Prefs::SetInt(Prefs::AimType, value);
                Prefs::Save();
            }
        }
        // The waits are 5, 12, 19, 26 and 33 ms, so the kills fall at different points of the
        // saving.
        std::this_thread::sleep_for(std::chrono::milliseconds(5 + 7 * kill));
        ::kill(saver, SIGKILL);
        // The store is read only once the child is gone.
        waitpid(saver, nullptr, 0);

        // A plain reset, since Restart would first save this process's own values over what the
        // child left.
        World::Reset();
        LogCapture log;
        EXPECT_GE(Prefs::GetInt(Prefs::AimType, -1), 0);
        EXPECT_EQ(Prefs::GetString(Prefs::BGMVolume).size(), 64 * 1024u);
        EXPECT_THAT(log.TakeErrors(), testing::IsEmpty());
    }
}

TEST(Preferences, ADamagedStoreStartsFromTheDefaultsAndSaysSo)
{
    Prefs::SetInt(Prefs::AimType, 2);
    Restart();
    std::string bytes = Files::Read(Store()).value();
    bytes.resize(bytes.size() / 2);
    Files::Write(Store(), bytes);
    // No save here either: it would replace the halved file with a whole one.
    World::Reset();

    LogCapture log;
    EXPECT_EQ(Prefs::GetInt(Prefs::AimType, 1), 1);
    EXPECT_THAT(log.TakeErrors(), testing::ElementsAre(testing::HasSubstr("start from their defaults")));
    Prefs::SetInt(Prefs::AimType, 3);
    Restart();
    EXPECT_EQ(Prefs::GetInt(Prefs::AimType), 3);
}

TEST(Preferences, AStoreThatCannotBeReadIsMovedAsideRatherThanWrittenOver)
{
    Prefs::SetInt(Prefs::AimType, 2);
    Restart();
    const std::string whole = Files::Read(Store()).value();
    engine::Path earlier = Store();
    earlier += ".unreadable";
    // The first name for a store set aside is taken beforehand, so the locked one has to go to
    // ".unreadable.2" and leave this file as it is.
    Files::Write(earlier, "set aside before");
    std::filesystem::permissions(Store(), std::filesystem::perms::none);

    // Root reads a file whatever its permission bits say, so the check has to run without root's
    // powers. An empty result means that it could not run, which skips the test.
    const std::optional<bool> held = HoldsWithoutRootPowers([] {
        World::Reset();
        LogCapture log;
        const bool defaults = Prefs::GetInt(Prefs::AimType, 1) == 1;
        Prefs::SetInt(Prefs::HandleType, 1);
        Restart();
        const std::vector<std::string> errors = log.TakeErrors();
        return defaults && errors.size() == 1 && errors[0].find("cannot be read") != std::string::npos &&
               errors[0].find("kept as preferences.unreadable.2") != std::string::npos;
    });
    if (!held)
        GTEST_SKIP() << "No user namespace to drop root's powers in";
    EXPECT_TRUE(*held) << "defaults, and one error that says where the store is kept, beside the one kept before";

    engine::Path aside = Store();
    aside += ".unreadable.2";
    // The store was moved along with its lack of permissions and has to be made readable before
    // its bytes can be compared.
    std::filesystem::permissions(aside, std::filesystem::perms::owner_read);
    EXPECT_EQ(Files::Read(aside), whole);
    EXPECT_EQ(Files::Read(earlier), "set aside before");
    World::Reset();
    EXPECT_EQ(Prefs::GetInt(Prefs::HandleType), 1) << "the new store is saved beside it";
}

TEST(AssetPool, ReleasingAGroupFreesItsAssetsAndItsBundleWithTheLast)
{
    const Ref<AssetPool> pool = AssetPool::Instance();
    const auto record = std::make_shared<int>(7);
    // One record goes into three entries, so its use count shows at the end whether the pool has
    // let go of them all.
    const AnyAsset asset{.record = record, .recordType = typeid(int)};
    pool->ReserveAssetContainer("gun");
    pool->AddLoadedAsset("gun", "Lobby", LoadedAssetType::OutGameAsset, asset);
    pool->AddLoadedAsset("gun", "Battle", LoadedAssetType::InGameAsset, asset);
    pool->AddLoadedAsset("gun", "Logo", LoadedAssetType::LoadingAsset, asset);

    pool->ClearLoadedAssetByType(LoadedAssetType::InGameAsset);
    EXPECT_FALSE(pool->IsLoadedAsset("gun", "Battle"));
    EXPECT_TRUE(pool->IsLoadedAsset("gun", "Lobby"));

    pool->ClearSceneLoadedAsset();
    EXPECT_FALSE(pool->IsLoadedAsset("gun", "Lobby"));
    EXPECT_TRUE(pool->IsLoadedAsset("gun", "Logo")) << "the loading screen outlasts a scene";

    pool->ClearAllLoadedAsset();
    EXPECT_FALSE(pool->IsLoadedAsset("gun", "Logo"));
    EXPECT_EQ(record.use_count(), 2) << "only the test and its copy still hold the record";
}
