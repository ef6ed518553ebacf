/*
 * Declares one request per family action, each a small record bound to a WASAPI value and an
 * attempt setting. Families are addressed by family_idx, members by family_account_idx and chat
 * entries by family_chat_idx. Chat entries tie several calls together: donating to a request, and
 * accepting, cancelling, removing or settling a friendly battle, all refer to an entry by its
 * index. Founding, joining and leaving run AfterSuccess::MyATKChanged, and giving guns or add-ons
 * to the family runs AfterSuccess::CurrencyUpdated; the other calls name no such step.
 */
#pragma once

// Families: membership, notices, chat, donations, friendly battles and the family shop.

#include "net/web/was_request.h"

/// Replies with "family_list".
using REQ_GET_FAMILY_LIST = REQ_Base;
using WAS_GET_FAMILY_LIST = WASRequest<WASAPI::GET_FAMILY_LIST, REQ_GET_FAMILY_LIST, Attempts::One>;

/// Replies with "search_family_list" and "total_count".
struct REQ_SEARCH_FAMILY : REQ_Base {
    // The only filter that can be unset. The others are plain numbers, so one that the sender
    // leaves alone holds 0.
    OptionalText keyword{};
    uint32_t member_count = 0;
    uint32_t fame = 0;
    uint32_t join_available = 0;
    // The reply brings "total_count" beside the list, so the sender can tell whether there is more
    // to ask for and changes this field to get it.
    uint32_t page = 0;
    ENGINE_RECORD(REQ_SEARCH_FAMILY, keyword, member_count, fame, join_available, page)
};
using WAS_SEARCH_FAMILY = WASRequest<WASAPI::SEARCH_FAMILY, REQ_SEARCH_FAMILY, Attempts::One>;

/// Replies with "search_family" and "search_family_member".
struct REQ_GET_FAMILY_INFO : REQ_Base {
    // A family index has 64 bits, unlike the 32-bit master ids, so it must not pass through a
    // uint32_t on its way here.
    uint64_t family_idx = 0;
    ENGINE_RECORD(REQ_GET_FAMILY_INFO, family_idx)
};
using WAS_GET_FAMILY_INFO = WASRequest<WASAPI::GET_FAMILY_INFO, REQ_GET_FAMILY_INFO, Attempts::One>;

// The last four fields are those of REQ_CHANGE_FAMILY_INFO; family_name appears in this record
// alone, so the change call has no way to send a new name.
struct REQ_MAKE_FAMILY : REQ_Base {
    OptionalText family_name{};
    OptionalText family_desc{};
    uint32_t family_mark_master_id = 0;
    uint32_t family_join_type = 0;
    uint32_t family_join_fame = 0;
    ENGINE_RECORD(REQ_MAKE_FAMILY, family_name, family_desc, family_mark_master_id, family_join_type, family_join_fame)
};
/// The founder has the family's bonuses from then on, as a player who joins has.
using WAS_MAKE_FAMILY = WASRequest<WASAPI::MAKE_FAMILY, REQ_MAKE_FAMILY, Attempts::One, AfterSuccess::MyATKChanged>;

// Holds all four settings with no mark for one that should stay as it is. A sender that edits only
// the description also fills in the present mark, join type and join fame; otherwise those three
// hold 0.
struct REQ_CHANGE_FAMILY_INFO : REQ_Base {
    OptionalText family_desc{};
    uint32_t family_mark_master_id = 0;
    uint32_t family_join_type = 0;
    uint32_t family_join_fame = 0;
    ENGINE_RECORD(REQ_CHANGE_FAMILY_INFO, family_desc, family_mark_master_id, family_join_type, family_join_fame)
};
using WAS_CHANGE_FAMILY_INFO = WASRequest<WASAPI::CHANGE_FAMILY_INFO, REQ_CHANGE_FAMILY_INFO, Attempts::One>;

/// Replies with "family_notice".
using REQ_GET_FAMILY_NOTICE = REQ_Base;
using WAS_GET_FAMILY_NOTICE = WASRequest<WASAPI::GET_FAMILY_NOTICE, REQ_GET_FAMILY_NOTICE, Attempts::One>;

