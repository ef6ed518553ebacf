#include "app/game.h"
#include "support/temporary_folder.h"

#include <fstream>
#include <gtest/gtest.h>

namespace {

// A folder that scripts/play has started its sandbox in holds only the sandbox's accounts: a run recorded on it
// replays, so the client does not warn of saved data.
TEST(SavedData, IsWhatTheClientSavedNotTheSandboxsAccounts)
{
    TemporaryFolder temporary;
    const engine::Path folder = temporary.Path() / "data";
    EXPECT_FALSE(HoldsSavedData(folder)) << "a folder not made yet";
    std::filesystem::create_directories(folder / "sandbox");
    std::ofstream(folder / "sandbox" / "accounts.json") << "{}";
    EXPECT_FALSE(HoldsSavedData(folder)) << "the sandbox's accounts alone";
    std::ofstream(folder / "preferences") << "";
    EXPECT_TRUE(HoldsSavedData(folder)) << "the client's preferences beside them";
    std::filesystem::remove(folder / "preferences");
    std::filesystem::create_directories(folder / "Asset");
    EXPECT_TRUE(HoldsSavedData(folder)) << "a folder of downloads, even empty";
}

} // namespace
