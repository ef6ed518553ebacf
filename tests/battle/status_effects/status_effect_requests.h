#pragma once

#include "net/battle/battle_server_client.h"
#include "net/protocol/battle_protocol.h"
#include "support/recording_host.h"

#include <gtest/gtest.h>

namespace status_effects {

/// One follow-up request as the battle server would read it.
struct Request {
    int32_t player = 0;
    int32_t unit = 0;
    int32_t gun = 0;
    int32_t root = 0;
    std::vector<ZantoPacket::StatusEffectTarget> targets;
    std::vector<ZantoPacket::StatusEffectTarget> deletes;
};

/// Stands where the battle server's connection would and reads back the requests that were sent to it.
class SentRequests : public RecordingHost {
public:
    SentRequests()
    {
        BattleServerClient::Instance()->Proxy().Start(this);
        Attach(_server);
        _server.StatusEffectFire.Add(
            engine::Unowned([this](engine::net::HostId, const engine::net::CallContext&, int32_t player, int32_t unit,
                                   int32_t gun, int32_t root, const ZantoPacket::StatusEffectTargetInfos& targets,
                                   const ZantoPacket::StatusEffectTargetInfos& deletes) {
                _read.push_back(
                    {player, unit, gun, root, targets.StatusEffectTarget_list, deletes.StatusEffectTarget_list});
                return true;
            }));
    }

    /// Those sent since the last call.
    std::vector<Request> Take()
    {
        for (const engine::net::Bytes& bytes : std::exchange(sent, {}))
            Deliver(bytes);
        return std::exchange(_read, {});
    }

private:
    C2BT::Stub _server;
    std::vector<Request> _read;
};

} // namespace status_effects
