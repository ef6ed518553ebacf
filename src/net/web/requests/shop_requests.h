/*
 * Declares the bodies and call types for shop purchases, wildcard use, the quick exchange and the
 * package popup. In each pair the REQ struct holds what is sent, and the WAS alias ties it to an
 * API id and a number of attempts. Calls that name AfterSuccess::CurrencyUpdated also carry that
 * follow-up. Every master id starts at 0, so the caller has to fill it in.
 */
#pragma once

// Purchases with in-game currencies. A `shop_..._master_id` is the `ID` of a shop row.

#include "net/web/was_request.h"

/// Replies with "shop_box_rewards".
struct REQ_BUY_BOX : REQ_Base {
    uint32_t shop_box_master_id = 0;
    // A field is declared once and named again in this list; keep the two in step when adding one.
    ENGINE_RECORD(REQ_BUY_BOX, shop_box_master_id)
};
using WAS_BUY_BOX = WASRequest<WASAPI::BUY_BOX, REQ_BUY_BOX, Attempts::Three, AfterSuccess::CurrencyUpdated>;

struct REQ_BUY_GOLD : REQ_Base {
    uint32_t shop_gold_master_id = 0;
    ENGINE_RECORD(REQ_BUY_GOLD, shop_gold_master_id)
};
using WAS_BUY_GOLD = WASRequest<WASAPI::BUY_GOLD, REQ_BUY_GOLD, Attempts::Three, AfterSuccess::CurrencyUpdated>;

struct REQ_BUY_GEM : REQ_Base {
    uint32_t shop_gem_master_id = 0;
    ENGINE_RECORD(REQ_BUY_GEM, shop_gem_master_id)
};
using WAS_BUY_GEM = WASRequest<WASAPI::BUY_GEM, REQ_BUY_GEM, Attempts::Three, AfterSuccess::CurrencyUpdated>;

struct REQ_BUY_CAR_SKIN : REQ_Base {
    uint32_t shop_car_skin_master_id = 0;
    ENGINE_RECORD(REQ_BUY_CAR_SKIN, shop_car_skin_master_id)
};
using WAS_BUY_CAR_SKIN =
    WASRequest<WASAPI::BUY_CAR_SKIN, REQ_BUY_CAR_SKIN, Attempts::Three, AfterSuccess::CurrencyUpdated>;

// With Attempts::One below, a network failure is not followed by another post, unlike BUY_CAR and
// the other purchases that have Three.
struct REQ_BUY_WILDCARD : REQ_Base {
    uint32_t shop_wildcard_master_id = 0;
    OptionalList<GunSelectInfo> feed_gun{};
    ENGINE_RECORD(REQ_BUY_WILDCARD, shop_wildcard_master_id, feed_gun)
};
using WAS_BUY_WILDCARD =
    WASRequest<WASAPI::BUY_WILDCARD, REQ_BUY_WILDCARD, Attempts::One, AfterSuccess::CurrencyUpdated>;

struct REQ_USE_WILDCARD : REQ_Base {
    uint32_t shop_wildcard_master_id = 0;
    OptionalList<GunSelectInfo> feed_gun{};
    ENGINE_RECORD(REQ_USE_WILDCARD, shop_wildcard_master_id, feed_gun)
};
using WAS_USE_WILDCARD = WASRequest<WASAPI::USE_WILDCARD, REQ_USE_WILDCARD, Attempts::One>;

struct REQ_BUY_CAR : REQ_Base {
    uint32_t shop_car_master_id = 0;
    ENGINE_RECORD(REQ_BUY_CAR, shop_car_master_id)
};
using WAS_BUY_CAR = WASRequest<WASAPI::BUY_CAR, REQ_BUY_CAR, Attempts::Three, AfterSuccess::CurrencyUpdated>;

struct REQ_BUY_CHARACTER : REQ_Base {
    uint32_t shop_character_master_id = 0;
    ENGINE_RECORD(REQ_BUY_CHARACTER, shop_character_master_id)
};
using WAS_BUY_CHARACTER =
    WASRequest<WASAPI::BUY_CHARACTER, REQ_BUY_CHARACTER, Attempts::Three, AfterSuccess::CurrencyUpdated>;

struct REQ_BUY_COSTUME : REQ_Base {
    uint32_t shop_costume_master_id = 0;
    ENGINE_RECORD(REQ_BUY_COSTUME, shop_costume_master_id)
};
using WAS_BUY_COSTUME =
    WASRequest<WASAPI::BUY_COSTUME, REQ_BUY_COSTUME, Attempts::Three, AfterSuccess::CurrencyUpdated>;

// The amount is the shortfall, not the price: with 200 gold in hand and 500 needed, send type 2
// and amount 300. The default type of 0 is neither kind, so it must be set.
struct REQ_MOENY_QUICK_EXCHANGE : REQ_Base {
    uint32_t type = 0;   ///< what to obtain: 1 dirty money, 2 gold
    uint32_t amount = 0; ///< how much of it is missing
    ENGINE_RECORD(REQ_MOENY_QUICK_EXCHANGE, type, amount)
};
using WAS_MOENY_QUICK_EXCHANGE = WASRequest<WASAPI::MOENY_QUICK_EXCHANGE, REQ_MOENY_QUICK_EXCHANGE, Attempts::Three>;

// Builds on REQ_CommonKeysFirst, where the other bodies here build on REQ_Base.
struct REQ_SHOW_PACKAGE_POP : REQ_CommonKeysFirst {
    uint32_t package_master_id = 0;
    ENGINE_RECORD(REQ_SHOW_PACKAGE_POP, package_master_id)
};
using WAS_SHOW_PACKAGE_POP = WASRequest<WASAPI::SHOW_PACKAGE_POP, REQ_SHOW_PACKAGE_POP, Attempts::Three>;
