/*
 * Turns a reward and the player's stored profile into a count that climbs on screen. RangeOf works
 * backwards: it takes the profile's total, removes what is still to be shown and then the reward
 * itself, which gives target and start. Experience goes through ExpBefore and LevelsPassed and
 * becomes a single number, the level plus a fraction of it, so that one interpolation serves every
 * kind. UpdateRewardCount moves that number frame by frame and _Show draws it, using LevelShare to
 * split a level number into experience again.
 */
#include "lobby/shop/gacha/gacha_reward_count.h"

#include "data/master/master_table.h"
#include "data/master/rows/guns.h"
#include "data/master/rows/lobby.h"
#include "engine/anim/animator.h"
#include "engine/scene/time.h"
#include "lobby/shop/rewards/reward_ui_manager.h"
#include "net/web/local_user_data.h"

#include <cmath>

ENGINE_REGISTER(GachaRewardCount)

using DefsReward::RewardType;
using MasterData::BaseReward;

namespace {

/// A level and its share are taken apart again from one number, so 29 of 373 may come back as 28.999...
constexpr double kRoundingSlack = 1e-6;

// Currencies fill in only the count. Their level of 0 later hides the level label, and their max
// of 0 makes _Show fill the gauge instead of dividing by it.
struct Holding {
    uint32_t count = 0;
    uint32_t max = 0;
    uint32_t level = 0;
};

/// What is held of an item with cards, less `toCome` still to be shown; one not held counts as the reward alone,
/// halfway to its next level.
template <class Record, class Fields>
Holding HeldCards(const Shared<Record>& owned, uint32_t amount, uint32_t toCome, Fields fields)
{
    // An amount of 3 gives 3 of 6 at level 1. toCome is not taken off here, as there is no stored
    // count that could include it.
    if (!owned)
        return {amount, 2 * amount, 1};
    Holding held = fields(*owned);
    // Clamped because these are unsigned: a stored count smaller than toCome would otherwise wrap
    // to a huge number.
    held.count = held.count >= toCome ? held.count - toCome : 0;
    return held;
}

/// The card that stands for an item's kind in the count.
BaseReward IconOf(const BaseReward& reward)
{
    using DefsReward::RewardSubType_CARD;
    // The amount is 0 because the result is only used to look up an icon texture.
    const auto card = [](RewardSubType_CARD kind) {
        return BaseReward{RewardType::CARD, static_cast<uint32_t>(kind), 0};
    };
    switch (reward.RewardType()) {
    case RewardType::GUN: {
        // The master row knows the rarity of a gun that is not held, too.
        const auto gun = MasterTable::Instance()->GetMasterGunInfo(reward.type2);
        return BaseReward{RewardType::CARD, gun ? gun->Rarity_TGunRarity_ID : 1, 0};
    }
    case RewardType::MEMBER: return card(RewardSubType_CARD::CARD_Member);
    case RewardType::ACCESSORY: return card(RewardSubType_CARD::CARD_Characrer_Accessory);
    case RewardType::GUN_ADDON: return card(RewardSubType_CARD::CARD_Gun_Addon);
    default: return reward;
    }
}

} // namespace

// Entries run from the current level downwards, and LevelShare indexes them in that order. At
// level 5 with 30 of 100, an amount of 80 first records {30, 100} and leaves 50; if level 4 needs
// 90, the rest fits there and {50, 90} ends the list. An amount that fits into the current
// experience gives an empty list, meaning no level was passed.
std::vector<GachaRewardCount::GachaCountExpInfo> GachaRewardCount::LevelsPassed(uint32_t level, uint32_t exp,
                                                                                uint32_t maxExp, uint32_t amount)
{
    std::vector<GachaCountExpInfo> levels;
    if (exp >= amount)
        return levels;
    levels.push_back({exp, maxExp});
    uint32_t remaining = amount - exp;
    for (uint32_t below = level - 1;; --below) {
        // Reached when the amount exceeds all experience down to level 1. The entries found so far
        // are still returned.
        if (below == 0) {
            Debug::LogErrorFormat("Gacha _RecursiveGetExpMaxCounts level is zero - remainExp : {0}", remaining);
            break;
        }
        const auto row = MasterTable::Instance()->GetMasterUserLevelExp(below);
        if (!row) {
            Debug::LogErrorFormat("Gacha _RecursiveGetExpMaxCounts masterUserLevel is null - Level : {0}", below);
            break;
        }
        if (row->NeedExp >= remaining) {
            levels.push_back({remaining, row->NeedExp});
            break;
        }
        levels.push_back({remaining - row->NeedExp, row->NeedExp});
        remaining -= row->NeedExp;
    }
    return levels;
}

