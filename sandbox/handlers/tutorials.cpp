#include "sandbox/handler.h"
#include "sandbox/handlers/league.h"
#include "sandbox/rewards.h"
#include "sandbox/tutorial_step.h"

#include <algorithm>

namespace sandbox {

namespace {

/// Progress is never lost: starting a cleared tutorial again leaves it cleared.
void Advance(Call& call, uint32_t status)
{
    const uint32_t id = call.Number("tutorial_master_id");
    // Each is kept in the account: one the game does not have would only make its list longer.
    Require(id >= 1 && id <= kTutorialCount, "There is no such tutorial.");
    Tutorial& tutorial = Obtain(call.Me().tutorials, id);
    tutorial.status = std::max(tutorial.status, status);
    if (status == Tutorial::kPlaying)
        StartTutorialStep(call.Me(), id);
    else
        EndTutorialStep(call.Me(), id);
    call.Include("tutorial");
}

} // namespace

bool InLeagueTutorial(Account& account)
{
    constexpr uint32_t kThirdBattle = 3;
    constexpr uint32_t kFourthBattle = 5;
    const uint32_t current = CurrentTutorial(account);
    return current == kThirdBattle || current == kFourthBattle;
}

SANDBOX_HANDLER(START_TUTORIAL)
{
    Advance(call, Tutorial::kPlaying);
}

SANDBOX_HANDLER(END_TUTORIAL)
{
    Advance(call, Tutorial::kCleared);
}

/// The box that the league's last tutorial battles win, once each: the first league's lowest grade, in a free slot.
SANDBOX_HANDLER(GET_TUTORIAL_BATTLE_PVP_BOX)
{
    Require(InLeagueTutorial(call.Me()), "There is no tutorial battle to win a box in.");
    std::vector<uint32_t>& given = call.Me().State<TutorialStep>().boxGiven;
    const uint32_t battle = CurrentTutorial(call.Me());
    Require(std::ranges::find(given, battle) == given.end(), "This tutorial battle's box has been given.");
    given.push_back(battle);
    const Row& box = call.tables["league_pvp_box"].Get({{"LeagueID", 1}, {"Grade", 1}});
    call.reply["rewards"] = RewardsView(call.Grant({{RewardType::PvpBox, box.Number("ID")}}));
}

} // namespace sandbox
