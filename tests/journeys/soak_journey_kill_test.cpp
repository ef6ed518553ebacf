// A client killed at any moment of its first start, or while it saves, must start again and reach the lobby.
#include "data/assets/zanto_player_prefs.h"
#include "engine/base/files.h"
#include "engine/base/format.h"
#include "engine/base/patience.h"
#include "engine/base/random.h"
#include "engine/base/text.h"
#include "sandbox/chat/chat_server.h"
#include "support/journey.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using SoakJourneyKills = Journey;

namespace {

using Clock = std::chrono::steady_clock;

/// From the launch into the lobby: the download and, for a new player, a nickname and the first login. A client
/// killed before it kept its account's key comes back as a new player, who needs a name of its own.
void StartUntilTheLobby(JourneyPlayer& player, int start)
{
    player.TapThroughUntil([&] { return player.Sees("UserNameInputPopup") || player.Sees("LobbyMenuPopup"); });
    if (player.Sees("UserNameInputPopup"))
        player.Type("Nickname", engine::Format("Rook{0}", start)).Tap("UserNameInputPopup/LABEL_OK");
    player.TapThroughUntilLobby();
}

/// What a forked client says through its pipe: it is in the lobby, and saves from now on.
constexpr char kInTheLobby = 'L';

} // namespace

/// Each round forks a client. Even rounds start from an empty data folder and are killed at a random moment of that
/// first start; odd rounds start from what the one before left, must reach the lobby, and are killed while saving.
TEST_F(SoakJourneyKills, AClientKilledDuringItsFirstStartOrItsSavesReachesTheLobbyNextTime)
{
    constexpr int kRounds = 8;
    constexpr int kLongestStartMs = 2'500;
    constexpr int kLongestSavingMs = 400;
    constexpr auto kLongestWayIn = std::chrono::seconds(90);
    constexpr int kFramesPerSave = 5;
    const char* chosen = std::getenv("ZANTO_SEED");
    const uint32_t seed = chosen ? uint32_t(std::strtoul(chosen, nullptr, 10)) : 5;
    engine::RandomStream random{seed};
    // The forked clients share the servers' files with this process, whose threads answer their web calls; the chat
    // server would be served by a copy of it in each, so it stays out of the way.
    sandbox.Find<sandbox::ChatServer>().SetDown(true);

    std::vector<std::string> kills;
    for (int round = 0; round < kRounds && !HasFailure(); ++round) {
        const bool firstStart = round % 2 == 0;
        if (firstStart)
            std::filesystem::remove_all(engine::Folders::Data());
        std::array<int, 2> pipe{};
        ASSERT_EQ(::pipe2(pipe.data(), O_NONBLOCK), 0);

        // Forked while no web call is halfway through: a lock that one of this process's threads held at the fork
        // would stay taken in the copy for good.
        const pid_t client = sandbox.web.ForkWhileIdle();
        if (client == 0) {
            try {
                Relaunch();
                StartUntilTheLobby(player, round);
                (void)!write(pipe[1], &kInTheLobby, 1);
                for (int value = 0;; ++value) {
                    ZantoPlayerPrefs::SetInt(ZantoPlayerPrefs::AimType, value % 3);
                    ZantoPlayerPrefs::Save();
                    player.Step(kFramesPerSave);
                }
            } catch (...) { // NOLINT(bugprone-empty-catch)
                // A child that stops early says nothing more: the parent learns through the pipe whether it got in.
            }
            _exit(0);
        }
        ASSERT_GT(client, 0);
        close(pipe[1]);
        const auto inTheLobby = [&] {
            char said = 0;
            return read(pipe[0], &said, 1) == 1 && said == kInTheLobby;
        };

        int lifeMs = 0;
        if (firstStart) {
            lifeMs = random.Range(0, kLongestStartMs);
            std::this_thread::sleep_for(std::chrono::milliseconds(lifeMs));
            kills.push_back(engine::Format("{0} ms into a first start", lifeMs));
        } else {
            const Clock::time_point giveUp = Clock::now() + engine::Patient(kLongestWayIn);
            bool arrived = false;
            while (!(arrived = inTheLobby()) && Clock::now() < giveUp && waitpid(client, nullptr, WNOHANG) == 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            lifeMs = random.Range(0, kLongestSavingMs);
            std::this_thread::sleep_for(std::chrono::milliseconds(lifeMs));
            kills.push_back(engine::Format("{0} ms into saving", lifeMs));
            EXPECT_TRUE(arrived) << "After a kill, the next start did not reach the lobby. Seed " << seed << ", killed "
                                 << engine::Join(kills, ", ");
        }
        ::kill(client, SIGKILL);
        waitpid(client, nullptr, 0);
        close(pipe[0]);
    }

    sandbox.Find<sandbox::ChatServer>().SetDown(false);
    Relaunch();
    try {
        StartUntilTheLobby(player, kRounds);
    } catch (const std::exception& stuck) {
        FAIL() << "Seed " << seed << ", killed " << engine::Join(kills, ", ") << ": " << stuck.what();
    }
}
