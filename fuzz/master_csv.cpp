// Reads any bytes as a master table, as a client table and as a cached table. The first byte picks the row type.
#include "data/master/master_table.h"
#include "data/master/tables/csv_reader.h"
#include "data/master/update/master_data_parser.h"
#include "engine/base/log.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::vector<std::string> names = MasterTable::TableNames();
    if (size == 0)
        return 0;
    engine::Log::PrintFrom(engine::LogLevel::Exception);
    const RecordArray::Type type = MasterTable::RowTypeOf(names[data[0] % names.size()]);
    const std::string_view text{reinterpret_cast<const char*>(data) + 1, size - 1};

    const CSVReader client{text};
    for (size_t line = 0; line < client.tableHeight(); ++line) {
        const RecordArray row = type(1);
        client.ReadRow(line, row.RowType(), row.At(0), {});
    }

    std::string image;
    try {
        if (const std::optional<RecordArray> rows = MasterObject::MasterDataParser::ParseCsv(text, type))
            image = rows->Pack();
        RecordArray::Unpack(text, type);
    } catch (const engine::DataError&) {
    }
    if (!image.empty() && RecordArray::Unpack(image, type).Pack() != image)
        std::abort();
    return 0;
}
