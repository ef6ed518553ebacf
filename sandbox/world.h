#pragma once

#include "sandbox/account.h"
#include "sandbox/database.h"
#include "sandbox/tables.h"

#include <optional>

namespace sandbox {

class Sandbox;

using Json = boost::json::value;
using JsonObject = boost::json::object;

/// A JSON array of `view(item)` for every item.
Json ListOf(const auto& items, auto view)
{
    boost::json::array list;
    for (const auto& item : items)
        list.push_back(Json(view(item)));
    return list;
}

/// A platform account, by which a player gets into a game account.
struct Login {
    uint32_t platform = 0;
    std::string id;
};

/// Everything the servers know, for the length of one transaction. Change what it hands out in place: what changed
/// is saved on `Commit`, and none of it otherwise.
class World {
public:
    /// Made by `Sandbox::Transact`, which lets one exist at a time.
    explicit World(Sandbox& server);

    Sandbox& server;
    const Tables& tables;
    const DateTime now;

    /// A server constant, by its name in the reply key "global".
    uint32_t Constant(std::string_view name) const;

    /// Refuses the request when there is no such account.
    Account& Load(uint64_t accountIdx);
    /// Whether there is such an account, without loading it.
    bool HasAccount(uint64_t accountIdx);
    std::vector<Account*> AllAccounts();
    /// A new account that owns nothing yet and has no login.
    Account& AddAccount(const std::string& nickname);
    bool IsNicknameTaken(const std::string& nickname);

    Account* FindAccount(const Login& login);
    /// From now on the login leads to this account, wherever it led before.
    void Link(const Login& login, const Account& account);
    std::vector<uint32_t> LinkedPlatforms(const Account& account);

    /// The one record of type `T` that all players share.
    template <class T>
    T& State()
    {
        return _Shared().Get<T>();
    }

    /// The store itself, in this transaction: for rows too many to keep in one shared record, which every call that
    /// touches it would read and write whole.
    Database& Rows() { return _database; }

    /// A number that has not been given out before, for mails, boxes, chat rows and the like.
    uint32_t NextId();
    /// From 0 to `count` - 1.
    uint32_t Random(size_t count);

    void Commit();

private:
    /// Read on first use: a call that needs only accounts does not pay for everything the players share.
    FeatureState& _Shared();

    Database& _database;
    Database::Transaction _transaction;
    std::optional<FeatureState> _shared;
    /// The shared state as it was read, so that a transaction that leaves it alone does not write it.
    std::string _sharedAsRead;
    struct Loaded {
        Account account;
        /// Its core and features as they were read, for the same reason.
        std::string core;
        std::string features;
    };
    std::map<uint64_t, Loaded> _accounts;
};

/// Creates the tables that `World` keeps its state in, if they are not there yet.
void PrepareDatabase(Database& database);

} // namespace sandbox