/// Replies with "family_notice".
struct REQ_ADD_FAMILY_NOTICE : REQ_Base {
    // Subject and text travel separately, and the reply uses the same "family_notice" key as the
    // reading call, so both replies can be looked up alike.
    OptionalText family_notice_subject{};
    OptionalText family_notice_text{};
    ENGINE_RECORD(REQ_ADD_FAMILY_NOTICE, family_notice_subject, family_notice_text)
};
using WAS_ADD_FAMILY_NOTICE = WASRequest<WASAPI::ADD_FAMILY_NOTICE, REQ_ADD_FAMILY_NOTICE, Attempts::One>;

/// Replies with "family_chat".
struct REQ_JOIN_FAMILY_REQUEST : REQ_Base {
    // The family to join, which the sender must name; the request runs AfterSuccess::MyATKChanged
    // because members have the family's bonuses.
    uint64_t family_idx = 0;
    OptionalText request_msg{};
    ENGINE_RECORD(REQ_JOIN_FAMILY_REQUEST, family_idx, request_msg)
};
using WAS_JOIN_FAMILY_REQUEST =
    WASRequest<WASAPI::JOIN_FAMILY_REQUEST, REQ_JOIN_FAMILY_REQUEST, Attempts::One, AfterSuccess::MyATKChanged>;

/// Replies with "family_list".
using REQ_GET_RECOMMEND_FAMILY_LIST = REQ_Base;
using WAS_GET_RECOMMEND_FAMILY_LIST =
    WASRequest<WASAPI::GET_RECOMMEND_FAMILY_LIST, REQ_GET_RECOMMEND_FAMILY_LIST, Attempts::Three>;

/// Replies with "family_chat".
struct REQ_PRMOTE_FAMILY_MEMBER : REQ_Base {
    // The member to act on, by account index and not by family_idx. Demoting and kicking use the
    // same field, so the WASAPI value alone decides what happens to that member.
    uint64_t family_account_idx = 0;
    ENGINE_RECORD(REQ_PRMOTE_FAMILY_MEMBER, family_account_idx)
};
using WAS_PRMOTE_FAMILY_MEMBER = WASRequest<WASAPI::PRMOTE_FAMILY_MEMBER, REQ_PRMOTE_FAMILY_MEMBER, Attempts::One>;

/// Replies with "family_chat".
struct REQ_DEMOTE_FAMILY_MEMBER : REQ_Base {
    uint64_t family_account_idx = 0;
    ENGINE_RECORD(REQ_DEMOTE_FAMILY_MEMBER, family_account_idx)
};
using WAS_DEMOTE_FAMILY_MEMBER = WASRequest<WASAPI::DEMOTE_FAMILY_MEMBER, REQ_DEMOTE_FAMILY_MEMBER, Attempts::One>;

/// Replies with "family_chat".
struct REQ_KICK_FAMILY_MEMBER : REQ_Base {
    // Leaving has its own call without a target, REQ_LEAVE_FAMILY. That one runs
    // AfterSuccess::MyATKChanged, since the player's own membership ends; this one doesn't.
    uint64_t family_account_idx = 0;
    ENGINE_RECORD(REQ_KICK_FAMILY_MEMBER, family_account_idx)
};
using WAS_KICK_FAMILY_MEMBER = WASRequest<WASAPI::KICK_FAMILY_MEMBER, REQ_KICK_FAMILY_MEMBER, Attempts::One>;

/// Replies with "family_chat".
using REQ_LEAVE_FAMILY = REQ_Base;
using WAS_LEAVE_FAMILY = WASRequest<WASAPI::LEAVE_FAMILY, REQ_LEAVE_FAMILY, Attempts::One, AfterSuccess::MyATKChanged>;

/// Replies with "family_chat".
struct REQ_SEND_FAMILY_CHAT : REQ_Base {
    // One record serves every chat type, with a text, a gun id and a match id side by side. Those
    // that the sender leaves alone stay unset or 0.
    uint32_t chat_type = 0;
    OptionalText chat_msg{};
    uint32_t chat_gun_master_id = 0;
    uint32_t chat_match_id = 0;
    ENGINE_RECORD(REQ_SEND_FAMILY_CHAT, chat_type, chat_msg, chat_gun_master_id, chat_match_id)
};
using WAS_SEND_FAMILY_CHAT = WASRequest<WASAPI::SEND_FAMILY_CHAT, REQ_SEND_FAMILY_CHAT, Attempts::One>;

