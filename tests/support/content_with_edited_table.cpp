/*
 * Builds a temporary content folder out of the sample: the bundles are linked, and master.zip is
 * written anew with the chosen tables changed. The row-by-row constructor wraps its edit as a
 * whole-table edit and delegates, so both take one path through unzip, parse, edit, join and
 * write.
 */
#include "support/content_with_edited_table.h"

#include "engine/base/text.h"
#include "engine/base/zip.h"
#include "sandbox/sandbox.h"
#include "support/master_data.h"

#include <algorithm>
#include <stdexcept>

namespace {

// Puts back the quotes that a cell needs in CSV: `5" gun, old` becomes `"5"" gun, old"`, while a
// cell without comma, quote or newline passes unchanged.
std::string Quoted(std::string cell)
{
    return cell.find_first_of(",\"\n") != std::string::npos ? '"' + engine::Replace(cell, "\"", "\"\"") + '"' : cell;
}

} // namespace

ContentWithEditedTable::ContentWithEditedTable(std::string_view table, const Edit& edit)
    : ContentWithEditedTable({{std::string{table}, [&](std::vector<engine::CsvRow>& rows) {
                                   // Row 0 is the header. The lambda holds `edit` by reference,
                                   // which lasts because the delegated constructor runs it before
                                   // returning.
                                   for (size_t row = 1; row < rows.size(); ++row)
                                       edit(rows.front(), rows[row]);
                               }}})
{
}

ContentWithEditedTable::ContentWithEditedTable(const std::map<std::string, EditRows, std::less<>>& edits)
{
    std::filesystem::create_directory_symlink(sandbox::Options{}.content / "bundles", _folder.Path() / "bundles");
    std::vector<engine::ZipEntry> files = engine::ReadZip(SampleMasterArchive());
    for (const auto& [table, edit] : edits) {
        // Tables are matched by file name without folder or extension.
        const auto file =
            std::ranges::find_if(files, [&](const auto& each) { return engine::Path{each.name}.stem() == table; });
        if (file == files.end())
            throw std::invalid_argument("The sample has no table " + table);
        std::vector<engine::CsvRow> rows = engine::ParseCsv(file->bytes);
        edit(rows);
        std::string edited;
        for (const engine::CsvRow& row : rows) {
            std::vector<std::string> cells;
            std::ranges::transform(row, std::back_inserter(cells), Quoted);
            edited += engine::Join(cells, ",") + '\n';
        }
        file->bytes = std::move(edited);
    }
    engine::Files::Write(_folder.Path() / "master.zip", engine::WriteZip(files));
}

std::string& ContentWithEditedTable::Cell(const engine::CsvRow& header, engine::CsvRow& row, std::string_view name)
{
    const auto column = std::ranges::find(header, name);
    if (column == header.end())
        throw std::invalid_argument("The table has no column " + std::string{name});
    // A row shorter than the header makes at() throw std::out_of_range.
    return row.at(size_t(column - header.begin()));
}
