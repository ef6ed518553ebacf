#pragma once

#include "data/master/update/record_array.h"

namespace MasterObject {

inline constexpr char kLogCategory[] = "[MasterData]";

/// Cuts one line of a table into cells. It is not quite CSV: doubled quotes stay doubled, `""` is a cell of two
/// quotes, nothing follows a final comma, and a carriage return ends a cell and then yields an empty one.
class CellScanner {
public:
    explicit CellScanner(std::string_view line) : _next{line.data()}, _end{line.data() + line.size()} {}

    /// False once the line is used up.
    bool Next(std::string_view& cell)
    {
        if (_next == _end)
            return false;
        if (*_next != '"' || !_TakeQuoted(cell))
            _TakePlain(cell);
        if (_next != _end && (*_next == ',' || cell.empty()))
            ++_next;
        return true;
    }

private:
    bool _TakeQuoted(std::string_view& cell);

    void _TakePlain(std::string_view& cell)
    {
        const char* stop = _next;
        while (stop != _end && *stop != ',' && *stop != '\r' && *stop != '\n')
            ++stop;
        cell = {_next, stop};
        _next = stop;
    }

    const char* _next;
    const char* _end;
};

/// Turns the text of a table into rows, matching the names in its header to the fields of the row type.
class MasterDataParser {
public:
    /// A bad cell is logged and leaves its field at the default. A text without a line feed is logged and gives
    /// nothing; one without a header throws a DataError.
    static std::optional<RecordArray> ParseCsv(std::string_view csv, RecordArray::Type dataType);

    /// The lines that are not empty, less a leading byte-order mark.
    static std::vector<std::string_view> SplitLines(std::string_view csv);
    static std::vector<std::string> _SplitCsvLine(std::string_view line);
};

} // namespace MasterObject
