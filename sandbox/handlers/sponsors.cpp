// Today's sponsor challenges: those of the day of the week in the sponsor table, each lasting until midnight, when the
// next day's take their place.

#include "sandbox/handler.h"
#include "sandbox/sandbox.h"

#include <array>

namespace sandbox {

namespace {

constexpr std::array<std::string_view, 7> kDays{"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                "Thursday", "Friday", "Saturday"};

/// A map for the challenges: the first of the sponsor battles', or else of the story's.
uint32_t SponsorMap(const World& world)
{
    for (std::string_view type : {"Sponsor", "Story"}) {
        for (const Row& row : world.tables["map"].Rows()) {
            if (row.Text("BattleType") == type)
                return row.Number("ID");
        }
    }
    return 0;
}

/// A challenge's index is unique from day to day, so that yesterday's cannot be fought today.
uint32_t ChallengeIndex(const engine::DateTime& day, uint32_t challenge)
{
    constexpr uint32_t kChallengesPerDay = 10;
    constexpr uint32_t kDaysPerYear = 1000;
    return (uint32_t(day.Year() % 100) * kDaysPerYear + uint32_t(day.DayOfYear())) * kChallengesPerDay + challenge;
}

} // namespace

SANDBOX_PROFILE_PART(sponsor)
{
    const engine::DateTime today = world.server.clock.Now().Date();
    const std::string_view day = kDays[size_t(today.DayOfWeek())];
    const uint32_t map = SponsorMap(world);
    boost::json::array list;
    for (const Row& row : world.tables["sponsor_event"].Rows()) {
        if (row.Text("DayOfWeek") != day)
            continue;
        const uint32_t challenge = row.Number("ChallengeID");
        list.push_back(JsonObject{{"sponsor_idx", ChallengeIndex(today, challenge)},
                                  {"account_idx", account.idx},
                                  {"play_datetime", today.ToString()},
                                  {"day_of_week", std::string{day}},
                                  {"challenge_master_id", challenge},
                                  {"gun_company_master_id", row.Number("GunCompanyID")},
                                  {"unlock_user_level", row.Number("UnlockUserLevel")},
                                  {"difficulty", challenge},
                                  {"reward_master_id", row.Number("RewardID")},
                                  {"reward_status", 0},
                                  {"map_id", map}});
    }
    return list;
}

/// The challenges of the day, which change at midnight by the servers' clock.
SANDBOX_HANDLER(GET_SPONSOR)
{
    call.Include("sponsor");
}

} // namespace sandbox
