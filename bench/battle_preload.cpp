#include "bench/bench.h"

#include "battle/flow/battle_scene_manager_base.h"
#include "battle/flow/battle_scene_manager_holder.h"
#include "battle/flow/game_manager.h"
#include "battle/roster/battle_player_loader.h"
#include "core/ceo.h"
#include "data/battle/player_info.h"
#include "support/journey.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <stdexcept>

namespace {

constexpr int kPlayers = 10;

/// The client entering a battle against the computer from the lobby, with the loader's queue filled up to ten players
/// on the loading page, timing the logic of every frame.
class PreloadingClient : public Journey {
public:
    PreloadingClient()
    {
        bench::TimeClientLogic(
            player, [this] { return SandboxSeconds(); },
            [this](double logic) { (loading ? loadingFrames : idleFrames).push_back(logic); });
    }

    /// Idle in the lobby for a while, then into the battle until its duel.
    void Run()
    {
        CEO::Instance()->debugMode = true;
        player.EnterLobby().Wait(1);
        idleFrames.clear();
        player.Wait(2);
        player.Tap("LobbyMenuPopup/Battle").WaitFor("ReadyForBattlePopup");
        const std::function<void()> before = player.eachFrame;
        player.eachFrame = [this, before] {
            before();
            _FillQueue();
        };
        player.Tap("AIBattle");
        player.WaitUntil([this] { return _InDuel(); }, "the duel", 90);
        loading = false;
    }

    std::vector<double> idleFrames;
    std::vector<double> loadingFrames;
    bool loading = false;

private:
    void TestBody() override {}

    /// Once the battle has queued its own players, copies of the rival's join them under keys of their own.
    void _FillQueue()
    {
        const Ref<BattlePlayerLoader> loader = BattlePlayerLoader::Instance();
        if (_filled || loader->QueuedCount() == 0)
            return;
        loading = true;
        _filled = true;
        const Shared<BattlePlayerLoaderInfo> rival = loader->QueuedRequests().back();
        for (int i = static_cast<int>(loader->QueuedCount()); i < kPlayers; ++i) {
            auto copy = Make<BattlePlayerLoaderInfo>(*rival);
            copy->playerInfo = rival->playerInfo->Clone();
            copy->spawnInfo.spawn_id = rival->spawnInfo.spawn_id + 1000 + i;
            copy->spawnImmeatly = false;
            loader->AddLoadPlayer(copy);
        }
    }

    bool _InDuel() const
    {
        const auto& holder = GameManager::Instance()->battleSceneManagerHolder;
        const Ref<BattleSceneManagerBase> open = holder ? holder->GetManager() : nullptr;
        return open && open->battleState == BattleState::Duel;
    }

    bool _filled = false;
};

double Median(std::vector<double> values)
{
    std::ranges::nth_element(values, values.begin() + ptrdiff_t(values.size() / 2));
    return values[values.size() / 2];
}

} // namespace

// The longest frame of the loading page while ten players are built, over an idle lobby frame.
BENCH("battle-preload")
{
    PreloadingClient client;
    client.Run();
    if (client.loadingFrames.empty() || client.idleFrames.empty())
        throw std::runtime_error("the loading page was never seen");
    const double idle = Median(client.idleFrames);
    const std::vector<double>& loading = client.loadingFrames;
    std::vector<size_t> order(loading.size());
    std::iota(order.begin(), order.end(), size_t{0});
    const size_t shown = std::min<size_t>(3, order.size());
    std::partial_sort(order.begin(), order.begin() + std::ptrdiff_t(shown), order.end(),
                      [&](size_t a, size_t b) { return loading[a] > loading[b]; });
    std::string slowest;
    for (size_t i = 0; i < shown; ++i)
        slowest += (i > 0 ? "; " : "") + std::to_string(order[i]) + ", " +
                   std::to_string(std::lround(loading[order[i]] / idle));
    std::fprintf(stderr, "battle-preload: %zu loading frames; the slowest (frame, figure) %s\n", loading.size(),
                 slowest.c_str());
    return loading[order.front()] / idle;
}
