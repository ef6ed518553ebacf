// Mail, the daily login reward and coupons: the ways the game gives things away.

#include "engine/base/text.h"
#include "sandbox/handlers/shop.h"
#include "sandbox/refusal_texts.h"

namespace sandbox {

namespace {

/// The schedule that every player follows, day by day, from the first claim.
constexpr uint32_t kLoginSchedule = 1;

struct Coupon {
    std::string_view code;
    Reward reward;
};

/// The codes that the publisher has handed out.
constexpr Coupon kCoupons[] = {
    {"PORTCALDER", {RewardType::Gold, 0, 5'000}},
    {"NIGHTOWL", {RewardType::Gem, 0, 50}},
};

struct UsedCoupons {
    std::vector<std::string> codes;
    ENGINE_RECORD(UsedCoupons, codes)
};

std::vector<const Row*> ScheduleDays(const World& world)
{
    return world.tables["login_reward"].Where({{"ScheduleID", kLoginSchedule}});
}

} // namespace

SANDBOX_PROFILE_PART(login_reward)
{
    const LoginRewards& claims = account.State<LoginRewards>();
    return JsonObject{{"account_idx", account.idx},
                      {"login_reward_schedule_master_id", kLoginSchedule},
                      {"current_day", claims.currentDay},
                      {"last_reward_get_datetime", claims.lastClaim.ToString()},
                      {"max_day", ScheduleDays(world).size()}};
}

SANDBOX_HANDLER(GET_LOGIN_REWARD)
{
    call.Include("login_reward");
}

SANDBOX_HANDLER(GET_LOGIN_REWARD_ITEM)
{
    LoginRewards& claims = call.Me().State<LoginRewards>();
    // The whole date counts: a claim made a year ago on this day of the year is not today's.
    Require(claims.currentDay == 0 || claims.lastClaim.Date() != call.now.Date(), "Today's reward is yours already.");
    const std::vector<const Row*> days = ScheduleDays(call);
    Require(claims.currentDay < days.size(), "You have every reward of this schedule.");

    const Reward reward = RewardOf(*days[claims.currentDay], "RewardType1", "RewardType2", "Amount");
    const Rewards given = call.Grant({reward});
    ++claims.currentDay;
    claims.lastClaim = call.now;
    call.reply["reward_type1"] = uint32_t(reward.type);
    call.reply["reward_type2"] = reward.id;
    call.reply["amount"] = reward.amount;
    call.reply["rewards"] = RewardsView(given);
}

SANDBOX_HANDLER(GET_MAILBOX)
{
    call.Include("mailbox");
}

SANDBOX_HANDLER(RECEIVE_MAIL)
{
    std::vector<Mail>& mails = call.Me().mail;
    const auto mail = std::ranges::find(mails, call.Number("mailbox_idx"), &Mail::id);
    Require(mail != mails.end(), "That mail is not in your mailbox.");
    Require(call.now <= mail->expires, "That mail has expired.");

    const Reward reward{RewardType(mail->rewardType), mail->rewardId, mail->rewardAmount};
    // A wildcard turns into cards of the guns that the player chose, as many as it is worth in all.
    const Rewards given = reward.type == RewardType::WildCard ? call.Grant(FeedGuns(call, reward.id, reward.amount))
                                                              : call.Grant({reward});
    mails.erase(mail);
    call.Include("mailbox");
    call.reply["mailbox_rewards"] = RewardsView(given);
}

SANDBOX_HANDLER(USE_COUPON)
{
    // A code is the same however it was cased or spaced when typed or pasted.
    const std::string code = engine::ToUpper(engine::Trim(call.Text("coupon")));
    const auto coupon = std::ranges::find(kCoupons, code, &Coupon::code);
    std::vector<std::string>& used = call.Me().State<UsedCoupons>().codes;
    // A refusal is not an error of the call: the reply says why in "message", in the player's language, and an
    // empty one means it paid.
    const std::string& language = call.Me().language;
    if (coupon == std::end(kCoupons)) {
        call.reply["message"] = RefusalText("That code means nothing to us.", language);
        return;
    }
    if (std::ranges::find(used, code) != used.end()) {
        call.reply["message"] = RefusalText("That code has been used already.", language);
        return;
    }
    used.push_back(code);
    call.reply["rewards"] = RewardsView(call.Grant({coupon->reward}));
    call.reply["message"] = "";
}

} // namespace sandbox
