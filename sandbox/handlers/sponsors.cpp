// Today's sponsor challenges: those of the day of the week in the sponsor table, each lasting until midnight, when the
// next day's take their place. On a company's day the servers choose three of the player's guns of that company, and
// draw them again for gems; on a day of any guns the player fills the three slots.

#include "sandbox/handlers/sponsors.h"

#include "sandbox/handler.h"

#include <algorithm>
#include <array>

namespace sandbox {

namespace {

constexpr std::array<std::string_view, 7> kDays{"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                "Thursday", "Friday", "Saturday"};
constexpr uint32_t kAnyGunDay = 99;
constexpr size_t kSlots = 3;
constexpr uint32_t kRewardWaits = 1;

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

std::vector<const Row*> TodaysRows(const World& world)
{
    const std::string_view day = kDays[size_t(world.now.Date().DayOfWeek())];
    std::vector<const Row*> rows;
    for (const Row& row : world.tables["sponsor_event"].Rows()) {
        if (row.Text("DayOfWeek") == day)
            rows.push_back(&row);
    }
    return rows;
}

/// The player's guns of that company.
std::vector<uint32_t> OwnedOf(const World& world, const Account& account, uint32_t company)
{
    std::vector<uint32_t> owned;
    for (const Gun& gun : account.guns) {
        const Row* row = world.tables["gun_client"].Find({{"GunID", gun.id}, {"Level", 1}});
        if (row && row->Number("Company_TGunCompany_ID") == company)
            owned.push_back(gun.id);
    }
    return owned;
}

/// Three different guns of the company, or none when the player has too few.
std::vector<uint32_t> DrawGuns(World& world, const Account& account, uint32_t company)
{
    std::vector<uint32_t> owned = OwnedOf(world, account, company);
    if (company == kAnyGunDay || owned.size() < kSlots)
        return std::vector<uint32_t>(kSlots, 0);
    std::vector<uint32_t> drawn;
    while (drawn.size() < kSlots) {
        const size_t pick = world.Random(owned.size());
        drawn.push_back(owned[pick]);
        owned.erase(owned.begin() + long(pick));
    }
    return drawn;
}

/// Today's state: a new day brings new challenges and draws their guns. A company's challenge that found the player
/// with too few of its guns is drawn once the player has them, so that a gun won later in the day opens it.
SponsorState& TodayOf(World& world, Account& account)
{
    SponsorState& state = account.State<SponsorState>();
    if (state.day != world.now.Date()) {
        state = {.day = world.now.Date()};
        for (const Row* row : TodaysRows(world))
            state.challenges.push_back({.challenge = row->Number("ChallengeID")});
    }
    for (const Row* row : TodaysRows(world)) {
        for (SponsorChallenge& challenge : state.challenges) {
            const bool undrawn = std::ranges::all_of(challenge.guns, [](uint32_t gun) { return gun == 0; });
            if (challenge.challenge == row->Number("ChallengeID") && undrawn)
                challenge.guns = DrawGuns(world, account, row->Number("GunCompanyID"));
        }
    }
    return state;
}

const Row& RowOf(const World& world, uint32_t challenge)
{
    for (const Row* row : TodaysRows(world)) {
        if (row->Number("ChallengeID") == challenge)
            return *row;
    }
    throw Refusal("There is no such challenge today.");
}

/// The challenge of today that the index names.
SponsorChallenge& ChallengeOf(World& world, Account& account, uint32_t sponsorIdx)
{
    SponsorState& today = TodayOf(world, account);
    for (SponsorChallenge& each : today.challenges) {
        if (ChallengeIndex(today.day, each.challenge) == sponsorIdx)
            return each;
    }
    throw Refusal("That challenge is over.");
}

bool RewardWaits(const SponsorState& today)
{
    return std::ranges::any_of(today.challenges, [](const auto& each) { return each.rewardStatus == kRewardWaits; });
}

} // namespace

std::vector<uint32_t> SponsorGuns(World& world, Account& account, uint32_t sponsorIdx)
{
    return ChallengeOf(world, account, sponsorIdx).guns;
}

void CheckSponsorStart(World& world, Account& account, uint32_t sponsorIdx)
{
    const SponsorChallenge& challenge = ChallengeOf(world, account, sponsorIdx);
    const SponsorState& today = TodayOf(world, account);
    Require(account.level >= RowOf(world, challenge.challenge).Number("UnlockUserLevel"),
            "Your level is too low for that challenge.");
    Require(std::ranges::none_of(challenge.guns, [](uint32_t gun) { return gun == 0; }),
            "The challenge needs a gun in every slot.");
    Require(!RewardWaits(today), "Collect the waiting reward first.");
    Require(today.rewardCount < world.Constant("sponsor_reward_count_per_day"),
            "There are no more challenge rewards today.");
}

void WinSponsorChallenge(World& world, Account& account, uint32_t sponsorIdx)
{
    ChallengeOf(world, account, sponsorIdx).rewardStatus = kRewardWaits;
}

SANDBOX_PROFILE_PART(sponsor)
{
    SponsorState& today = TodayOf(world, account);
    const uint32_t map = SponsorMap(world);
    boost::json::array list;
    for (const SponsorChallenge& challenge : today.challenges) {
        const Row& row = RowOf(world, challenge.challenge);
        list.push_back(JsonObject{{"sponsor_idx", ChallengeIndex(today.day, challenge.challenge)},
                                  {"account_idx", account.idx},
                                  {"play_datetime", today.day.ToString()},
                                  {"day_of_week", row.Text("DayOfWeek")},
                                  {"challenge_master_id", challenge.challenge},
                                  {"gun_company_master_id", row.Number("GunCompanyID")},
                                  {"gun_master_id1", challenge.guns.at(0)},
                                  {"gun_master_id2", challenge.guns.at(1)},
                                  {"gun_master_id3", challenge.guns.at(2)},
                                  {"unlock_user_level", row.Number("UnlockUserLevel")},
                                  {"difficulty", challenge.challenge},
                                  {"reward_master_id", row.Number("RewardID")},
                                  {"reward_status", challenge.rewardStatus},
                                  {"map_id", map}});
    }
    return list;
}

SANDBOX_PROFILE_PART(sponsor_reward_count)
{
    return TodayOf(world, account).rewardCount;
}

/// The challenges of the day, which change at midnight by the servers' clock.
SANDBOX_HANDLER(GET_SPONSOR)
{
    call.Include("sponsor");
    call.Include("sponsor_reward_count");
}

/// Draws a company day's guns again, for gems.
SANDBOX_HANDLER(REFRESH_SPONSOR_GUN)
{
    Account& me = call.Me();
    SponsorChallenge& challenge = ChallengeOf(call, me, call.Number("sponsor_idx"));
    const uint32_t company = RowOf(call, challenge.challenge).Number("GunCompanyID");
    Require(company != kAnyGunDay, "On this day the guns are yours to choose.");
    Require(OwnedOf(call, me, company).size() >= kSlots, "You have too few of the sponsor's guns.");
    call.Charge(Currency::Gem, call.Constant("sponsor_gun_refresh_gem"));
    challenge.guns = DrawGuns(call, me, company);
    call.Include("sponsor");
}

/// Puts one of the player's guns into a slot, on a day of any guns.
SANDBOX_HANDLER(SET_SPONSOR_GUN)
{
    Account& me = call.Me();
    SponsorChallenge& challenge = ChallengeOf(call, me, call.Number("sponsor_idx"));
    Require(RowOf(call, challenge.challenge).Number("GunCompanyID") == kAnyGunDay,
            "The sponsor has chosen today's guns.");
    const uint32_t slot = call.Number("gun_slot_number");
    Require(slot >= 1 && slot <= kSlots, "There is no such slot.");
    const uint32_t gun = call.Number("gun_master_id");
    Require(Find(me.guns, gun) != nullptr, "You do not have that gun.");
    // A gun fills one slot at a time: it leaves the one it was in.
    std::ranges::replace(challenge.guns, gun, 0u);
    challenge.guns.at(slot - 1) = gun;
    call.Include("sponsor");
}

/// Collects a won challenge's box; the day allows so many.
SANDBOX_HANDLER(GET_CHALLENGE_REWARD)
{
    Account& me = call.Me();
    SponsorChallenge& challenge = ChallengeOf(call, me, call.Number("sponsor_idx"));
    Require(challenge.rewardStatus == kRewardWaits, "That challenge has no reward waiting.");
    SponsorState& today = TodayOf(call, me);
    Require(today.rewardCount < call.Constant("sponsor_reward_count_per_day"),
            "There are no more challenge rewards today.");
    challenge.rewardStatus = 0;
    ++today.rewardCount;
    const uint32_t box = RowOf(call, challenge.challenge).Number("RewardID");
    call.reply["sponsor_challenge_rewards"] = RewardsView(call.Grant({{RewardType::SponsorBox, box, 1}}));
    call.Include("sponsor");
    call.Include("sponsor_reward_count");
    call.MakeDurable();
}

/// Buys the day's rewards again.
SANDBOX_HANDLER(RESET_SPONSOR_REWARD_COUNT)
{
    Account& me = call.Me();
    call.Charge(Currency::Gem, call.Constant("sponsor_reward_reset_gem"));
    TodayOf(call, me).rewardCount = 0;
    call.Include("sponsor_reward_count");
}

} // namespace sandbox
