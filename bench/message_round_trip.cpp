/*
 * Times one small battle message on its way to a server and back through the engine's networking,
 * over the same number of bytes echoed on plain Boost.Asio TLS streams. Both ends of each pair
 * share one thread: KitEcho gets on only while it pumps its server and client in turn, and
 * BareEcho writes and reads for each side by turns. The kit is built first, since it works out how
 * many bytes the bare pair must carry.
 */
#include "bench/bench.h"
#include "engine/net/client.h"
#include "engine/net/server.h"
#include "engine/net/tls_transport.h"
#include "net/protocol/battle_protocol.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/write.hpp>

namespace {

using namespace engine::net;
namespace asio = boost::asio;
using asio::ip::tcp;

/// One shot that hit, sent to a server that relays it back.
class KitEcho {
public:
    explicit KitEcho(const Identity& identity)
        : _listening({.identity = identity}),
          _server(_listening, {}),
          _client(
              {.transport = std::make_shared<TlsTransport>(TlsOptions{.trustedCertificates = identity.certificate})})
    {
        _server.Attach(_serverStub);
        _server.Attach(_serverProxy);
        _client.Attach(_clientStub);
        _client.Attach(_clientProxy);
        _serverStub.Shoot.Add(
            engine::Unowned([this](HostId sender, const CallContext&, const auto& unit, const auto& bullets) {
                return _serverProxy.RelayShoot(sender, Delivery::SecureReliable, "", unit, bullets);
            }));
        _clientStub.RelayShoot.Add(engine::Unowned([this] { return _echoed = true; }));

        _client.Connect({"127.0.0.1", _server.Port()});
        // Client and server share this thread, so joining advances only while both are pumped. A
        // failed attempt ends the loop too, hence the check after it.
        while (_client.State() == ConnectionState::Connecting)
            _Pump();
        if (_client.State() != ConnectionState::Connected)
            throw std::runtime_error("Could not join the benchmark's server");
    }

    void operator()()
    {
        // Cleared before the send, or the echo of the last round would end the wait at once.
        _echoed = false;
        _clientProxy.Shoot(HostId::Server, Delivery::SecureReliable, {1, 2}, _shot);
        while (!_echoed)
            _Pump();
    }

    // Bytes for the bare echo: the id and battle info at their sizes in memory, plus the shot as
    // the marshaler writes it.
    std::size_t MessageSize() const
    {
        Message message;
        ZantoPacket::ZantoMarshaler::Write(message, _shot);
        return sizeof(MessageId) + sizeof(ZantoPacket::BattleInfo) + message.Size();
    }

private:
    void _Pump()
    {
        _server.Pump();
        _client.Pump();
    }

    TlsTransport _listening;
    Server _server;
    Client _client;
    C2BT::Stub _serverStub;
    BT2C::Proxy _serverProxy;
    BT2C::Stub _clientStub;
    C2BT::Proxy _clientProxy;
    ZantoPacket::BulletInfo _shot{.spend_count = 1, .unit_list = {{.player_id = 2, .unit_id = 5}}};
    bool _echoed = false;
};

/// The same number of bytes there and back over blocking TLS sockets, with no framing and no polling.
class BareEcho {
public:
    BareEcho(const Identity& identity, std::size_t size) : _context(_MakeContext(identity)), _bytes(size)
    {
        // Port 0 lets the system pick a free one. The connect can return before the accept, as the
        // listening socket queues the connection by itself.
        tcp::acceptor acceptor(_io, {asio::ip::address_v4::loopback(), 0});
        _client.next_layer().connect(acceptor.local_endpoint());
        acceptor.accept(_server.next_layer());
        _client.next_layer().set_option(tcp::no_delay(true));
        _server.next_layer().set_option(tcp::no_delay(true));
        // Each side waits for the other's answers, so blocking handshakes on one thread would
        // hang. Started together, they take turns inside run, which returns once both have ended.
        _client.async_handshake(asio::ssl::stream_base::client, [](auto) {});
        _server.async_handshake(asio::ssl::stream_base::server, [](auto) {});
        _io.run();
    }

    void operator()()
    {
        // A write returns once the system has taken the bytes, so one thread can play both ends as
        // long as the message fits the socket buffers.
        asio::write(_client, asio::buffer(_bytes));
        asio::read(_server, asio::buffer(_bytes));
        asio::write(_server, asio::buffer(_bytes));
        asio::read(_client, asio::buffer(_bytes));
    }

private:
    static asio::ssl::context _MakeContext(const Identity& identity)
    {
        asio::ssl::context context(asio::ssl::context::tls);
        context.use_certificate_chain(asio::buffer(identity.certificate));
        context.use_private_key(asio::buffer(identity.privateKey), asio::ssl::context::pem);
        return context;
    }

    asio::io_context _io{1};
    asio::ssl::context _context;
    asio::ssl::stream<tcp::socket> _client{_io, _context};
    asio::ssl::stream<tcp::socket> _server{_io, _context};
    Bytes _bytes;
};

} // namespace

BENCH("message-round-trip")
{
    const Identity identity = Identity::Generate("IP:127.0.0.1");
    KitEcho kit(identity);
    BareEcho bare(identity, kit.MessageSize());
    return bench::Ratio(std::ref(kit), std::ref(bare));
}
