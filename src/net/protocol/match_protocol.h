#pragma once

#include "engine/net/protocol.h"

/// The codes of a `MatchReply`.
namespace NET_CONST {
inline constexpr std::int32_t MATCH_SERVER_MATCH_COMPLETE = 200;
inline constexpr std::int32_t MATCH_SERVER_REQUEST_AI = 400;
} // namespace NET_CONST

/// From a client to the matchmaking server. `type` is a `BattleType`.
namespace CL2MM {

// clang-format off
#define CL2MM_MESSAGES(MESSAGE) \
    MESSAGE(4001, EnterMatchServer, std::uint64_t user_id, std::int32_t fame, std::int32_t winning_streak) \
    MESSAGE(4002, MatchRequest, std::uint64_t user_id, std::int32_t fame, std::int32_t type) \
    MESSAGE(4003, CancelMatchRequest, std::uint64_t user_id) \
    MESSAGE(4004, FriendlMatchRequest, std::uint64_t match_idx, std::uint64_t user_id, std::int32_t fame, \
            std::int32_t type) \
    MESSAGE(4005, FriendMatchOk, std::uint64_t match_idx, std::uint64_t user_id, std::int32_t fame, \
            std::int32_t type)
// clang-format on

ENGINE_PROTOCOL(CL2MM_MESSAGES, engine::net::Marshaler, AnyHost, Unnamed)

} // namespace CL2MM

/// From the matchmaking server to a client.
namespace MM2CL {

// clang-format off
#define MM2CL_MESSAGES(MESSAGE) \
    MESSAGE(4501, Res_EnterMatchServer) \
    MESSAGE(4502, Res_MatchRequest) \
    MESSAGE(4503, Res_CancelMatchRequest) \
    MESSAGE(4504, MatchReply, std::uint64_t user_id, std::uint64_t vs_user_id, std::string room_id, \
            std::int32_t type, std::string server_ip, std::int32_t server_port, std::int32_t code) \
    MESSAGE(4505, Res_FriendlMatchRequest, std::uint64_t match_idx) \
    MESSAGE(4506, Res_Error, std::int32_t error_idx)
// clang-format on

ENGINE_PROTOCOL(MM2CL_MESSAGES, engine::net::Marshaler, ServerOnly, Unnamed)

} // namespace MM2CL
