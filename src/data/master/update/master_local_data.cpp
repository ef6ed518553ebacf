#include "data/master/update/master_local_data.h"

#include "data/master/master_table.h"

namespace MasterObject {

void MasterLocalData::AddTable(const std::string& name, std::optional<RecordArray> rows)
{
    parsedData.Add(name, {rows, rows ? std::optional{rows->Pack()} : std::nullopt});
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
            return false;
        }
    }
    return true;
}

} // namespace MasterObject