// At level 3 with 20 experience, going back 50 uses up those 20 and leaves 30. If level 2 needs
// 80, the state becomes level 2 at 80 of 80, and taking off the 30 gives 50 of 80.
GachaRewardCount::ExpState GachaRewardCount::ExpBefore(ExpState now, uint32_t exp)
{
    while (exp > now.exp) {
        exp -= now.exp;
        const auto row = now.level > 1 ? MasterTable::Instance()->GetMasterUserLevelExp(now.level - 1) : nullptr;
        // Below level 1, or where the table has no row, there is nothing further back, so the
        // result stops at the start of the level reached.
        if (!row)
            return {now.level, 0, now.maxExp};
        now = {now.level - 1, row->NeedExp, row->NeedExp};
    }
    now.exp -= exp;
    return now;
}

GachaRewardCount::CountRange GachaRewardCount::RangeOf(const BaseReward& reward, uint32_t toCome)
{
    const Ref<LocalUserData> me = LocalUserData::Instance();
    const uint32_t amount = reward.amount;
    // The rest of the same rewards are counted when they are shown, so this one stops short of them.
    const auto before = [toCome](uint32_t count) { return count >= toCome ? count - toCome : 0; };
    Holding held;
    switch (reward.RewardType()) {
    case RewardType::DM: held.count = before(me->user_dm()); break;
    case RewardType::GOLD: held.count = before(me->user_gold()); break;
    case RewardType::GEM: held.count = before(me->user_gem()); break;
    case RewardType::GUN:
        held = HeldCards(me->GetGunInfo(reward.type2), amount, toCome,
                         [](const auto& gun) { return Holding{gun.gun_count, gun.gun_max_count, gun.gun_level}; });
        break;
    case RewardType::MEMBER:
        held = HeldCards(me->GetMemberInfo(reward.type2), amount, toCome, [](const auto& member) {
            return Holding{member.member_count, member.member_max_count, member.member_level};
        });
        break;
    case RewardType::ACCESSORY:
        held = HeldCards(me->GetCharacterAccessory(reward.type2), amount, toCome,
                         [](const auto& acc) { return Holding{acc.acc_count, acc.acc_max_count, acc.acc_level}; });
        break;
    case RewardType::GUN_ADDON:
        held = HeldCards(me->GetGunAddOn(reward.type2), amount, toCome, [](const auto& addOn) {
            return Holding{addOn.gun_addon_count, addOn.gun_addon_max_count, addOn.gun_addon_level};
        });
        break;
    case RewardType::EXP: {
        // Experience still to be shown may have carried the player up a level, so it cannot just
        // be subtracted; the state is rolled back through the levels first.
        const ExpState then = ExpBefore({me->user_level, me->user_exp(), me->user_max_exp}, toCome);
        CountRange range{.count = then.exp, .max = then.maxExp, .level = then.level, .levelMode = true};
        range.levels = LevelsPassed(range.level, range.count, range.max, amount);
        const double share = range.max ? static_cast<double>(range.count) / range.max : 0;
        // Level 3 with 50 of 200 becomes 3.25. If the reward was 20 and passed no level, the start
        // is 3 + 30/200 = 3.15. A max of 0 gives a share of 0 instead of a division by zero.
        range.target = range.level + share;
        if (range.levels.empty()) {
            range.start = range.level + (range.max ? (static_cast<double>(range.count) - amount) / range.max : 0);
        } else {
            const GachaCountExpInfo& first = range.levels.front();
            // The list holds the current level as well, hence the + 1: two entries at level 5
            // start the count in level 4.
            const double startLevel = static_cast<double>(range.level) - static_cast<double>(range.levels.size()) + 1;
            range.start = startLevel + (first.maxExp ? static_cast<double>(first.remainExp) / first.maxExp : 0);
        }
        return range;
    }
    default: break;
    }
    // With 20 cards stored, 3 to come and a reward of 5, the count is 17 and climbs from 12. If
    // the count is smaller than the reward, start equals target and the number stands still.
    return CountRange{.start = static_cast<double>(held.count >= amount ? held.count - amount : held.count),
                      .target = static_cast<double>(held.count),
                      .count = held.count,
                      .max = held.max,
                      .level = held.level};
}

