/*
 * Pairs each account call with a parameter record and binds both to a WASAPI value and an attempt
 * setting through WASRequest. Records derive from a shared base and name their own fields in
 * ENGINE_RECORD. Calls without such fields alias REQ_Base, so REQ_LOGOUT and REQ_UNREG_ACCOUNT are
 * one and the same type, and the WASAPI argument alone separates their requests. The sender fills
 * the fields; REQ_LOGIN also declares an Init, which hooks into the reply.
 */
#pragma once

// Creating, entering, moving and withdrawing an account, and its settings.

#include "net/web/was_request.h"

using REQ_UNREG_ACCOUNT = REQ_Base;
using WAS_UNREG_ACCOUNT = WASRequest<WASAPI::UNREG_ACCOUNT, REQ_UNREG_ACCOUNT, Attempts::One>;

// Has the same two fields as REQ_CHECK_PLATFORM but is a struct of its own, so one call can gain a
// field without touching the other.
struct REQ_CANCEL_UNREG_ACCOUNT : REQ_CommonKeysFirst {
    uint32_t platform_type = 0;
    OptionalText platform_id{};
    ENGINE_RECORD(REQ_CANCEL_UNREG_ACCOUNT, platform_type, platform_id)
};
using WAS_CANCEL_UNREG_ACCOUNT = WASRequest<WASAPI::CANCEL_UNREG_ACCOUNT, REQ_CANCEL_UNREG_ACCOUNT, Attempts::One>;

using REQ_RESTART_ACCOUNT = REQ_Base;
using WAS_RESTART_ACCOUNT = WASRequest<WASAPI::RESTART_ACCOUNT, REQ_RESTART_ACCOUNT, Attempts::One>;

/// Replies with "account_idx", "user_nickname" and "user_level".
struct REQ_CHECK_PLATFORM : REQ_CommonKeysFirst {
    uint32_t platform_type = 0;
    OptionalText platform_id{};
    ENGINE_RECORD(REQ_CHECK_PLATFORM, platform_type, platform_id)
};
using WAS_CHECK_PLATFORM = WASRequest<WASAPI::CHECK_PLATFORM, REQ_CHECK_PLATFORM, Attempts::One>;

// Carries two pairs in one call: platform_type with platform_id, and new_platform_type with
// new_platform_id. Both pairs have the same types, so the compiler accepts them swapped.
struct REQ_MIGRATION_PLATFORM : REQ_CommonKeysFirst {
    uint32_t platform_type = 0;
    OptionalText platform_id{};
    uint32_t new_platform_type = 0;
    OptionalText new_platform_id{};
    OptionalText auth_code{};
    OptionalText ios_auth1{};
    OptionalText ios_auth2{};
    OptionalText ios_auth3{};
    OptionalText ios_auth4{};
    OptionalText ios_auth5{};
    ENGINE_RECORD(REQ_MIGRATION_PLATFORM, platform_type, platform_id, new_platform_type, new_platform_id, auth_code,
                  ios_auth1, ios_auth2, ios_auth3, ios_auth4, ios_auth5)
};
using WAS_MIGRATION_PLATFORM = WASRequest<WASAPI::MIGRATION_PLATFORM, REQ_MIGRATION_PLATFORM, Attempts::One>;

struct REQ_CREATE_ACCOUNT : REQ_Base {
    OptionalText user_nickname{};
    uint32_t platform_type = 0;
    OptionalText platform_id{}; ///< unset for a guest
    // A plain number has no unset state: if the sender skips it, it holds 0, just like a
    // deliberate 0.
    uint32_t sms_alarm = 0;
    uint32_t push_alarm = 0;
    uint32_t push_token_os = 0;
    OptionalText push_token{};
    uint32_t current_market = 0;
    OptionalText phone_data{};
    OptionalText country{};
    OptionalText language{};
    OptionalText timezone_id{};
    OptionalText timezone_offset{};
    OptionalText adid{};
    // The macro knows only the names it is given, so a new member has to be added to this list as
    // well.
    ENGINE_RECORD(REQ_CREATE_ACCOUNT, user_nickname, platform_type, platform_id, sms_alarm, push_alarm, push_token_os,
                  push_token, current_market, phone_data, country, language, timezone_id, timezone_offset, adid)
};
using WAS_CREATE_ACCOUNT =
    WASRequest<WASAPI::CREATE_ACCOUNT, REQ_CREATE_ACCOUNT, Attempts::One, AfterSuccess::AccountCreated>;

// Compared with REQ_CREATE_ACCOUNT, it adds auth_code and the ios_auth fields and has no nickname,
// country or alarm settings.
struct REQ_LOGIN : REQ_Base {
    uint32_t platform_type = 0;
    OptionalText platform_id{};
    uint32_t push_token_os = 0;
    OptionalText push_token{};
    uint32_t current_market = 0;
    OptionalText phone_data{};
    OptionalText auth_code{};
    OptionalText ios_auth1{};
    OptionalText ios_auth2{};
    OptionalText ios_auth3{};
    OptionalText ios_auth4{};
    OptionalText ios_auth5{};
    OptionalText language{};
    OptionalText timezone_id{};
    OptionalText timezone_offset{};
    OptionalText adid{};

    /// Makes the request store the platforms that are linked to the account.
    void Init(WASPacketBase& packet);

    ENGINE_RECORD(REQ_LOGIN, platform_type, platform_id, push_token_os, push_token, current_market, phone_data,
                  auth_code, ios_auth1, ios_auth2, ios_auth3, ios_auth4, ios_auth5, language, timezone_id,
                  timezone_offset, adid)
};
using WAS_LOGIN = WASRequest<WASAPI::LOGIN, REQ_LOGIN, Attempts::One>;

using REQ_LOGOUT = REQ_Base;
using WAS_LOGOUT = WASRequest<WASAPI::LOGOUT, REQ_LOGOUT, Attempts::One>;

// The one account request with Attempts::Three; the others have Attempts::One.
struct REQ_CHANGE_PUSH_ALARM : REQ_Base {
    uint32_t push_alarm = 0;
    ENGINE_RECORD(REQ_CHANGE_PUSH_ALARM, push_alarm)
};
using WAS_CHANGE_PUSH_ALARM = WASRequest<WASAPI::CHANGE_PUSH_ALARM, REQ_CHANGE_PUSH_ALARM, Attempts::Three>;

struct REQ_CHANGE_LANGUAGE : REQ_Base {
    // Starts unset, which is neither of the two codes, so the sender has to assign one.
    OptionalText language{}; ///< "ko" or "en"
    ENGINE_RECORD(REQ_CHANGE_LANGUAGE, language)
};
using WAS_CHANGE_LANGUAGE = WASRequest<WASAPI::CHANGE_LANGUAGE, REQ_CHANGE_LANGUAGE, Attempts::One>;
