#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;

namespace sandbox {

/// A SQLite file. Every failure throws.
class Database {
public:
    using Parameter = std::variant<uint64_t, std::string>;

    explicit Database(const std::filesystem::path& file);

    /// Puts what was committed onto the disk, where it outlasts a loss of power too. Commits themselves do not wait
    /// for the disk.
    void Sync() const;

    /// Runs one statement with its `?` marks bound, and returns the first column of every row as text.
    std::vector<std::string> Run(const char* sql, std::initializer_list<Parameter> parameters = {});

    /// Rolls back unless it is committed.
    class Transaction {
    public:
        explicit Transaction(Database& database);
        Transaction(const Transaction&) = delete;
        ~Transaction();

        void Commit();

    private:
        Database& _database;
        bool _committed = false;
    };

private:
    void _Check(bool succeeded) const;

    std::filesystem::path _file;
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> _connection;
};

} // namespace sandbox
