#pragma once

#include "engine/net/protocol.h"

namespace ZANTO::Chat {
/// The one code of `S2CReFail` that is a failure; any other lets the login go on.
enum class ChatServerError : std::int32_t { Error_Already_Login = 100 };
} // namespace ZANTO::Chat

/// From a client to the chat server. The chat's rows live on the web API; these only announce changes to them.
/// A guild is a family, `info_idx` and `match_idx` are chat indexes, and user ids are account indexes.
namespace C2S {

// clang-format off
#define C2S_MESSAGES(MESSAGE) \
    MESSAGE(9001, C2SDupli_Login, std::uint64_t user_id) \
    MESSAGE(9002, C2SEnterCh, std::string sPlatform, std::string sCountry, std::int32_t ch, std::uint64_t user_id, \
            std::string user_name) \
    MESSAGE(9003, C2SSend_Msg, std::uint64_t user_id, std::string user_Name, std::int32_t ch, std::string msg) \
    MESSAGE(9004, C2SSend_WhisperMsg, std::uint64_t user_id, std::string user_Name, std::uint64_t to_user_id, \
            std::string msg) \
    MESSAGE(9005, C2SMakeGuild, std::uint64_t Guild_idx, std::string Guild_Name, std::uint64_t user_id, \
            std::string user_name) \
    MESSAGE(9006, C2SEnterGuild_Channel, std::uint64_t Guild_idx, std::uint64_t user_id, std::string user_name, \
            bool bNewUser) \
    MESSAGE(9007, C2SUpdate_GuildInfo, std::uint64_t Guild_idx) \
    MESSAGE(9008, C2SOut_of_Guild_Channel, std::uint64_t Guild_idx, std::uint64_t user_id, std::string user_name) \
    MESSAGE(9009, C2SWasUpdateDone, std::uint64_t Guild_idx, std::uint64_t info_idx) \
    MESSAGE(9010, C2SMakeFriendMatch, std::uint64_t match_idx) \
    MESSAGE(9011, C2SSuccInsertFriendMatch, std::uint64_t match_idx) \
    MESSAGE(9012, C2SSuccDeleteFriendMatch, std::uint64_t match_idx) \
    MESSAGE(9013, C2SKickUser, std::uint64_t Guild_idx, std::uint64_t user_id) \
    MESSAGE(9014, C2SDonatedWASUpdateDone, std::uint64_t Guild_idx, std::uint64_t info_idx, \
            std::uint64_t receive_user_idx, std::int32_t ngunMasterID, std::int32_t ncount, \
            std::string Send_user_name) \
    MESSAGE(9099, ToolC2S_SystemMsg, std::string sPlatform, std::string sCountry, std::int32_t nSystemIdx, \
            std::string msg)
// clang-format on

ENGINE_PROTOCOL(C2S_MESSAGES, engine::net::Marshaler, AnyHost, Unnamed)

} // namespace C2S

/// From the chat server to a client. `UserIDxArray` holds one 64-bit account index for each online member.
namespace S2C {

// clang-format off
#define S2C_MESSAGES(MESSAGE) \
    MESSAGE(9501, S2CReEnterCh, std::uint64_t user_id, std::int32_t ch) \
    MESSAGE(9502, S2CBroadCast_Msg, std::uint64_t user_id, std::string user_Name, std::int32_t ch, std::string msg) \
    MESSAGE(9503, S2CWhisper_Msg, std::uint64_t user_id, std::string user_Name, std::uint64_t to_user_id, \
            std::string msg) \
    MESSAGE(9504, S2CReMakeGuild, std::int32_t ch, std::uint64_t Guild_idx, std::uint64_t user_id, bool bResult) \
    MESSAGE(9505, S2CReEnterGuild_Channel, std::uint64_t user_id, std::uint64_t Guild_idx, std::string Guild_name) \
    MESSAGE(9506, S2CUpdate_GuildInfo, std::uint64_t Guild_idx) \
    MESSAGE(9507, S2CReOut_of_Guild_Channel, std::uint64_t Guild_idx, std::uint64_t user_id, std::string user_name) \
    MESSAGE(9508, S2CReOut_of_Guild_ChannelForGuildMember, std::uint64_t Guild_idx, std::uint64_t user_id, \
            std::string user_name) \
    MESSAGE(9509, S2CWasUpdateDone, std::uint64_t Guild_idx, std::uint64_t info_idx) \
    MESSAGE(9510, S2CSuccInsertFriendMatch, std::uint64_t Guild_idx, std::string sUserName, std::uint64_t match_idx) \
    MESSAGE(9511, S2CSuccDeleteFriendMatch, std::uint64_t Guild_idx, std::string sUserName, std::uint64_t match_idx) \
    MESSAGE(9512, S2CKickUser, std::uint64_t Guild_idx, std::uint64_t user_id) \
    MESSAGE(9513, S2CLogout, std::uint64_t Guild_idx, std::uint64_t user_id) \
    MESSAGE(9514, S2CReFail, std::int32_t code) \
    MESSAGE(9515, S2CDonatedWASUpdateDone, std::uint64_t info_idx, std::uint64_t receive_user_idx, \
            std::int32_t ngunMasterID, std::int32_t ncount, std::string Send_user_name) \
    MESSAGE(9516, S2C_Update_GuildUserIDxInfo, engine::net::Bytes UserIDxArray) \
    MESSAGE(9599, S2CSystemMsg, std::int32_t nSystemIdx, std::string msg)
// clang-format on

ENGINE_PROTOCOL(S2C_MESSAGES, engine::net::Marshaler, ServerOnly, Unnamed)

} // namespace S2C
