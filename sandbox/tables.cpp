/*
 * Reads a zip archive of CSV files into tables that are looked up by name, row and column. Cells
 * stay text and are parsed each time they are asked for, so a bad cell shows only when code reads
 * it. Bad cells and missing tables or columns throw DataError, whereas Get throws a Refusal when
 * no row fits. Find builds an index of a column the first time it searches by it.
 */
#include "sandbox/tables.h"

#include "engine/base/csv.h"
#include "engine/base/errors.h"
#include "engine/base/format.h"
#include "engine/base/text.h"
#include "engine/base/zip.h"
#include "sandbox/refusal.h"

#include <zlib.h>

namespace sandbox {

using engine::DataError;
using engine::Format;

namespace {

bool Matches(const Row& row, std::initializer_list<Match> matches)
{
    return std::ranges::all_of(matches, [&](const Match& match) { return row.Number(match.column) == match.value; });
}

} // namespace

bool Row::Has(std::string_view column) const
{
    return _table->_columns.contains(column);
}

const std::string& Row::Text(std::string_view column) const
{
    return _cells[_table->_ColumnIndex(column)];
}

uint32_t Row::Number(std::string_view column) const
{
    if (const auto number = engine::ParseNumber<uint32_t>(Text(column)))
        return *number;
    throw DataError(Format("{0}.{1} holds \"{2}\", not a whole number", _table->_name, column, Text(column)));
}

float Row::Real(std::string_view column) const
{
    if (const auto number = engine::ParseNumber<float>(Text(column)))
        return *number;
    throw DataError(Format("{0}.{1} holds \"{2}\", not a number", _table->_name, column, Text(column)));
}

Table::Table(std::string name, std::string_view csv) : _name(std::move(name))
{
    for (engine::CsvRow& cells : engine::ParseCsv(csv)) {
        if (_columns.empty()) {
            for (const std::string& column : cells)
                _columns.emplace(column, _columns.size());
        } else {
            // Short rows are filled up with empty cells and long ones cut, so that a column's
            // position is valid in every row.
            cells.resize(_columns.size());
            // Each row refers back to this table for its columns, so the table must stay where it
            // was built.
            _rows.emplace_back(*this, std::move(cells));
        }
    }
}

std::vector<const Row*> Table::Where(std::initializer_list<Match> matches) const
{
    std::vector<const Row*> found;
    for (const Row& row : _rows) {
        if (Matches(row, matches))
            found.push_back(&row);
    }
    return found;
}

// Row positions, in file order, where the column holds the value: cells 1, 1, 2 are indexed as 1
// at [0, 1] and 2 at [2]. Null means that the column cannot be indexed, an empty list that no row
// fits.
const std::vector<size_t>* Table::_Candidates(const Match& match) const
{
    // Searches from several threads may build indexes at once. The caller reads the list after the
    // lock is released, so a finished index must not be changed.
    const std::lock_guard lock{_indexGuard};
    auto found = _indexes.find(match.column);
    if (found == _indexes.end()) {
        std::unordered_map<uint32_t, std::vector<size_t>> index;
        for (size_t i = 0; i < _rows.size(); ++i) {
            const auto number = engine::ParseNumber<uint32_t>(_rows[i].Text(match.column));
            if (!number)
                return nullptr;
            index[*number].push_back(i);
        }
        found = _indexes.emplace(std::string{match.column}, std::move(index)).first;
    }
    static const std::vector<size_t> none;
    const auto rows = found->second.find(match.value);
    return rows == found->second.end() ? &none : &rows->second;
}

const Row* Table::Find(std::initializer_list<Match> matches) const
{
    if (matches.size() > 0) {
        if (const std::vector<size_t>* rows = _Candidates(*matches.begin())) {
            for (const size_t i : *rows) {
                if (Matches(_rows[i], matches))
                    return &_rows[i];
            }
            return nullptr;
        }
    }
    // Reached without matches, when the first row is taken, or when the first column has a cell
    // that is no whole number. The scan throws DataError if it meets such a cell before a fitting
    // row.
    const auto found = std::ranges::find_if(_rows, [&](const Row& row) { return Matches(row, matches); });
    return found == _rows.end() ? nullptr : &*found;
}

const Row& Table::Get(std::initializer_list<Match> matches) const
{
    if (const Row* row = Find(matches))
        return *row;
    std::string message = Format("There is no {0} with", _name);
    // Gives, for example, "There is no gun_client with GunID 7 Level 3."
    for (const Match& match : matches)
        message += Format(" {0} {1}", match.column, match.value);
    throw Refusal(message + ".");
}

std::vector<uint32_t> Table::Distinct(std::string_view column) const
{
    std::vector<uint32_t> values;
    for (const Row& row : _rows) {
        const uint32_t value = row.Number(column);
        // Keeps the order of first appearance, which callers that take the first few ids depend
        // on: 3, 1, 3, 2 gives 3, 1, 2.
        if (std::ranges::find(values, value) == values.end())
            values.push_back(value);
    }
    return values;
}

uint32_t Table::Max(std::string_view column) const
{
    uint32_t highest = 0;
    for (const Row& row : _rows)
        highest = std::max(highest, row.Number(column));
    return highest;
}

size_t Table::_ColumnIndex(std::string_view column) const
{
    const auto found = _columns.find(column);
    if (found == _columns.end())
        throw DataError(Format("the table {0} has no column {1}", _name, column));
    return found->second;
}

Tables::Tables(std::string_view archive)
    : _version(uint32_t(crc32_z(0, reinterpret_cast<const Bytef*>(archive.data()), archive.size())))
{
    for (const engine::ZipEntry& entry : engine::ReadZip(archive)) {
        // "Gun_Client.csv" becomes "gun_client". Lookups must use lower case, as operator[] does
        // not convert. If two entries come to the same name, the first is kept.
        const std::string name = engine::ToLower(engine::Split(entry.name, '.').front());
        _tables.try_emplace(name, name, entry.bytes);
    }
}

const Table& Tables::operator[](std::string_view name) const
{
    const auto found = _tables.find(name);
    if (found == _tables.end())
        throw DataError(Format("there is no table {0}", name));
    return found->second;
}

} // namespace sandbox
