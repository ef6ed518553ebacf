#include "net/battle/zq_stub_server.h"

#include "net/battle/net_stat_viewer.h"

void zqStub::NotifyCall(engine::net::MessageId, std::string_view name, const std::string&)
{
    NetStatViewer::Instance()->AddRevMessage("rev : ", name);
}

void zqStubServer::Start(engine::net::Host* connection)
{
    if (!connection)
        return;
    connection->Attach(m_BT2CStub);
    connection->Attach(m_C2CStub);
}
