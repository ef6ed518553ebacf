/*
 * Gives one request its view of the database: accounts and the shared state are read when first
 * asked for, changed in memory and written back by `Commit`. The text of each is kept as it was at
 * reading, and comparing it with the present text shows what has to be written. Logins and new
 * accounts go to the database at once, inside the same transaction.
 */
#include "sandbox/world.h"

#include "sandbox/sandbox.h"

namespace sandbox {

namespace {

struct Ids {
    uint32_t last = 0;
    ENGINE_RECORD(Ids, last)
};

FeatureState ParseState(const std::string& text)
{
    return FeatureState(boost::json::parse(text).as_object());
}

} // namespace

void PrepareDatabase(Database& database)
{
    // Nicknames are unique without regard to ASCII case, so "Ann" and "ann" cannot both exist.
    database.Run("CREATE TABLE IF NOT EXISTS accounts (idx INTEGER PRIMARY KEY, nickname TEXT UNIQUE COLLATE NOCASE,"
                 " core TEXT DEFAULT '{}', features TEXT DEFAULT '{}')");
    database.Run("CREATE TABLE IF NOT EXISTS logins (platform INTEGER, id TEXT, account INTEGER,"
                 " PRIMARY KEY (platform, id))");
    database.Run("CREATE TABLE IF NOT EXISTS shared (only_row INTEGER PRIMARY KEY, features TEXT)");
    // Ignored when row 1 is already there, so a restart keeps the shared state and `_Shared` can
    // count on a row.
    database.Run("INSERT OR IGNORE INTO shared VALUES (1, '{}')");
    database.Run("CREATE TABLE IF NOT EXISTS sessions (key_hash TEXT PRIMARY KEY, account INTEGER, opened INTEGER)");
    database.Run("CREATE INDEX IF NOT EXISTS sessions_of_account ON sessions (account)");
}

World::World(Sandbox& server)
    : server(server),
      tables(server.tables),
      now(server.clock.Now()),
      _database(server._database),
      _transaction(_database)
{
}

FeatureState& World::_Shared()
{
    if (!_shared) {
        _sharedAsRead = _database.Run("SELECT features FROM shared").at(0);
        _shared = ParseState(_sharedAsRead);
    }
    return *_shared;
}

uint32_t World::Constant(std::string_view name) const
{
    const Json* value = server.constants.if_contains(name);
    Require(value, "There is no server constant " + std::string(name));
    return value->to_number<uint32_t>();
}

Account& World::Load(uint64_t accountIdx)
{
    // A second load returns the account already in memory, so that its unsaved changes are kept.
    if (const auto loaded = _accounts.find(accountIdx); loaded != _accounts.end())
        return loaded->second.account;

    const auto core = _database.Run("SELECT core FROM accounts WHERE idx = ?", {accountIdx});
    // Checked before the entry is made below, so an unknown player leaves no blank account for
    // `Commit` to go through.
    Require(!core.empty(), "There is no such player.");
    Loaded& loaded = _accounts[accountIdx];
    loaded.features = _database.Run("SELECT features FROM accounts WHERE idx = ?", {accountIdx}).at(0);
    Account& account = loaded.account;
    engine::ReadJson(boost::json::parse(core[0]), account);
    account.idx = accountIdx;
    account.features = ParseState(loaded.features);
    // Compared as this program writes it, which need not be how an older one wrote it.
    loaded.core = engine::ToJsonText(account);
    return account;
}

bool World::HasAccount(uint64_t accountIdx)
{
    return _accounts.contains(accountIdx) ||
           !_database.Run("SELECT idx FROM accounts WHERE idx = ?", {accountIdx}).empty();
}

std::vector<Account*> World::AllAccounts()
{
    std::vector<Account*> accounts;
    for (const std::string& idx : _database.Run("SELECT idx FROM accounts ORDER BY idx"))
        accounts.push_back(&Load(std::stoull(idx)));
    return accounts;
}

Account& World::AddAccount(const std::string& nickname)
{
    // The other columns take their defaults, so `Load` reads a core of '{}' that holds no
    // nickname. It is set again below because `Commit` writes the column from the account's field.
    const auto idx = _database.Run("INSERT INTO accounts (nickname) VALUES (?) RETURNING idx", {nickname});
    Account& account = Load(std::stoull(idx.at(0)));
    account.nickname = nickname;
    return account;
}

bool World::IsNicknameTaken(const std::string& nickname)
{
    // This asks the database, so a nickname changed only in memory is not seen until `Commit`.
    // Case is ignored, as the column says.
    return !_database.Run("SELECT idx FROM accounts WHERE nickname = ?", {nickname}).empty();
}

Account* World::FindAccount(const Login& login)
{
    const auto idx =
        _database.Run("SELECT account FROM logins WHERE platform = ? AND id = ?", {uint64_t(login.platform), login.id});
    return idx.empty() ? nullptr : &Load(std::stoull(idx[0]));
}

void World::Link(const Login& login, const Account& account)
{
    // Platform and id form the key, so linking a login that belongs to another account moves it to
    // this one.
    _database.Run("REPLACE INTO logins VALUES (?, ?, ?)", {uint64_t(login.platform), login.id, account.idx});
}

std::vector<uint32_t> World::LinkedPlatforms(const Account& account)
{
    std::vector<uint32_t> platforms;
    for (const auto& platform : _database.Run("SELECT DISTINCT platform FROM logins WHERE account = ?", {account.idx}))
        platforms.push_back(uint32_t(std::stoul(platform)));
    return platforms;
}

uint32_t World::NextId()
{
    // Counting up comes first, so the first id is 1.
    return ++State<Ids>().last;
}

uint32_t World::Random(size_t count)
{
    // A count of 0 would divide by zero below. Results run from 0 to one less than the count: a
    // draw of 20 with a count of 6 gives 2.
    Require(count > 0, "There is nothing to draw from.");
    return uint32_t(server._random() % count);
}

void World::Commit()
{
    // Only what changed is written: a call that reads many accounts, or the rooms, costs no more for it.
    for (auto& [idx, loaded] : _accounts) {
        Account& account = loaded.account;
        std::string core = engine::ToJsonText(account);
        std::string features = account.features.Save();
        if (core != loaded.core || features != loaded.features)
            _database.Run("UPDATE accounts SET nickname = ?, core = ?, features = ? WHERE idx = ?",
                          {account.nickname, std::move(core), std::move(features), idx});
    }
    // If the shared state was never asked for, both texts are the same and nothing is written.
    if (std::string shared = _shared ? _shared->Save() : _sharedAsRead; shared != _sharedAsRead)
        _database.Run("UPDATE shared SET features = ?", {std::move(shared)});
    // This comes last, so that all the updates above take effect together.
    _transaction.Commit();
}

} // namespace sandbox
