#pragma once

#include "core/path_getter.h"
#include "data/master/master_table.h"
#include "data/master/tables/csv_reader.h"
#include "engine/base/log.h"

/// A table that finds `Value`s by key in constant time. It is filled with `Row`s, either from the master table that it
/// mirrors or from a text that ships inside the client.
template <class Key, class Value, class Row>
class CSVTableBase {
public:
    virtual ~CSVTableBase() = default;

    /// Empty when there is no such key.
    Value GetInfo(const Key& id) const { return tableData.ValueOr(id); }

    /// Keeps its rows when the master table is absent.
    void SetFromMasterTable()
    {
        const MasterArray<Row>& rows = MasterTable::Instance()->*_source;
        if (!rows.IsLoaded())
            return;
        ClearTableData();
        // Room for a key a row, so that a large table is not indexed again and again as it grows.
        tableData.reserve(rows.size());
        for (const Shared<Row>& row : rows)
            _Add(row);
    }

    void LoadTable(const std::string& filePath) { LoadTable(CSVReader::LoadFile(filePath)); }

    void LoadTable(const CSVReader& text)
    {
        for (size_t line = 1; line < text.tableHeight(); ++line) {
            const auto row = Make<Row>();
            text.ReadRow(line, engine::TypeOf<Row>(), row.Get(), _absentColumns);
            _Add(row);
        }
    }

    void ReloadTable(const std::string& filePath)
    {
        ClearTableData();
        LoadTable(filePath);
    }

    void ClearTableData() { tableData.clear(); }

    OrderedMap<Key, Value> tableData;

protected:
    using Source = MasterArray<Row> MasterTable::*;
    using ColumnNames = std::vector<std::string_view>;

    /// `absentColumns` are the fields of a row that the client's own text does not have.
    explicit CSVTableBase(Source source, ColumnNames absentColumns = {})
        : _source{source}, _absentColumns{std::move(absentColumns)}
    {
    }

    virtual void _Add(const Shared<Row>& row) = 0;

private:
    Source _source;
    ColumnNames _absentColumns;
};

/// The usual kind: one row per key. Of rows that share a key the first is kept.
template <class Row, auto keyColumn = &Row::ID>
class RowTable : public CSVTableBase<std::decay_t<std::invoke_result_t<decltype(keyColumn), Row>>, Shared<Row>, Row> {
protected:
    using RowTable::CSVTableBase::CSVTableBase;

    void _Add(const Shared<Row>& row) override { this->tableData.Add((*row).*keyColumn, row); }

    template <class Test>
    MasterRows<Row> _Where(Test test) const
    {
        MasterRows<Row> rows;
        for (const auto& [key, row] : this->tableData) {
            if (test(*row))
                rows.push_back(row);
        }
        return rows;
    }

    /// For conversions by id. An id of 0 means "none"; any other that finds no row is logged with `missMessage`.
    Shared<Row> _FindOrLog(uint32_t id, std::string_view missMessage) const
    {
        Shared<Row> row = this->GetInfo(id);
        if (!row && id != 0)
            engine::Log::Error(Format(missMessage, id));
        return row;
    }
};

/// A new table: empty, or with `load` filled from the client's own text.
template <class Table>
Shared<Table> CreateTable(bool load)
{
    auto table = Make<Table>();
    if (load)
        table->LoadTable(ZANTO::PathGetter::GetCsvFilePath(Table::fileName));
    return table;
}
