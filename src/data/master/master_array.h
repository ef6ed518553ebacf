#pragma once

#include "core/prelude.h"
#include "engine/base/random.h"

template <class Row>
using MasterRows = std::vector<Shared<Row>>;

/// One of the rows at random; none when there are none.
template <class Row>
Shared<Row> RandomRow(const MasterRows<Row>& rows)
{
    return rows.empty() ? nullptr : rows[engine::Random::Range(0, static_cast<int>(rows.size()))];
}

/// One master table: its rows in file order. A table that has not been loaded reads as empty.
/// Rows are shared, so whoever holds one keeps it when the table is replaced.
template <class Row>
class MasterArray : public MasterRows<Row> {
public:
    MasterArray() = default;
    MasterArray(MasterRows<Row> rows) : MasterRows<Row>{std::move(rows)}, _loaded{true} {}

    /// Tells a table without rows from one that is absent.
    bool IsLoaded() const { return _loaded; }

    /// The first row that passes the test, or none.
    template <class Test>
    Shared<Row> First(Test test) const
    {
        for (const Shared<Row>& row : *this) {
            if (test(*row))
                return row;
        }
        return nullptr;
    }

    template <class Test>
    MasterRows<Row> All(Test test) const
    {
        MasterRows<Row> rows;
        for (const Shared<Row>& row : *this) {
            if (test(*row))
                rows.push_back(row);
        }
        return rows;
    }

    /// By one column: `First(&MasterSkill::ID, 3)`.
    template <class Column, class Key>
    Shared<Row> First(Column column, const Key& key) const
    {
        return First([&](const Row& row) { return std::invoke(column, row) == key; });
    }

    template <class Column, class Key>
    MasterRows<Row> All(Column column, const Key& key) const
    {
        return All([&](const Row& row) { return std::invoke(column, row) == key; });
    }

private:
    bool _loaded = false;
};
