#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

using CsvRow = std::vector<std::string>;

/// Cells may be quoted, with "" for a quote. Empty lines and a byte order mark are skipped.
/// Throws DataError for a quote that is never closed.
std::vector<CsvRow> ParseCsv(std::string_view text);

} // namespace engine