/// Replies with "family_chat".
struct REQ_RECV_FAMILY_CHAT : REQ_Base {
    uint64_t family_chat_idx = 0;
    ENGINE_RECORD(REQ_RECV_FAMILY_CHAT, family_chat_idx)
};
using WAS_RECV_FAMILY_CHAT = WASRequest<WASAPI::RECV_FAMILY_CHAT, REQ_RECV_FAMILY_CHAT, Attempts::Three>;

/// Replies with "family_chat_list".
struct REQ_RECV_FAMILY_CHAT_LIST : REQ_Base {
    // Takes the same index as REQ_RECV_FAMILY_CHAT but is answered under "family_chat_list"
    // instead of "family_chat", so code that reads one reply does not find its key in the other.
    uint64_t family_chat_idx = 0;
    ENGINE_RECORD(REQ_RECV_FAMILY_CHAT_LIST, family_chat_idx)
};
using WAS_RECV_FAMILY_CHAT_LIST = WASRequest<WASAPI::RECV_FAMILY_CHAT_LIST, REQ_RECV_FAMILY_CHAT_LIST, Attempts::Three>;

/// Replies with "family_chat" and "donation_recv_list".
using REQ_GET_DONATION_RECV_INFO = REQ_Base;
using WAS_GET_DONATION_RECV_INFO =
    WASRequest<WASAPI::GET_DONATION_RECV_INFO, REQ_GET_DONATION_RECV_INFO, Attempts::One>;

/// Replies with "family_chat".
struct REQ_DONATION_REQUEST : REQ_Base {
    // Names the gun that is asked for. The answering REQ_DONATE does not repeat it and points to
    // the chat entry instead.
    uint32_t gun_master_id = 0;
    ENGINE_RECORD(REQ_DONATION_REQUEST, gun_master_id)
};
using WAS_DONATION_REQUEST = WASRequest<WASAPI::DONATION_REQUEST, REQ_DONATION_REQUEST, Attempts::One>;

/// Replies with "reward_family_point", "reward_family_exp" and "family_chat".
struct REQ_DONATE : REQ_Base {
    // Identifies the request being answered. There is no gun or amount to send, and what the donor
    // gains comes back in the reply.
    uint64_t family_chat_idx = 0;
    ENGINE_RECORD(REQ_DONATE, family_chat_idx)
};
using WAS_DONATE = WASRequest<WASAPI::DONATE, REQ_DONATE, Attempts::One>;

/// Replies with "family_chat".
struct REQ_FAMILY_BATTLE_REQUEST : REQ_Base {
    // An offer has no index to send yet; the calls that later accept, cancel, remove or settle it
    // refer to it by family_chat_idx.
    OptionalText request_msg{};
    ENGINE_RECORD(REQ_FAMILY_BATTLE_REQUEST, request_msg)
};
using WAS_FAMILY_BATTLE_REQUEST = WASRequest<WASAPI::FAMILY_BATTLE_REQUEST, REQ_FAMILY_BATTLE_REQUEST, Attempts::One>;

/// Replies with "family_chat".
struct REQ_FAMILY_BATTLE_REQUEST_CANCLE : REQ_Base {
    // REQ_FAMILY_BATTLE_REQUEST_REMOVE has the same single field but goes to another WASAPI value,
    // and has Attempts::One where this has Attempts::Three. The two are not interchangeable.
    uint64_t family_chat_idx = 0;
    ENGINE_RECORD(REQ_FAMILY_BATTLE_REQUEST_CANCLE, family_chat_idx)
};
using WAS_FAMILY_BATTLE_REQUEST_CANCLE =
    WASRequest<WASAPI::FAMILY_BATTLE_REQUEST_CANCLE, REQ_FAMILY_BATTLE_REQUEST_CANCLE, Attempts::Three>;

/// Replies with "family_chat".
struct REQ_FAMILY_BATTLE_ACCEPT : REQ_Base {
    uint64_t family_chat_idx = 0;
    ENGINE_RECORD(REQ_FAMILY_BATTLE_ACCEPT, family_chat_idx)
};
using WAS_FAMILY_BATTLE_ACCEPT = WASRequest<WASAPI::FAMILY_BATTLE_ACCEPT, REQ_FAMILY_BATTLE_ACCEPT, Attempts::One>;

