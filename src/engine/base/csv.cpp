/*
 * Parses comma-separated text by eating it from the front: ParseCsv steps over line ends and
 * commas, and ReadCell takes the cell between them, leaving whatever ended it for ParseCsv to
 * judge.
 */
#include "engine/base/csv.h"

#include "engine/base/errors.h"

namespace engine {
namespace {

/// Reads up to the next comma or line end, which stays in `text`.
std::string ReadCell(std::string_view& text)
{
    std::string cell;
    while (text.starts_with('"')) {
        const size_t close = text.find('"', 1);
        if (close == std::string_view::npos)
            throw DataError{"A quote is never closed: " + std::string{text.substr(0, text.find('\n'))}};
        cell += text.substr(1, close - 1);
        text.remove_prefix(close + 1);
        // `"a""b"` is read as two quoted pieces, a and b, and the quote added here joins them into
        // a"b.
        if (text.starts_with('"'))
            cell += '"';
    }
    const size_t end = std::min(text.find_first_of(",\r\n"), text.size());
    cell += text.substr(0, end);
    text.remove_prefix(end);
    return cell;
}

} // namespace

std::vector<CsvRow> ParseCsv(std::string_view text)
{
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (text.starts_with(kByteOrderMark))
        text.remove_prefix(kByteOrderMark.size());

    std::vector<CsvRow> rows;
    while (true) {
        text.remove_prefix(std::min(text.find_first_not_of("\r\n"), text.size()));
        if (text.empty())
            return rows;
        CsvRow& row = rows.emplace_back(1, ReadCell(text));
        // A comma always opens another cell, so `a,` gives two, the second empty.
        while (text.starts_with(',')) {
            text.remove_prefix(1);
            row.push_back(ReadCell(text));
        }
    }
}

} // namespace engine
