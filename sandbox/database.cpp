/*
 * Wraps one SQLite connection so that a failing call ends in an exception carrying SQLite's
 * message. Run takes a statement through preparing, binding and stepping, and the constructor and
 * the transactions use it too. A Transaction opens with BEGIN and must be committed explicitly, or
 * its destructor undoes the work.
 */
#include "sandbox/database.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <stdexcept>

namespace sandbox {

Database::Database(const std::filesystem::path& file) : _file(file), _connection(nullptr, sqlite3_close)
{
    sqlite3* connection = nullptr;
    const int result = sqlite3_open(file.c_str(), &connection);
    // Owned before the check, because SQLite usually hands back a connection even when opening
    // fails: the message is read from it, and it still gets closed when the constructor throws.
    _connection.reset(connection);
    _Check(result == SQLITE_OK);
    // Survives a killed process without waiting for the disk on every request.
    Run("PRAGMA synchronous = OFF");
}

void Database::Sync() const
{
    // The data of a file reach the disk through any descriptor of it.
    const int descriptor = ::open(_file.c_str(), O_RDONLY | O_CLOEXEC);
    const bool synced = descriptor >= 0 && fsync(descriptor) == 0;
    if (descriptor >= 0)
        ::close(descriptor);
    // Thrown only after the descriptor is closed, so a failed sync doesn't leak it.
    if (!synced)
        throw std::runtime_error("Database: cannot put " + _file.string() + " onto the disk");
}

std::vector<std::string> Database::Run(const char* sql, std::initializer_list<Parameter> parameters)
{
    sqlite3_stmt* prepared = nullptr;
    // With no pointer for the tail, anything after the first statement in the text is ignored.
    _Check(sqlite3_prepare_v2(_connection.get(), sql, -1, &prepared, nullptr) == SQLITE_OK);
    const std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> statement(prepared, sqlite3_finalize);

    int position = 0;
    for (const Parameter& parameter : parameters) {
        // SQLite numbers its parameters from 1, so the count goes up before binding.
        ++position;
        const auto* text = std::get_if<std::string>(&parameter);
        // SQLITE_STATIC makes SQLite use the text in place without copying. That holds because the
        // parameters live in the caller's list until Run returns.
        const int result = text ? sqlite3_bind_text(prepared, position, text->data(), int(text->size()), SQLITE_STATIC)
                                : sqlite3_bind_int64(prepared, position, int64_t(std::get<uint64_t>(parameter)));
        _Check(result == SQLITE_OK);
    }

    std::vector<std::string> values;
    int result = 0;
    while ((result = sqlite3_step(prepared)) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(prepared, 0));
        // A NULL column comes back as an empty string, so callers can't tell the two apart.
        values.emplace_back(text ? text : "");
    }
    _Check(result == SQLITE_DONE);
    return values;
}

void Database::_Check(bool succeeded) const
{
    // The message belongs to the connection's latest call, so check a result before making another
    // call.
    if (!succeeded)
        throw std::runtime_error(std::string("Database: ") + sqlite3_errmsg(_connection.get()));
}

Database::Transaction::Transaction(Database& database) : _database(database)
{
    _database.Run("BEGIN");
}

Database::Transaction::~Transaction()
{
    // Calls SQLite directly because Run may throw, which a destructor must not do, least of all
    // while another exception is under way.
    if (!_committed)
        sqlite3_exec(_database._connection.get(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void Database::Transaction::Commit()
{
    _database.Run("COMMIT");
    // Set only once COMMIT has gone through; if that throws, the destructor still rolls back.
    _committed = true;
}

} // namespace sandbox
