#pragma once

#include "data/master/update/record_array.h"

#include <bit>
#include <vector>

namespace MasterObject {

inline constexpr char kLogCategory[] = "[MasterData]";

/// Where the commas, carriage returns and line feeds of a text are, a bit for each byte, found for the whole text in
/// one pass that looks at many bytes at a time.
class SeparatorMap {
public:
    /// The text must outlive the map.
    explicit SeparatorMap(std::string_view text);

    /// The lines that are not empty, less a leading byte-order mark.
    std::vector<std::string_view> Lines() const;

    /// The first separator at or after `from` and before `end`, else `end`. Both lie within the text.
    const char* Find(const char* from, const char* end) const
    {
        auto at = static_cast<size_t>(from - _text);
        const auto stopAt = static_cast<size_t>(end - _text);
        uint64_t word = _bits[at / kWordBits] >> at % kWordBits;
        while (word == 0) {
            at = (at / kWordBits + 1) * kWordBits;
            if (at >= stopAt)
                return end;
            word = _bits[at / kWordBits];
        }
        at += static_cast<size_t>(std::countr_zero(word));
        return at < stopAt ? _text + at : end;
    }

private:
    static constexpr size_t kWordBits = 64;

    const char* _text;
    size_t _size;
    /// One word more than the text needs, so that its end can be looked up too.
    std::vector<uint64_t> _bits;
    std::vector<uint64_t> _lineFeeds;
};

/// Cuts one line of a table into cells. It is not quite CSV: doubled quotes stay doubled, `""` is a cell of two
/// quotes, nothing follows a final comma, and a carriage return ends a cell and then yields an empty one.
class CellScanner {
public:
    /// `separators` is the map of a text that holds the line, often of many lines.
    CellScanner(std::string_view line, const SeparatorMap& separators)
        : _next{line.data()}, _end{line.data() + line.size()}, _separators{&separators}
    {
    }

    /// False once the line is used up. Inlined, as a table of many rows calls it for every cell.
    [[gnu::always_inline]] bool Next(std::string_view& cell)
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
        const char* stop = _separators->Find(_next, _end);
        cell = {_next, stop};
        _next = stop;
    }

    const char* _next;
    const char* _end;
    const SeparatorMap* _separators;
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
