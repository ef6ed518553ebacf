#include "net/battle/zq_stub_server.h"

#include "net/battle/net_stat_viewer.h"

void zqStub::NotifyCall(engine::net::MessageId, std::string_view name, const std::string&)
{
    // Every message of the battle server passes here, so the viewer is not looked up each time.
    if (NetStatViewer* viewer = _viewer.Get()) [[likely]]
        return viewer->NoteReceived(name);
    _NoteInNewViewer(name);
}

void zqStub::_NoteInNewViewer(std::string_view name)
{
    _viewer = NetStatViewer::Instance();
    _viewer->NoteReceived(name);
}

void zqStubServer::Start(engine::net::Host* connection)
{
    if (!connection)
        return;
    connection->Attach(m_BT2CStub);
    connection->Attach(m_C2CStub);
}
