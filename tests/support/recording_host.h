#pragma once

#include "engine/net/host.h"

/// Stands where a connection would: keeps what is sent, and lets a test deliver whatever it likes.
class RecordingHost : public engine::net::Host {
public:
    RecordingHost()
    {
        onWarning = engine::Unowned([this](const std::string& warning) { warnings.push_back(warning); });
    }

    bool Send(engine::net::HostList, engine::net::Delivery, const engine::net::Message& message) override
    {
        sent.emplace_back(message.Data().begin(), message.Data().end());
        return true;
    }

    void Deliver(engine::net::ByteView bytes, engine::net::HostId sender = engine::net::HostId::Server)
    {
        engine::net::Message message(bytes);
        _Deliver(message, {.sender = sender});
    }

    std::vector<engine::net::Bytes> sent;
    std::vector<std::string> warnings;
};
