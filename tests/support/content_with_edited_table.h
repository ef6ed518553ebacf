#pragma once

#include "engine/base/csv.h"
#include "support/temporary_folder.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

/// The packed sample content with one master table changed, for a case that the sample's own rows do not reach.
class ContentWithEditedTable {
public:
    /// `edit` is given each row after the header, as the header names its cells.
    using Edit = std::function<void(const engine::CsvRow& header, engine::CsvRow& row)>;

    ContentWithEditedTable(std::string_view table, const Edit& edit);

    /// Given the whole table, the header first, so that it may also add or remove rows.
    using EditRows = std::function<void(std::vector<engine::CsvRow>& rows)>;

    /// Several tables changed at once, by their names.
    explicit ContentWithEditedTable(const std::map<std::string, EditRows, std::less<>>& edits);

    /// A content folder for the sandbox.
    const engine::Path& Path() const { return _folder.Path(); }

    /// The cell of `row` under the header's `name`; throws when there is no such column.
    static std::string& Cell(const engine::CsvRow& header, engine::CsvRow& row, std::string_view name);

private:
    TemporaryFolder _folder;
};
