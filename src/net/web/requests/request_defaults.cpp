// What a few requests fill in, or do with their reply, whoever sends them.

#include "core/debug.h"
#include "core/platform_link.h"
#include "core/tutorial_link.h"
#include "data/master/master_table.h"
#include "data/master/rows/league.h"
#include "net/web/local_user_data.h"
#include "net/web/requests/account_requests.h"
#include "net/web/requests/battle_requests.h"
#include "net/web/requests/growth_requests.h"
#include "net/web/requests/job_requests.h"
#include "net/web/requests/league_requests.h"
#include "net/web/requests/tutorial_requests.h"

namespace {

bool IsPlaying(TutorialID tutorial)
{
    // Compares with exactly one tutorial; the bool becomes 1 or 0 when stored in a uint32_t field.
    return TutorialLink::Get().PlayingTutorialID() == tutorial;
}

void PostWinsToLeaderboard()
{
    // The row is looked up by name, so renaming it in the master data ends in the error branch and
    // nothing is posted.
    const auto board = MasterTable::Instance()->GetMasterLeaderboard("Total_Win");
    if (!board) {
        Debug::LogError("LeaderBoard Total_Win is null");
        return;
    }
    // user_win is read when this function runs, after the reply, and not when Init registers it.
    PlatformLink::Get().PostLeaderboardScore(
        board->LeaderBoardID(), LocalUserData::Instance()->user_win, [](bool succeeded) {
            // The outcome is only logged; a failed post is not repeated here.
            Debug::Log("[Achievement]", succeeded ? "Leaderboard Update Success" : "Leaderboard Update Fail");
        });
}

} // namespace

void REQ_LOGIN::Init(WASPacketBase& packet)
{
    using Platforms = std::vector<WAS_PLATFORM_TYPE>;
    // Assigns the whole list, so platforms from an earlier login don't linger. The lambda captures
    // nothing and thus does not depend on the record's lifetime.
    packet.OnKey<Platforms>("platform_type_list",
                            [](const Platforms& linked) { LocalUserData::Instance()->interlockPlatform = linked; });
}

void REQ_GET_TUTORIAL_BATTLE_MATCH_SERVER_INFO::Init(WASPacketBase&)
{
    // Sends the id itself, where the records below send only a 1 or 0.
    tutorial_master_id = uint32_t(TutorialLink::Get().PlayingTutorialID());
}

void REQ_LEVEL_UP_CHARACTER::Init(WASPacketBase&)
{
    is_tutorial = IsPlaying(TutorialID::CHARACTER_CAR);
}

void REQ_END_JOB_NOW::Init(WASPacketBase&)
{
    is_tutorial = IsPlaying(TutorialID::VENDETTAL);
}

void REQ_RESET_COOLTIME_LEAGUE_PVP_BOX::Init(WASPacketBase&)
{
    // Either tutorial counts: during BATTLE_04 the first test is false, the second true, and the
    // field becomes 1.
    is_tutorial = IsPlaying(TutorialID::BATTLE_03) || IsPlaying(TutorialID::BATTLE_04);
}

void REQ_END_PVP::Init(WASPacketBase& packet)
{
    // Only registers the function; nothing is posted until the request succeeds.
    packet.OnSuccess(&PostWinsToLeaderboard);
}

void REQ_END_PVP_AI::Init(WASPacketBase& packet)
{
    packet.OnSuccess(&PostWinsToLeaderboard);
}
