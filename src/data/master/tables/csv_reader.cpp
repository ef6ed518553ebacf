#include "data/master/tables/csv_reader.h"

#include "core/debug.h"
#include "data/assets/resource_manager.h"
#include "data/master/update/master_data_parser.h"
#include "engine/assets/bundle.h"
#include "engine/base/text.h"

using MasterObject::MasterDataParser;

CSVReader CSVReader::LoadFile(const std::string& filename)
{
    // A reader owns copies of its cells, so `file` needs to live only until the constructor is
    // done.
    const Shared<engine::TextAsset> file = ResourceManager::Instance()->Load<engine::TextAsset>(filename);
    return CSVReader{file ? std::string_view{file->text} : ""};
}

CSVReader::CSVReader(std::string_view csvText)
{
    for (const std::string_view line : MasterDataParser::SplitLines(csvText)) {
        std::vector<std::string>& cells = csvFileData.emplace_back(MasterDataParser::_SplitCsvLine(line));
        // Inside a cell a doubled quote stands for one: `a ""b""` becomes `a "b"`.
        for (std::string& cell : cells)
            cell = engine::Replace(cell, "\"\"", "\"");
    }
}

void CSVReader::ReadRow(size_t line, const engine::TypeInfo& rowType, void* row,
                        std::span<const std::string_view> absentColumns) const
{
    const std::vector<std::string>& cells = csvFileData.at(line);
    auto cell = cells.begin();
    for (const engine::Field& field : rowType.fields()) {
        if (cell == cells.end())
            return;
        // No cell is consumed here: with fields A, B, C and B absent, the cells 1, 2 fill A and C.
        if (std::ranges::count(absentColumns, field.name) > 0)
            continue;
        if (!field.type().Parse(*cell, field.In(row)))
            Debug::LogErrorFormat("Client table of {0}, row {1}: \"{2}\" does not fit {3}", rowType.Name(), line, *cell,
                                  field.name);
        ++cell;
    }
}
