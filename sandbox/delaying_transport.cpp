/*
 * Wraps the streams that its listeners accept, so that written bytes wait in a queue per stream
 * until they are due. Poll lets go of what is due and then polls the inner transport, so nothing
 * held moves unless Poll is called. Streams enter themselves in the owner's list while they live,
 * which is how Poll and IsHolding reach them. Incoming bytes and outgoing connections are not
 * delayed.
 */
#include "sandbox/delaying_transport.h"

#include <algorithm>

namespace sandbox {

using engine::net::Bytes;
using engine::net::ByteView;
using engine::net::Stream;

class DelayingTransport::HeldStream final : public Stream {
public:
    HeldStream(DelayingTransport& owner, std::unique_ptr<Stream> inner) : _owner(owner), _inner(std::move(inner))
    {
        // The list holds plain pointers and the destructor takes this one out again, so the
        // transport must outlive its streams.
        _owner._streams.push_back(this);
    }

    ~HeldStream() override { std::erase(_owner._streams, this); }

    void Write(ByteView bytes) override
    {
        // A bound of zero is not enough to write straight through: while older bytes are still
        // queued, new ones must line up behind them.
        if (_owner._upTo <= Milliseconds{} && _held.empty())
            return _inner->Write(bytes);
        // The wait counts from now, but never ends before the last queued write is due. At 100 ms
        // with a wait of 20 ms, behind a write due at 150 ms, the new one is due at 150 ms, not
        // 120.
        const Milliseconds wait{_owner._random.Range(0, int(_owner._upTo.count()) + 1)};
        // Later bytes never overtake earlier ones, as on any one connection.
        const Milliseconds due = std::max(_held.empty() ? Milliseconds{} : _held.back().due, _owner._clock() + wait);
        _held.push_back({due, Bytes(bytes.begin(), bytes.end())});
    }

    bool IsHolding() const { return !_held.empty(); }

    /// Writes what is due; with `all`, everything held.
    void Release(bool all)
    {
        const Milliseconds now = _owner._clock();
        // Due times never fall from front to back, so the loop can stop at the first write that is
        // not due yet.
        while (!_held.empty() && (all || _held.front().due <= now)) {
            _inner->Write(_held.front().bytes);
            _held.pop_front();
        }
    }

private:
    struct Held {
        Milliseconds due;
        Bytes bytes;
    };

    void _BeforeRead() override
    {
        // Takes over the inner stream's bytes and its failure state, so a reader of this stream
        // sees a broken connection as well.
        _inner->ReadInto(_arrived);
        _failure = _inner->Failure();
    }

    DelayingTransport& _owner;
    std::unique_ptr<Stream> _inner;
    std::deque<Held> _held;
};

class DelayingTransport::HeldListener final : public engine::net::Listener {
public:
    HeldListener(DelayingTransport& owner, std::unique_ptr<engine::net::Listener> inner)
        : _owner(owner), _inner(std::move(inner))
    {
    }

    std::unique_ptr<Stream> Accept() override
    {
        std::unique_ptr<Stream> stream = _inner->Accept();
        return stream ? std::make_unique<HeldStream>(_owner, std::move(stream)) : nullptr;
    }

    std::uint16_t Port() const override { return _inner->Port(); }

private:
    DelayingTransport& _owner;
    std::unique_ptr<engine::net::Listener> _inner;
};

void DelayingTransport::HoldBack(Milliseconds upTo, uint32_t seed)
{
    _upTo = upTo;
    // Starting the generator afresh makes the waits repeatable: the same seed and the same order
    // of writes draw the same numbers.
    _random = engine::RandomStream{seed};
}

bool DelayingTransport::IsHolding() const
{
    return std::ranges::any_of(_streams, [](const HeldStream* stream) { return stream->IsHolding(); });
}

std::unique_ptr<engine::net::Listener> DelayingTransport::Listen(std::uint16_t port)
{
    return std::make_unique<HeldListener>(*this, _inner.Listen(port));
}

bool DelayingTransport::Poll(Milliseconds patience)
{
    // Without a bound everything goes out at once, whatever its due time, which is how HoldBack
    // with zero empties the queues.
    for (HeldStream* stream : _streams)
        stream->Release(_upTo <= Milliseconds{});
    return _inner.Poll(patience);
}

} // namespace sandbox
