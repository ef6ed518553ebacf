#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace sandbox {

class Table;

/// One line of a table. Asking for a column that the table lacks throws.
class Row {
public:
    Row(const Table& table, std::vector<std::string> cells) : _table(&table), _cells(std::move(cells)) {}

    bool Has(std::string_view column) const;
    const std::string& Text(std::string_view column) const;
    uint32_t Number(std::string_view column) const;
    float Real(std::string_view column) const;

private:
    const Table* _table;
    std::vector<std::string> _cells;
};

/// A column and the number that it must hold.
struct Match {
    std::string_view column;
    uint32_t value;
};

class Table {
public:
    Table(std::string name, std::string_view csv);
    Table(const Table&) = delete;

    const std::vector<Row>& Rows() const { return _rows; }
    std::vector<const Row*> Where(std::initializer_list<Match> matches) const;
    /// The first matching row, or null.
    const Row* Find(std::initializer_list<Match> matches) const;
    /// The first matching row; without one the request is refused.
    const Row& Get(std::initializer_list<Match> matches) const;
    const Row& Get(uint32_t id) const { return Get({{"ID", id}}); }

    /// The different numbers in a column, in the order in which they first appear.
    std::vector<uint32_t> Distinct(std::string_view column) const;
    uint32_t Max(std::string_view column) const;

private:
    friend class Row;
    size_t _ColumnIndex(std::string_view column) const;

    std::string _name;
    std::map<std::string, size_t, std::less<>> _columns;
    std::vector<Row> _rows;
    mutable std::mutex _indexGuard;
    mutable std::map<std::string, std::unordered_map<uint32_t, std::vector<size_t>>, std::less<>> _indexes;
    const std::vector<size_t>* _Candidates(const Match& match) const;
};

/// The master tables, read from the very archive that clients download.
///
///     tables["gun_level"].Get({{"GunLevel", 3}}).Number("GoldRare")
class Tables {
public:
    explicit Tables(std::string_view archive);

    /// `name` is the file's name in lower case, without its extension.
    const Table& operator[](std::string_view name) const;
    /// Changes whenever the archive does.
    uint32_t Version() const { return _version; }

private:
    std::map<std::string, Table, std::less<>> _tables;
    uint32_t _version;
};

} // namespace sandbox
