#include "net/battle/zq_stub_server.h"

#include "net/battle/net_stat_viewer.h"

void zqStub::NotifyCall(engine::net::MessageId, std::string_view name, const std::string&)
{
    // Every message of the battle server passes here, so the viewer is not looked up each time.
    NetStatViewer* viewer = _viewer.Get();
    if (!viewer) [[unlikely]] {
        _viewer = NetStatViewer::Instance();
        viewer = &*_viewer;
    }
    viewer->AddRevMessage("rev : ", name);
}

void zqStubServer::Start(engine::net::Host* connection)
{
    if (!connection)
        return;
    connection->Attach(m_BT2CStub);
    connection->Attach(m_C2CStub);
}
