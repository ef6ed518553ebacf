/*
 * Links the battle server's client to the relay's two packet handlers through one registered
 * object that makes the handlers and passes calls on to them. MakeHandlers has to run first, since
 * RegisterPacketFunctions and SendBattleData use their handler without testing for it.
 */
#include "battle/relay/battle_player_rcv_packet_handler.h"
#include "battle/relay/battle_player_send_packet_handler.h"
#include "net/battle/battle_relay_link.h"
#include "net/battle/battle_server_client.h"

namespace {

template <class Handler>
Ref<Handler> AddChildWith(SceneObject& parent)
{
    // The child object takes the handler type's short name, so each handler sits on an object of
    // its own under the parent.
    return SceneObject::Create(engine::ShortTypeName(typeid(Handler)), parent)->template AddComponent<Handler>();
}

/// The relay's handlers, as the battle server's client asks for them.
class RelayAnswers final : public BattleRelayLink {
public:
    void MakeHandlers(BattleServerClient& client) override
    {
        client.rcvPacketHandler = AddChildWith<BattlePlayerRcvPacketHandler>(client.GetObject());
        client.sendPacketHandler = AddChildWith<BattlePlayerSendPacketHandler>(client.GetObject());
    }

    void RegisterPacketFunctions(BattleServerClient& client) override
    {
        client.rcvPacketHandler->RegisterPacketFunctions();
    }

    void SettleRelayedAims(BattleServerClient& client) override
    {
        // Before the handlers are made this call does nothing.
        if (client.rcvPacketHandler)
            client.rcvPacketHandler->SettleRelayedAims();
    }

    void SendBattleData(BattleServerClient& client, const ZantoPacket::BattleData& data) override
    {
        client.sendPacketHandler->SendBattleData(data);
    }

    void ChangeAppStauts(BattleServerClient& client, bool isBackground) override
    {
        if (client.sendPacketHandler)
            client.sendPacketHandler->ChangeAppStauts(isBackground);
    }
};

// Its initialiser runs at program start-up, which registers the link without a call from
// elsewhere.
[[maybe_unused]] const bool kLinked = BattleRelayLink::Register([]() -> BattleRelayLink& {
    static RelayAnswers answers;
    return answers;
});

} // namespace
