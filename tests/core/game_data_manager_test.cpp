/*
 * Checks that GameDataManager's saved data survives on disk and that its cache never hides what
 * happened to the file. The tests save through the manager, then clear the cache, damage the file
 * or delete it, and load again. The last one covers the error logs, whose old files are pruned by
 * the date in their name.
 */
#include "core/game_data_manager.h"

#include "support/log_capture.h"

#include <gmock/gmock.h>

using engine::Files;
using Ids = GameDataManager::Ids;

TEST(GameData, IdListsSurviveARestartAndKeepDuplicates)
{
    // Removing from a list that was never saved must not create a file, so there is no hash.
    GameDataManager::RemoveData("NewGun", 7);
    EXPECT_FALSE(GameDataManager::GetFileHash("NewGun"));

    GameDataManager::AddSavedNewData("NewGun", {7});
    GameDataManager::AddSavedNewData("NewGun", {5, 7});
    GameDataManager::RemoveData("NewGun", 7);
    // With the cache empty, the next load has to read the file, as after a restart.
    GameDataManager::ClearCache();

    // Asking for the wrong type throws but leaves the file alone, as the next line still loads it.
    // The lists joined to 7, 5, 7, and RemoveData took just the first 7.
    EXPECT_THROW(GameDataManager::LoadGameData<uint32_t>("NewGun"), std::logic_error);
    EXPECT_EQ(GameDataManager::LoadGameData<Ids>("NewGun"), (Ids{5, 7}));
}

TEST(GameData, ADamagedFileIsLoggedDeletedAndAbsent)
{
    const engine::Path path = GameDataManager::GetGameDataPath() / "NewGun";
    GameDataManager::SaveData(path, Ids{1, 2, 3});
    const std::string good = *Files::Read(path);
    std::string flipped = good;
    // One flipped bit keeps the length the same, so this damage shows only in the content.
    flipped[good.size() / 2] ^= 1;

    for (const std::string& bytes :
         {good.substr(0, good.size() - 1), flipped, std::string(40, '\xff'), std::string{}}) {
        LogCapture log;
        Files::Write(path, bytes);
        EXPECT_FALSE(GameDataManager::LoadGameData<Ids>("NewGun"));
        EXPECT_TRUE(log.Has("File Deleted"));
        EXPECT_FALSE(Files::Exists(path));
    }
}

TEST(GameData, DeletedDataIsNotServedFromTheCache)
{
    GameDataManager::SaveGameData("LastTalent", 3u);
    GameDataManager::SaveGameData("LeagueStart", 4u);

    GameDataManager::DeleteData("LastTalent");
    EXPECT_FALSE(GameDataManager::LoadGameData<uint32_t>("LastTalent"));
    EXPECT_EQ(GameDataManager::LoadGameData<uint32_t>("LeagueStart"), 4u);
    GameDataManager::DeleteAllLocalData();
    EXPECT_FALSE(GameDataManager::LoadGameData<uint32_t>("LeagueStart"));
}

TEST(GameData, TextLosesItsLineEndsOnlyWhenReadFromTheFile)
{
    // The longer text comes first, so that anything left of it after the shorter save would show
    // up when the file is read.
    GameDataManager::SaveStringData("note", "a much longer text");
    GameDataManager::SaveStringData("note", "a\r\nb\n");
    EXPECT_EQ(GameDataManager::LoadStringData("note"), "a\r\nb\n");
    GameDataManager::ClearCache();
    EXPECT_EQ(GameDataManager::LoadStringData("note"), "ab");

    GameDataManager::SaveStringData("note", "abc");
    EXPECT_EQ(GameDataManager::GetFileHash("note"), "900150983cd24fb0d6963f7d28e17f72");
}

TEST(GameData, OldErrorLogsArePruned)
{
    const engine::Path folder = GameDataManager::GetErrorLogDirectory();
    // The log written below is dated 2026-01-15. The file from eight days before stays and the one
    // from nine days before goes; an old date with another extension, or a name that is no date,
    // is left alone.
    const std::pair<const char*, bool> kept[] = {
        {"2026_01_07.txt", true}, {"2026_01_06.txt", false}, {"2025_01_06.bak", true}, {"notes.txt", true}};
    for (const auto& [name, stays] : kept)
        Files::Write(folder / name, "");

    GameDataManager::WriteErrorLog("oops");
    GameDataManager::ClearExceptionLog();

    for (const auto& [name, stays] : kept)
        EXPECT_EQ(Files::Exists(folder / name), stays) << name;
    EXPECT_EQ(Files::Read(folder / "2026_01_15.txt"),
              "Time : 2026-01-15 12:00:00\n===========Start=============\noops\n============End==============\n\n");
}
