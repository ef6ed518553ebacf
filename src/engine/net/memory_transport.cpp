/*
 * Joins pairs of stream ends in memory, so that a write lands directly among the other end's
 * arrived bytes. Connect looks up the listener by port and leaves it a joined far end, which
 * collects bytes until Accept hands it out. Listeners enter themselves in the transport's map and
 * leave it when destroyed, so the transport must outlive them.
 */
#include "engine/net/memory_transport.h"

#include <deque>
#include <stdexcept>

namespace engine::net {

class MemoryTransport::End final : public Stream {
public:
    ~End() override
    {
        // The peer must forget this end, or its next write would reach freed memory; afterwards
        // its writes are dropped.
        if (_other) {
            _other->_other = nullptr;
            _other->Fail({ErrorType::ConnectionLost, "The other end closed the connection"});
        }
    }

    void Join(End& other)
    {
        _other = &other;
        other._other = this;
    }

    void Fail(Error error) { _failure = std::move(error); }

    void Write(ByteView bytes) override
    {
        if (_other)
            _other->_arrived.insert(_other->_arrived.end(), bytes.begin(), bytes.end());
    }

private:
    End* _other = nullptr;
};

class MemoryTransport::Door final : public Listener {
public:
    Door(MemoryTransport& transport, std::uint16_t port) : _transport(transport), _port(port)
    {
        // A throw here means the destructor never runs, so the entry of the listener holding the
        // port survives.
        if (!_transport._doors.emplace(port, this).second)
            throw std::runtime_error("Port " + std::to_string(port) + " is in use");
    }
    ~Door() override { _transport._doors.erase(_port); }

    void Admit(End& visitor)
    {
        _waiting.push_back(std::make_unique<End>());
        _waiting.back()->Join(visitor);
    }

    std::unique_ptr<Stream> Accept() override
    {
        if (_waiting.empty())
            return nullptr;
        std::unique_ptr<Stream> stream = std::move(_waiting.front());
        _waiting.pop_front();
        return stream;
    }

    std::uint16_t Port() const override { return _port; }

private:
    MemoryTransport& _transport;
    std::uint16_t _port;
    std::deque<std::unique_ptr<End>> _waiting;
};

std::unique_ptr<Stream> MemoryTransport::Connect(const std::string&, std::uint16_t port)
{
    auto stream = std::make_unique<End>();
    if (const auto door = _doors.find(port); door != _doors.end())
        door->second->Admit(*stream);
    else
        stream->Fail({ErrorType::ConnectFailed, "Connection refused"});
    return stream;
}

std::unique_ptr<Listener> MemoryTransport::Listen(std::uint16_t port)
{
    // Port 0 takes the next number of the counter: 50000 first, then 50001.
    return std::make_unique<Door>(*this, port != 0 ? port : _nextFreePort++);
}

} // namespace engine::net
