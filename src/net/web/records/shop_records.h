/*
 * Holds the records for purchase limits, bought packages, mails and login rewards, all plain data
 * without behaviour. The player's purchase limits and login reward are kept in LocalUserData under
 * the keys "shop_purchase_limit" and "login_reward".
 */
#pragma once

#include "net/web/records/record.h"

namespace MasterData {

// Sets the purchases made beside the most allowed, for the goods that type1 and type2 name
// together.
struct WASObject_ShopPurchaseLimit {
    uint32_t type1 = 0;
    uint32_t type2 = 0;
    uint32_t purchase_count = 0;
    uint32_t max_count = 0;

    ENGINE_RECORD(WASObject_ShopPurchaseLimit, type1, type2, purchase_count, max_count)
};

/// How often a package has been bought.
struct WasObject_BuyPackages {
    uint32_t package_master_id = 0;
    uint32_t count = 0;

    ENGINE_RECORD(WasObject_BuyPackages, package_master_id, count)
};

/// A mail and the reward attached to it.
struct WASObject_Mail {
    uint32_t mailbox_idx = 0;
    uint32_t sender_idx = 0;
    uint64_t account_idx = 0;
    std::string mailbox_subject;
    std::string mailbox_comment;
    DateTime mailbox_receive_limit_datetime;
    // The reward is described by both types and the amount, so code that hands it on needs all
    // three.
    uint32_t mailbox_type1 = 0;
    uint32_t mailbox_type2 = 0;
    uint32_t mailbox_amount = 0;

    ENGINE_RECORD(WASObject_Mail, mailbox_idx, sender_idx, account_idx, mailbox_subject, mailbox_comment,
                  mailbox_receive_limit_datetime, mailbox_type1, mailbox_type2, mailbox_amount)
};

// Progress through a login reward schedule: current_day is to be read against max_day, and the
// schedule itself is referred to by its master id.
struct WASObject_LoginReward {
    uint64_t account_idx = 0;
    uint32_t login_reward_schedule_master_id = 0;
    uint32_t current_day = 0;
    DateTime last_reward_get_datetime;
    uint32_t max_day = 0;

    ENGINE_RECORD(WASObject_LoginReward, account_idx, login_reward_schedule_master_id, current_day,
                  last_reward_get_datetime, max_day)
};

} // namespace MasterData
