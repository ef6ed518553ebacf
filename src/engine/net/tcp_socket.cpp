/*
 * Connects and sends without blocking once the name is resolved, driven by its caller's polling.
 * The connect completes only while `PollConnected` runs the event loop; writes bypass that loop,
 * and what the socket refuses waits for the next `Write` or `Flush`.
 */
#include "engine/net/tcp_socket.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>

#include <optional>

namespace engine::net {

namespace asio = boost::asio;
using asio::ip::tcp;

struct TcpSocket::State {
    asio::io_context io{1};
    // Opened at once, so that the constructor can set options before connecting; declared after
    // `io`, which must outlive it.
    tcp::socket socket{io, tcp::v4()};
    // Empty while the connect is pending; a failure stays here, so each later poll throws it
    // again.
    std::optional<boost::system::error_code> outcome;
    Bytes unsent;
};

TcpSocket::TcpSocket(const std::string& host, std::uint16_t port) : _state(std::make_unique<State>())
{
    const tcp::endpoint address = *tcp::resolver(_state->io).resolve(tcp::v4(), host, std::to_string(port)).begin();
    tcp::socket& socket = _state->socket;
    socket.non_blocking(true);
    socket.set_option(tcp::no_delay(true));
    const int neverFragment = IP_PMTUDISC_DO;
    setsockopt(socket.native_handle(), IPPROTO_IP, IP_MTU_DISCOVER, &neverFragment, sizeof neverFragment);
    socket.async_connect(address, [state = _state.get()](boost::system::error_code error) { state->outcome = error; });
}

TcpSocket::~TcpSocket() = default;

bool TcpSocket::PollConnected()
{
    _state->io.poll();
    if (_state->outcome && _state->outcome->failed())
        throw std::runtime_error(_state->outcome->message());
    return _state->outcome.has_value();
}

void TcpSocket::Write(ByteView bytes)
{
    // Queued behind any leftovers, which keeps the bytes in order.
    _state->unsent.insert(_state->unsent.end(), bytes.begin(), bytes.end());
    Flush();
}

void TcpSocket::Flush()
{
    Bytes& unsent = _state->unsent;
    while (!unsent.empty()) {
        boost::system::error_code error;
        const std::size_t sent = _state->socket.write_some(asio::buffer(unsent), error);
        if (error == asio::error::would_block)
            return;
        if (error)
            throw std::runtime_error(error.message());
        // With 1000 bytes waiting and 600 taken, 400 move to the front and the loop tries again.
        unsent.erase(unsent.begin(), unsent.begin() + static_cast<std::ptrdiff_t>(sent));
    }
}

} // namespace engine::net