Routine GachaRewardCount::UpdateRewardCount(BaseReward reward, uint32_t toCome)
{
    const CountRange range = RangeOf(reward, toCome);
    icon->SetTexture(RewardUIManager::GetRewardIconTexture(IconOf(reward)));
    levelLabel->GetObject().SetActive(range.level != 0);
    if (range.level != 0)
        levelLabel->SetText(Localize("CODE_LEVEL", range.level));
    else
        gauge->SetValue(0);

    const float startTime = engine::Time::Now();
    double current = range.start;
    // For a plain number, this keeps the first _Show from firing the count animation before
    // anything has changed.
    _lastCount = static_cast<uint32_t>(std::max(0.0, range.start));
    _Show(range, current);
    co_await engine::NextFrame{};

    // Small counts finish sooner: a few cards should not take as long as a purse of gold.
    float duration = timeDuration;
    const double span = range.target - range.start;
    // With the default fields, a span of 3 takes 1 / (10 - 3), about 0.14 seconds, and a span of 9
    // the full second. The max keeps the divisor from dropping below 1.
    if (span < minCountForTimeScale)
        duration = timeDuration / std::max(1.0f, minCountForTimeScale - std::floor(static_cast<float>(span)));

    float elapsed = 0;
    // Comparing doubles for inequality ends reliably because the branch below assigns the target
    // itself once time is up or Skip is set. Skip is not reset here: the caller clears it
    // beforehand, and a tap made before this call still counts.
    while (current != range.target) {
        if (Skip || engine::Time::Now() - startTime >= duration) {
            current = range.target;
        } else {
            elapsed += engine::Time::Delta();
            current = range.start + span * std::clamp(elapsed / duration, 0.0f, 1.0f);
        }
        _Show(range, current);
        co_await engine::NextFrame{};
    }
}

std::pair<uint32_t, uint32_t> GachaRewardCount::LevelShare(const CountRange& range, double current)
{
    const double whole = std::floor(current);
    const double share = current - whole;
    const int last = static_cast<int>(range.levels.size()) - 1;
    // The distance below the final level is the index, as the list starts at that level. With a
    // final level of 5, a current value of 4.5 picks entry 1; if that level needs 90, the result
    // is 45 of 90. The clamp keeps the index inside the list, also when the count touches its
    // upper end.
    const int index = std::clamp(static_cast<int>(range.level) - static_cast<int>(whole), 0, std::max(last, 0));
    const uint32_t maximum = range.levels.empty() ? range.max : range.levels[index].maxExp;
    return {static_cast<uint32_t>(share * maximum + kRoundingSlack), maximum};
}

void GachaRewardCount::_Show(const CountRange& range, double current)
{
    uint32_t shown = 0;
    if (range.levelMode) {
        const double whole = std::floor(current);
        uint32_t maximum = 0;
        std::tie(shown, maximum) = LevelShare(range, current);
        // Rewritten on each draw, so the level label climbs with the count instead of staying at
        // the final level set before.
        levelLabel->SetText(Localize("CODE_LEVEL", static_cast<uint32_t>(whole)));
        gauge->SetValue(static_cast<float>(current - whole));
        countLabel->SetText(Localize("CODE_VALUE_PER_MAXVALUE", FormatValue(shown, "N0"), FormatValue(maximum, "N0")));
    } else {
        // Converting a negative double to an unsigned type is undefined, hence the clamp first.
        shown = static_cast<uint32_t>(std::max(0.0, current));
        countLabel->SetText(range.level != 0 ? Localize("CODE_VALUE_PER_MAXVALUE", FormatValue(shown, "N0"),
                                                        FormatValue(range.max, "N0"))
                                             : FormatValue(shown, "N0"));
        gauge->SetValue(range.max ? static_cast<float>(current / range.max) : 1.0f);
    }
    // Several frames can show the same whole number; the animation fires only when the visible
    // number changes.
    if (shown != _lastCount) {
        _lastCount = shown;
        if (countAnimator)
            countAnimator->SetTrigger("TrigPlay");
    }
}
