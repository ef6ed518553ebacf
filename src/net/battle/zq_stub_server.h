#pragma once

#include "net/protocol/battle_protocol.h"
#include "net/protocol/peer_protocol.h"

class NetStatViewer;

/// The receiver of the battle server's messages, which notes each in the `NetStatViewer`.
class zqStub : public BT2C::Stub {
public:
    /// The viewer shows the names of the messages alone.
    zqStub() { spellsArguments = false; }

private:
    void NotifyCall(engine::net::MessageId, std::string_view name, const std::string&) override;
    [[gnu::noinline]] void _NoteInNewViewer(std::string_view name);

    /// The viewer as last found, asked for again once it has gone.
    engine::Ref<NetStatViewer> _viewer;
};

/// The two receivers of the battle connection. They keep their handlers from battle to battle.
class zqStubServer {
public:
    /// Without a connection (client mode) only the send facade ever calls their slots.
    void Start(engine::net::Host* connection);

    zqStub m_BT2CStub;
    C2C::Stub m_C2CStub;
};
