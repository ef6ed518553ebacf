/*
 * Accepts connections on a loopback port, opens one to the target for each, and copies bytes both
 * ways through asynchronous reads and writes. Each direction is a chain in which `Forward` starts
 * a read, the read starts a write, and the write calls `Forward` again. The handlers run on
 * whichever thread drives `io`: the caller's in `Poll`, or the one that `RunAlone` starts.
 */
#include "support/muting_relay.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/write.hpp>

#include <boost/asio/executor_work_guard.hpp>

#include <array>
#include <atomic>
#include <thread>
#include <vector>

namespace asio = boost::asio;
using asio::ip::tcp;

namespace {

constexpr std::size_t kChunk = 16 * 1024;

} // namespace

struct MutingRelay::State {
    struct Pair {
        tcp::socket client;
        tcp::socket server;
        std::array<char, kChunk> up{};
        std::array<char, kChunk> down{};
    };

    explicit State(std::uint16_t target) : target(target) { Accept(); }

    void Accept()
    {
        acceptor.async_accept([this](boost::system::error_code error, tcp::socket client) {
            if (error)
                return;
            auto pair = std::make_shared<Pair>(Pair{std::move(client), tcp::socket(io)});
            pair->server.connect({asio::ip::address_v4::loopback(), target});
            pairs.push_back(pair);
            Forward(pair, pair->client, pair->server, pair->up, false);
            Forward(pair, pair->server, pair->client, pair->down, true);
            Accept();
        });
    }

    void Forward(const std::shared_ptr<Pair>& pair, tcp::socket& from, tcp::socket& to,
                 std::array<char, kChunk>& buffer, bool fromServer)
    {
        // Looked at before a read, not after it: a read already waiting when `Mute` is called
        // still passes on one chunk, of up to 16 KiB, and then the chain ends.
        if (fromServer && muted)
            return;
        from.async_read_some(asio::buffer(buffer), [=, this, &from, &to, &buffer](boost::system::error_code error,
                                                                                  std::size_t size) {
            if (error)
                return;
            // The next read waits for this write to finish, since both use the same buffer. The
            // captured `pair` keeps the buffer and the sockets alive meanwhile.
            asio::async_write(to, asio::buffer(buffer.data(), size), [=, this, &from, &to, &buffer](auto failed, auto) {
                if (!failed)
                    Forward(pair, from, to, buffer, fromServer);
            });
        });
    }

    ~State()
    {
        // Stopping comes first, or the join would wait for a `run` that has no reason to return.
        io.stop();
        if (alone.joinable())
            alone.join();
    }

    asio::io_context io{1};
    // Port 0 lets the system pick a free one, which `Port` then reads back.
    tcp::acceptor acceptor{io, {asio::ip::address_v4::loopback(), 0}};
    const std::uint16_t target;
    std::atomic<bool> muted = false;
    // Keeps the sockets open after a chain ends, so that a muted connection stalls instead of
    // closing.
    std::vector<std::shared_ptr<Pair>> pairs;
    std::thread alone;
};

MutingRelay::MutingRelay(std::uint16_t target) : _state(std::make_unique<State>(target)) {}

MutingRelay::~MutingRelay() = default;

std::uint16_t MutingRelay::Port() const
{
    return _state->acceptor.local_endpoint().port();
}

std::size_t MutingRelay::Poll()
{
    return _state->io.poll();
}

void MutingRelay::RunAlone()
{
    _state->alone = std::thread([state = _state.get()] {
        // Keeps `run` from returning when no operation is pending; `stop` still ends it.
        const auto work = asio::make_work_guard(state->io);
        state->io.run();
    });
}

void MutingRelay::Mute()
{
    _state->muted = true;
}
