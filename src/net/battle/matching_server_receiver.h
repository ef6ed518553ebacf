#pragma once

#include "core/prelude.h"
#include "engine/base/handler_chain.h"
#include "engine/net/host.h"

/// The kinds of event that a match flow listens to. Handlers of a chain answer whether they dealt with the event.
namespace ZANTO {
using RcvJoinServerCompleteDelegate = GlobalEvent<>;
using RcvAttachReplyDelegate = engine::GlobalHandlerChain<>;
using RcvMatchRegisterDelegate = engine::GlobalHandlerChain<>;
using RcvCancelMatchReplyDelegate = engine::GlobalHandlerChain<>;
/// With user_id, vs_user_id, room_id, type, server_ip, server_port and code.
using RcvMatchReplyDelegate =
    engine::GlobalHandlerChain<uint64_t, uint64_t, const std::string&, int32_t, const std::string&, int32_t, int32_t>;
} // namespace ZANTO

/// Turns what the matchmaking server says into events that any match flow can listen to.
class MatchingServerReceiver {
public:
    static inline ZANTO::RcvJoinServerCompleteDelegate RcvJoinServerComplete;
    static inline ZANTO::RcvAttachReplyDelegate RcvAttachReply;
    static inline ZANTO::RcvMatchReplyDelegate RcvMatchReply;
    static inline ZANTO::RcvMatchRegisterDelegate RcvMatchRegister;
    static inline ZANTO::RcvCancelMatchReplyDelegate RcvCancelMatchReply;

    static void JoinServerComplete() { RcvJoinServerComplete.Raise(); }
    static bool EnterMatchServer() { return RcvAttachReply.Raise(); }
    static bool MatchRequestRegister() { return RcvMatchRegister.Raise(); }
    static bool CancelMatchReply() { return RcvCancelMatchReply.Raise(); }

    static bool MatchReply(engine::net::HostId, const engine::net::CallContext&, uint64_t user_id, uint64_t vs_user_id,
                           const std::string& room_id, int32_t type, const std::string& server_ip, int32_t server_port,
                           int32_t code)
    {
        return RcvMatchReply.Raise(user_id, vs_user_id, room_id, type, server_ip, server_port, code);
    }
};
