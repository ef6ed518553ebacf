#pragma once

#include "core/feature_link.h"

namespace ZantoPacket {
struct BattleData;
}
class BattleServerClient;

/// The battle's relay as the battle server's client sees it: the relay makes its two handlers under the client, is
/// told when to listen and to settle the aims it heard, and sends the battle's own data. The battle's relay answers.
class BattleRelayLink : public FeatureLink<BattleRelayLink> {
public:
    /// Makes the handlers that hear and send the relayed messages, as children of the client's object.
    virtual void MakeHandlers(BattleServerClient& client) = 0;
    virtual void RegisterPacketFunctions(BattleServerClient& client) = 0;
    /// Applies the aims that arrived this frame, if the handlers are there.
    virtual void SettleRelayedAims(BattleServerClient& client) = 0;
    virtual void SendBattleData(BattleServerClient& client, const ZantoPacket::BattleData& data) = 0;
    /// Tells the server that the game went to the background or came back, if the handlers are there.
    virtual void ChangeAppStauts(BattleServerClient& client, bool isBackground) = 0;
};
