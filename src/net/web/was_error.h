#pragma once

#include "core/prelude.h"

/// How the player is told of a server's error.
ENGINE_ENUM(WASErrorType, None = 0, Only_Popup = 1, Only_Notification = 2, Popup_Restart = 99, Popup_Quit = 100);

namespace MasterData {

/// The reply key "error".
struct WASObject_Error {
    uint32_t errno_ = 0; ///< 0 means that nothing went wrong
    std::string errmessage;
    WASErrorType type = WASErrorType::None;

    ENGINE_RECORD(WASObject_Error, errno_, errmessage, type)
};

} // namespace MasterData

namespace WASClientVariable {

inline constexpr char post_update[] = "POST_UPDATE";
inline constexpr char was_error[] = "error";

inline constexpr uint32_t SUCCEED = 0;
inline constexpr uint32_t ERROR_ACCOUNT_NOT_EXIST = 654;
/// The account is being withdrawn.
inline constexpr uint32_t ERROR_ACCOUNT_STATUS_UNREG = 62076;
/// The account is blocked, in either of two ways.
inline constexpr uint32_t ERROR_ACCOUNT_STATUS_E = 62077;
inline constexpr uint32_t ERROR_ACCOUNT_STATUS_P = 62078;
/// The account is dormant.
inline constexpr uint32_t ERROR_ACCOUNT_STATUS_S = 62079;

} // namespace WASClientVariable

/// How the reading of a reply, or of one of its keys, came out.
struct WasDataResult {
    static WasDataResult Success() { return {true, {}}; }
    static WasDataResult Failure(MasterData::WASObject_Error error) { return {false, std::move(error)}; }

    bool isSuccess = true;
    MasterData::WASObject_Error wasError;
};
