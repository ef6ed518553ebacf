/*
 * Sets up and runs the sandbox: it opens the database, loads the tables and keys, builds the
 * services and gives access to one seated player. Access to the stored world goes through
 * `Transact`, which runs one piece of work at a time under a lock and commits it at the end.
 * `EditPlayer` builds on that and creates the player on first use; `Account`, `Give` and `Grant`
 * are thin layers over it. Keys are made once and then read back from the database at later
 * starts.
 */
#include "sandbox/sandbox.h"

#include "net/protocol/aes_cipher.h"
#include "sandbox/sessions.h"
#include "sandbox/tutorial_step.h"

#include <openssl/rand.h>

#include <algorithm>

namespace sandbox {

namespace {

constexpr size_t kKeyBytes = 16;

Database OpenDatabase(const engine::Path& folder)
{
    // The folder must exist before its permissions can be set, and they are narrowed before the
    // database file is opened in it.
    std::filesystem::create_directories(folder);
    // It holds the cipher key and the guests' credentials.
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
    Database database(folder / "sandbox.sqlite");
    PrepareDatabase(database);
    return database;
}

Tables LoadTables(const engine::Path& archive)
{
    const std::optional<std::string> bytes = engine::Files::Read(archive);
    if (!bytes)
        throw engine::DataError("cannot read " + archive.string());
    return Tables(*bytes);
}

Account& SeatPlayer(World& world)
{
    Seat& seat = world.State<Seat>();
    // An account id of 0 means that nobody is seated yet. The first call makes the player with all
    // tutorials cleared; later calls load the same account by its id.
    if (seat.account == 0) {
        Account& account = world.AddAccount("Tester");
        GiveStarterKit(world, account);
        for (uint32_t id = 1; id <= kTutorialCount; ++id)
            account.tutorials.push_back({id, Tutorial::kCleared});
        seat = {.account = account.idx, .reserved = true};
    }
    return world.Load(seat.account);
}

} // namespace

std::string RandomHex(size_t count)
{
    std::vector<uint8_t> bytes(count);
    // `RAND_bytes` reports success with 1 only. `count` is in bytes, not hex digits, and must fit
    // an `int`.
    if (RAND_bytes(bytes.data(), int(count)) != 1)
        throw std::runtime_error("the system has no random numbers to give");
    return AESCipher::byte2Hex(bytes);
}

// Members are initialised in the order of their declaration, not of this list. `chosen` is moved
// into `options`, so whatever reads `chosen` must be declared before it, and the tables, which
// read `options`, after it.
Sandbox::Sandbox(Options chosen)
    : _database(OpenDatabase(chosen.data)),
      _random(chosen.seed),
      options(std::move(chosen)),
      tables(LoadTables(options.content / "master.zip")),
      constants(DefaultConstants(tables)),
      keys(_LoadKeys()),
      signing(_LoadSigningKeys()),
      gateway(*this),
      web(*this, options.port)
{
    // Brings the clock back to where earlier runs had moved it, before the services exist.
    Transact([&](World& world) {
        clock.Advance(engine::TimeSpan{world.State<ClockMove>().ticks});
        MoveSharedSessions(world);
    });
    for (const ServiceFactory& make : ServiceFactories())
        _services.push_back(make(*this));
}

Sandbox::~Sandbox()
{
    // Handlers that are still running may use the services.
    web.SetOnline(false);
}

CipherKeys Sandbox::_LoadKeys()
{
    CipherKeys loaded;
    Transact([&](World& world) {
        // An empty key marks the first start; key and IV are then made together. The result is
        // copied out because the world ends with the transaction.
        CipherKeys& stored = world.State<CipherKeys>();
        if (stored.key.empty())
            stored = {RandomHex(kKeyBytes), RandomHex(kKeyBytes)};
        loaded = stored;
    });
    return loaded;
}

SigningKeys Sandbox::_LoadSigningKeys()
{
    constexpr size_t kSigningKeyBytes = 32;
    SigningKeys loaded;
    Transact([&](World& world) {
        // Each key is checked by itself, so a database that has only one of them gains the other
        // and keeps the first.
        SigningKeys& stored = world.State<SigningKeys>();
        if (stored.tickets.empty())
            stored.tickets = RandomHex(kSigningKeyBytes);
        if (stored.receipts.empty())
            stored.receipts = RandomHex(kSigningKeyBytes);
        loaded = stored;
    });
    return loaded;
}

ClientSettings Sandbox::SettingsForClient() const
{
    // A staging build keeps its master data between starts, as a live one does.
    ClientSettings settings{{"buildType", "STAGING"}, {"cipherKey", keys.key}, {"cipherIV", keys.iv}};
    // Every gateway name leads to this one server, whichever of them the client picks.
    for (const std::string name : {"sandbox1", "dev", "staging", "alpha", "live"})
        settings["gateway." + name] = web.Address() + "/gw.php";
    settings["pingAddress"] = web.Address();
    for (const auto& service : _services)
        service->AddClientSettings(settings);
    return settings;
}

void Sandbox::Poll()
{
    for (const auto& service : _services)
        service->Poll();
}

void Sandbox::WaitForClients(engine::net::Milliseconds patience)
{
    // Returns at once, without waiting, as long as no service has asked for the transport.
    if (_realtimeTransport)
        _realtimeTransport->Poll(patience);
}

engine::net::TlsTransport& Sandbox::RealtimeTransport(const engine::net::Identity& identity)
{
    // Only the first call's identity counts; later callers share the transport that it made.
    if (!_realtimeTransport)
        _realtimeTransport = std::make_unique<engine::net::TlsTransport>(engine::net::TlsOptions{.identity = identity});
    return *_realtimeTransport;
}

bool Sandbox::HoldsBack() const
{
    return std::ranges::any_of(_services, [](const auto& service) { return service->HoldsBack(); });
}

void Sandbox::Transact(const std::function<void(World&)>& work)
{
    // The lock is held until the commit is done. If `work` throws, `Commit` is not reached.
    const std::scoped_lock lock(_oneAtATime);
    World world(*this);
    work(world);
    world.Commit();
}

void Sandbox::EditPlayer(const std::function<void(World&, sandbox::Account&)>& edit)
{
    // Seating and editing share one transaction, so a new player and the first edit are committed
    // together.
    Transact([&](World& world) { edit(world, SeatPlayer(world)); });
}

Account Sandbox::Account()
{
    // The qualified name is needed because the method `Account` hides the type inside the class.
    // The caller gets a snapshot; changing it does not change the player.
    sandbox::Account copy;
    EditPlayer([&](World&, sandbox::Account& player) { copy = player; });
    return copy;
}

void Sandbox::Give(const Holdings& holdings)
{
    EditPlayer([&](World&, sandbox::Account& player) {
        // Values are set, not added, and those left out stay as they are. A gun id of 0 means no
        // gun, and its level and cards are then ignored. Setting the player's level this way
        // brings no talent points, unlike experience given through `Grant`.
        if (holdings.gun != 0) {
            Gun& gun = Obtain(player.guns, holdings.gun);
            gun.level = holdings.gunLevel.value_or(gun.level);
            gun.cards = holdings.cards.value_or(gun.cards);
        }
        player.gold = holdings.gold.value_or(player.gold);
        player.gems = holdings.gems.value_or(player.gems);
        player.dirtyMoney = holdings.dirtyMoney.value_or(player.dirtyMoney);
        player.familyPoints = holdings.familyPoints.value_or(player.familyPoints);
        player.level = holdings.level.value_or(player.level);
    });
}

void Sandbox::Grant(const Rewards& rewards)
{
    EditPlayer([&](World& world, sandbox::Account& player) { sandbox::Grant(world, player, rewards); });
}

} // namespace sandbox
