#include "sandbox/handler.h"
#include "sandbox/handlers/league.h"
#include "sandbox/rewards.h"

namespace sandbox {

namespace {

/// Progress is never lost: starting a cleared tutorial again leaves it cleared.
void Advance(Call& call, uint32_t status)
{
    Tutorial& tutorial = Obtain(call.Me().tutorials, call.Number("tutorial_master_id"));
    tutorial.status = std::max(tutorial.status, status);
    call.Include("tutorial");
}

} // namespace

bool InLeagueTutorial(const Account& account)
{
    constexpr uint32_t kThirdBattle = 3;
    constexpr uint32_t kFourthBattle = 5;
    const auto playing = [&](uint32_t id) {
        const Tutorial* tutorial = Find(account.tutorials, id);
        return tutorial && tutorial->status == Tutorial::kPlaying;
    };
    return playing(kThirdBattle) || playing(kFourthBattle);
}

SANDBOX_HANDLER(START_TUTORIAL)
{
    Advance(call, Tutorial::kPlaying);
}

SANDBOX_HANDLER(END_TUTORIAL)
{
    Advance(call, Tutorial::kCleared);
}

/// The box that the league's last tutorial battles win: the first league's lowest grade, in a free slot.
SANDBOX_HANDLER(GET_TUTORIAL_BATTLE_PVP_BOX)
{
    Require(InLeagueTutorial(call.Me()), "There is no tutorial battle to win a box in.");
    const Row& box = call.tables["league_pvp_box"].Get({{"LeagueID", 1}, {"Grade", 1}});
    call.reply["rewards"] = RewardsView(call.Grant({{RewardType::PvpBox, box.Number("ID")}}));
}

} // namespace sandbox
