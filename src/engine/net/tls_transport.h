#pragma once

#include "engine/net/transport.h"

namespace engine::net {

/// What a server proves itself with, in PEM form.
struct Identity {
    std::string certificate;
    std::string privateKey;

    /// A new self-signed identity. `names` lists what it is valid for, such as "DNS:localhost,IP:127.0.0.1".
    static Identity Generate(const std::string& names);
};

/// How much a connection reads before what it read is taken: a peer that sends faster than the server hears it waits
/// in its socket, and a turn of the server decrypts no more of it than this. Each record costs its decryption whatever
/// its size, so they are counted as well as the bytes. Frames still come whole, however large, a share at a time.
struct ReadAhead {
    /// 0 for no bound.
    std::size_t records = 8;
    std::size_t bytes = std::size_t{64} * 1024;
};

struct TlsOptions {
    /// The only certificates (PEM) that servers may be vouched for by. Empty means the system's.
    std::string trustedCertificates{};
    /// Needed only to listen.
    Identity identity{};
    /// How much written to one connection may wait to go out before the other side is given up as not reading
    /// (`ErrorType::TooFarBehind`): room for several of the largest frames.
    std::size_t maxUnsentBytes = std::size_t{8} * 1024 * 1024;
    /// How much a connection that was listened for reads before what it read is taken (see `ReadAhead`).
    ReadAhead readAhead{};
};

/// TCP with TLS. A server's certificate must be trusted and must name the host that was asked for.
class TlsTransport final : public Transport {
public:
    /// Throws when a certificate or key in the options is unreadable.
    explicit TlsTransport(TlsOptions options = {});
    ~TlsTransport() override;

    std::unique_ptr<Stream> Connect(const std::string& host, std::uint16_t port) override;
    std::unique_ptr<Listener> Listen(std::uint16_t port) override;
    bool Poll(Milliseconds patience = {}) override;

    /// Ends the wait of a `Poll`. The one operation that other threads may use.
    void Wake();

private:
    struct State;
    std::unique_ptr<State> _state;
};

} // namespace engine::net
