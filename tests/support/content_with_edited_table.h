#pragma once

#include "engine/base/csv.h"
#include "support/temporary_folder.h"

#include <functional>
#include <string>

/// The packed sample content with one master table changed, for a case that the sample's own rows do not reach.
class ContentWithEditedTable {
public:
    /// `edit` is given each row after the header, as the header names its cells.
    using Edit = std::function<void(const engine::CsvRow& header, engine::CsvRow& row)>;

    ContentWithEditedTable(std::string_view table, const Edit& edit);

    /// A content folder for the sandbox.
    const engine::Path& Path() const { return _folder.Path(); }

    /// The cell of `row` under the header's `name`; throws when there is no such column.
    static std::string& Cell(const engine::CsvRow& header, engine::CsvRow& row, std::string_view name);

private:
    TemporaryFolder _folder;
};
