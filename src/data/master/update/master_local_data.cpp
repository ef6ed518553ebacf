/*
 * Keeps each table's rows with their packed image, and rebuilds the rows from the images, the only
 * part of a table that is stored.
 */
#include "data/master/update/master_local_data.h"

#include "data/master/master_table.h"

namespace MasterObject {

void MasterLocalData::AddTable(const std::string& name, std::optional<RecordArray> rows)
{
    // Packed first, since the next call is given the rows by move.
    std::string image = rows ? rows->Pack() : std::string{};
    AddTable(name, std::move(rows), std::move(image));
}

void MasterLocalData::AddTable(const std::string& name, std::optional<RecordArray> rows, std::string image)
{
    std::optional<std::string> stored = rows ? std::optional{std::move(image)} : std::nullopt;
    parsedData.Add(name, {std::move(rows), std::move(stored)});
}

bool MasterLocalData::RestoreTables()
{
    for (auto& [name, table] : parsedData) {
        const RecordArray::Type rowType = MasterTable::RowTypeOf(name);
        if (!rowType)
            continue;
        if (!table.image)
            return false;
        try {
            table.rows = RecordArray::Unpack(*table.image, rowType);
        } catch (const engine::DataError&) {
            // Tables restored earlier in the loop keep their rows.
            return false;
        }
    }
    return true;
}

} // namespace MasterObject
