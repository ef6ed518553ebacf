#pragma once

// Coupons, mail and the daily login reward.

#include "net/web/was_request.h"

/// Replies with "message".
struct REQ_USE_COUPON : REQ_Base {
    OptionalText coupon{};
    ENGINE_RECORD(REQ_USE_COUPON, coupon)
};
using WAS_USE_COUPON = WASRequest<WASAPI::USE_COUPON, REQ_USE_COUPON, Attempts::One>;

using REQ_GET_MAILBOX = REQ_Base;
using WAS_GET_MAILBOX = WASRequest<WASAPI::GET_MAILBOX, REQ_GET_MAILBOX, Attempts::Three>;

struct REQ_RECEIVE_MAIL : REQ_Base {
    uint32_t mailbox_idx = 0;
    OptionalList<GunSelectInfo> feed_gun{}; ///< only for a wildcard
    ENGINE_RECORD(REQ_RECEIVE_MAIL, mailbox_idx, feed_gun)
};
using WAS_RECEIVE_MAIL = WASRequest<WASAPI::RECEIVE_MAIL, REQ_RECEIVE_MAIL, Attempts::One>;

using REQ_GET_LOGIN_REWARD = REQ_Base;
using WAS_GET_LOGIN_REWARD = WASRequest<WASAPI::GET_LOGIN_REWARD, REQ_GET_LOGIN_REWARD, Attempts::Three>;

/// Replies with "reward_type1", "reward_type2" and "amount".
using REQ_GET_LOGIN_REWARD_ITEM = REQ_Base;
using WAS_GET_LOGIN_REWARD_ITEM = WASRequest<WASAPI::GET_LOGIN_REWARD_ITEM, REQ_GET_LOGIN_REWARD_ITEM, Attempts::Three>;
