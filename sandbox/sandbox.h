#pragma once

#include "engine/base/files.h"
#include "engine/net/tls_transport.h"
#include "sandbox/clock.h"
#include "sandbox/gateway.h"
#include "sandbox/rewards.h"
#include "sandbox/service.h"
#include "sandbox/session_ends.h"
#include "sandbox/web_server.h"

#include <random>

namespace sandbox {

struct Options {
    /// Where the accounts are kept.
    engine::Path data;
    /// What the build packed: "master.zip" and the folder "bundles".
    engine::Path content = engine::Folders::Program() / "content";
    /// 0 picks a free one.
    int port = 0;
    /// Seconds that every answer is kept back.
    double latency = 0;
    uint32_t seed = 1;
};

/// The key and IV of request bodies, made on the first start.
struct CipherKeys {
    std::string key;
    std::string iv;
    ENGINE_RECORD(CipherKeys, key, iv)
};

/// The keys that only the servers hold, made on the first start: of the real-time servers' tickets, and of the
/// desktop store's receipts.
struct SigningKeys {
    std::string tickets;
    std::string receipts;
    ENGINE_RECORD(SigningKeys, tickets, receipts)
};

/// What `Sandbox::Give` sets. Whatever is left out stays as it is.
struct Holdings {
    uint32_t gun = 0; ///< is owned afterwards
    std::optional<uint32_t> gunLevel;
    std::optional<uint32_t> cards; ///< of that gun
    std::optional<uint32_t> gold;
    std::optional<uint32_t> gems;
    std::optional<uint32_t> dirtyMoney;
    std::optional<uint32_t> familyPoints;
    std::optional<uint32_t> level;
};

/// All the stand-in servers, running from construction to destruction.
class Sandbox {
    // These come first because everything below is made from them.
    friend class Gateway;
    friend class World;
    std::mutex _oneAtATime;
    Database _database;
    std::mt19937 _random;

public:
    explicit Sandbox(Options options);
    ~Sandbox();

    /// What points a client at this sandbox.
    ClientSettings SettingsForClient() const;
    /// Gives every service its turn.
    void Poll();
    /// Waits up to `patience` for a client of a real-time service to send something, for a loop to call between
    /// polls: what arrives is heard as it comes, not after a sleep.
    void WaitForClients(engine::net::Milliseconds patience);
    /// The one transport of all the real-time services, which prove themselves with one identity, so that one wait
    /// covers all their sockets.
    engine::net::TlsTransport& RealtimeTransport(const engine::net::Identity& identity);
    /// Whether a service keeps back something that it has written to a client.
    bool HoldsBack() const;

    /// Runs `work` on the servers' state, from any thread but not from within a handler. What it changes is
    /// saved unless it throws.
    void Transact(const std::function<void(World&)>& work);

    template <class T>
    T& Find() const
    {
        for (const auto& service : _services) {
            if (T* found = dynamic_cast<T*>(service.get()))
                return *found;
        }
        throw std::logic_error("No such service: " + engine::ShortTypeName(typeid(T)));
    }

    // For tests. "The player" is whoever signed in last. If nobody has, a new account with its tutorials behind it
    // is set aside for the first client to log in. A client hears of changes with its next reply.

    void EditPlayer(const std::function<void(World&, sandbox::Account&)>& edit);
    /// A copy of the player's account.
    sandbox::Account Account();
    void Give(const Holdings& holdings);
    void Grant(const Rewards& rewards);

    const Options options;
    const Tables tables;
    /// The reply key "global". Tests may change it before they start the client.
    JsonObject constants;
    Clock clock;
    const CipherKeys keys;
    const SigningKeys signing;
    SessionEnds sessionEnds;
    Gateway gateway;
    WebServer web;

private:
    CipherKeys _LoadKeys();
    SigningKeys _LoadSigningKeys();

    // Outlives the services, whose connections it holds.
    std::unique_ptr<engine::net::TlsTransport> _realtimeTransport;
    std::vector<std::unique_ptr<Service>> _services;
};

/// Who "the player" of a test is.
struct Seat {
    uint64_t account = 0;
    /// The account waits for the first login that the sandbox does not know.
    bool reserved = false;
    ENGINE_RECORD(Seat, account, reserved)
};

/// How far the controls for playing have moved the servers' clock on. It is kept with the accounts, whose times it
/// wrote: a sandbox started again goes on from there, so that jobs, sponsors and seasons never run backwards.
struct ClockMove {
    int64_t ticks = 0;
    ENGINE_RECORD(ClockMove, ticks)
};

/// The usual values of the reply key "global".
JsonObject DefaultConstants(const Tables& tables);
/// So many random bytes, as hexadecimal digits.
std::string RandomHex(size_t bytes);

} // namespace sandbox
