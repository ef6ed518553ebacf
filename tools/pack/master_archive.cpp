/*
 * Merges the CSV files found in folders named "tables" into one table per file name, and can zip
 * the result. MasterTables groups the sources, AppendRows checks and grows the rows of each, and
 * LineOf turns them back into CSV text. Any bad file stops the whole run with a DataError that
 * names it.
 */
#include "tools/pack/master_archive.h"

#include "engine/assets/table_growth.h"
#include "engine/base/csv.h"
#include "engine/base/errors.h"
#include "engine/base/files.h"
#include "engine/base/format.h"
#include "engine/base/text.h"

#include <map>

using namespace engine;

namespace {

std::string LineOf(CsvRow cells)
{
    // A cell with a comma or a quote is wrapped in quotes and its inner quotes doubled, so 5"
    // becomes "5""".
    for (std::string& cell : cells) {
        if (cell.find_first_of(",\"") != std::string::npos)
            cell = '"' + Replace(cell, "\"", "\"\"") + '"';
    }
    return Join(cells, ",");
}

/// Adds the rows of one source file to the lines of its table, growing those that stand for several.
void AppendRows(std::vector<std::string>& table, std::string_view csv)
{
    const std::vector<CsvRow> rows = ParseCsv(csv);
    // Headers are compared as rewritten by LineOf, so a difference in quoting alone does not
    // count. A file without rows is refused too.
    if (rows.empty() || (!table.empty() && table.front() != LineOf(rows.front())))
        throw DataError("the header differs from that of the table's other files");
    if (table.empty())
        table.push_back(LineOf(rows.front()));
    for (size_t i = 1; i < rows.size(); ++i) {
        if (rows[i].size() != rows.front().size())
            throw DataError(Format("row {0} has {1} cells for {2} columns", i, rows[i].size(), rows.front().size()));
        for (const CsvRow& row : ExpandGrowth(rows[i]))
            table.push_back(LineOf(row));
    }
}

} // namespace

std::string PackMasterArchive(const std::vector<ZipEntry>& sources)
{
    return WriteZip(MasterTables(sources));
}

std::vector<ZipEntry> MasterTables(const std::vector<ZipEntry>& sources)
{
    std::map<std::string, std::vector<std::string>> tables;
    for (const ZipEntry& source : sources) {
        const Path path = source.name;
        if (path.parent_path().filename() != "tables")
            continue;
        try {
            // Files of the same name share one entry, and their rows follow the order of the
            // sources.
            AppendRows(tables[path.filename()], source.bytes);
        } catch (const DataError& failure) {
            throw DataError(Format("content/{0}: {1}", source.name, failure.what()));
        }
    }

    std::vector<ZipEntry> files;
    for (const auto& [name, lines] : tables)
        files.push_back({name, Join(lines, "\n") + "\n"});
    return files;
}