/// Replies with "family_chat" and "battle_result".
struct REQ_FAMILY_BATTLE_RESULT : REQ_Base {
    // Only the chat entry is sent; the outcome is not a parameter but arrives as "battle_result".
    uint64_t family_chat_idx = 0;
    ENGINE_RECORD(REQ_FAMILY_BATTLE_RESULT, family_chat_idx)
};
using WAS_FAMILY_BATTLE_RESULT = WASRequest<WASAPI::FAMILY_BATTLE_RESULT, REQ_FAMILY_BATTLE_RESULT, Attempts::Three>;

using REQ_GET_FAMILY_SERVER_INFO = REQ_Base;
using WAS_GET_FAMILY_SERVER_INFO =
    WASRequest<WASAPI::GET_FAMILY_SERVER_INFO, REQ_GET_FAMILY_SERVER_INFO, Attempts::One>;

/// Replies with "reward_family_point" and "reward_family_exp".
struct REQ_DONATE_GUN_TO_FAMILY : REQ_Base {
    // A list, so several guns can go in a single call. This is separate from REQ_DONATE, which
    // answers one member's request in the chat.
    OptionalList<GunSelectInfo> donate_guns{};
    ENGINE_RECORD(REQ_DONATE_GUN_TO_FAMILY, donate_guns)
};
using WAS_DONATE_GUN_TO_FAMILY =
    WASRequest<WASAPI::DONATE_GUN_TO_FAMILY, REQ_DONATE_GUN_TO_FAMILY, Attempts::One, AfterSuccess::CurrencyUpdated>;

/// Replies with "reward_family_point" and "reward_family_exp".
struct REQ_DONATE_GUN_ADDON_TO_FAMILY : REQ_Base {
    // The element type differs from that of donate_guns, so a list of guns does not compile here.
    OptionalList<GunAddonSelectInfo> donate_gun_addons{};
    ENGINE_RECORD(REQ_DONATE_GUN_ADDON_TO_FAMILY, donate_gun_addons)
};
using WAS_DONATE_GUN_ADDON_TO_FAMILY = WASRequest<WASAPI::DONATE_GUN_ADDON_TO_FAMILY, REQ_DONATE_GUN_ADDON_TO_FAMILY,
                                                  Attempts::One, AfterSuccess::CurrencyUpdated>;

using REQ_GET_FAMILY_POINT_INFO = REQ_Base;
using WAS_GET_FAMILY_POINT_INFO = WASRequest<WASAPI::GET_DAILY_FP_INFO, REQ_GET_FAMILY_POINT_INFO, Attempts::One>;

using REQ_GET_FAMILY_SHOP = REQ_Base;
using WAS_GET_FAMILY_SHOP = WASRequest<WASAPI::GET_FAMILY_SHOP, REQ_GET_FAMILY_SHOP, Attempts::Three>;

// Both numbers start at 0, so the sender sets them for each purchase, including unit when a single
// one is bought.
struct REQ_BUY_FAMILY_SHOP_ITEM : REQ_Base {
    uint32_t family_shop_idx = 0;
    uint32_t unit = 0;
    OptionalList<GunSelectInfo> feed_gun{}; ///< only for a wildcard
    ENGINE_RECORD(REQ_BUY_FAMILY_SHOP_ITEM, family_shop_idx, unit, feed_gun)
};
using WAS_BUY_FAMILY_SHOP_ITEM = WASRequest<WASAPI::BUY_FAMILY_SHOP_ITEM, REQ_BUY_FAMILY_SHOP_ITEM, Attempts::One>;

// Refers to the battle request by its chat entry, as cancelling does, and so needs an index
// received earlier.
struct REQ_FAMILY_BATTLE_REQUEST_REMOVE : REQ_Base {
    uint64_t family_chat_idx = 0;
    ENGINE_RECORD(REQ_FAMILY_BATTLE_REQUEST_REMOVE, family_chat_idx)
};
using WAS_FAMILY_BATTLE_REQUEST_REMOVE =
    WASRequest<WASAPI::FAMILY_BATTLE_REQUEST_REMOVE, REQ_FAMILY_BATTLE_REQUEST_REMOVE, Attempts::One>;
