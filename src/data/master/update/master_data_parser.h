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

    /// The separators of the text, a word for each 64 bytes and a bit for each byte, and one word for its end.
    const uint64_t* Words() const { return _bits.data(); }
    const char* Text() const { return _text; }

    static constexpr size_t kWordBits = 64;

private:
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
        : _next{line.data()},
          _end{line.data() + line.size()},
          _text{separators.Text()},
          _words{separators.Words()},
          _endAt{static_cast<size_t>(_end - _text)}
    {
        _Seek();
    }

    /// False once the line is used up. Inlined, as a table of many rows calls it for every cell.
    [[gnu::always_inline]] bool Next(std::string_view& cell)
    {
        if (_next == _end)
            return false;
        const char* closing = *_next == '"' ? _ClosingQuote(_next + 1, _end) : nullptr;
        if (closing) {
            cell = {_next + 1, closing};
            _next = closing + 1;
            _Seek();
        } else {
            _TakePlain(cell);
        }
        // Short of the end, the scanner stands on a separator here, the lowest of those left in the word.
        if (_next != _end && (*_next == ',' || cell.empty())) {
            ++_next;
            _separatorsLeft &= _separatorsLeft - 1;
        }
        return true;
    }

private:
    static constexpr size_t kWordBits = SeparatorMap::kWordBits;

    /// The quote that closes a cell whose text starts at `first`, if any. Static, so that a scanner's state stays in
    /// registers while cells are stored.
    static const char* _ClosingQuote(const char* first, const char* end);

    /// The separators of the word that holds the next byte, from that byte on. A line's cells take them one by one,
    /// where looking each up again from its position costs twice as much.
    void _Seek()
    {
        const auto at = static_cast<size_t>(_next - _text);
        _word = at / kWordBits;
        _separatorsLeft = _words[_word] >> at % kWordBits << at % kWordBits;
    }

    void _TakePlain(std::string_view& cell)
    {
        while (_separatorsLeft == 0) {
            if ((_word + 1) * kWordBits >= _endAt) {
                cell = {_next, _end};
                _next = _end;
                return;
            }
            _separatorsLeft = _words[++_word];
        }
        const size_t at = _word * kWordBits + static_cast<size_t>(std::countr_zero(_separatorsLeft));
        const char* stop = at < _endAt ? _text + at : _end;
        cell = {_next, stop};
        _next = stop;
    }

    const char* _next;
    const char* _end;
    const char* _text;      ///< That of the separators' map.
    const uint64_t* _words; ///< The map's.
    size_t _endAt;          ///< Where the line ends, counted from the start of the text.
    size_t _word = 0;
    uint64_t _separatorsLeft = 0;
};

/// Turns the text of a table into rows, matching the names in its header to the fields of the row type.
class MasterDataParser {
public:
    /// A bad cell is logged and leaves its field at the default. A text without a line feed is logged and gives
    /// nothing; one without a header throws a DataError. Given `image`, it makes there the rows' `Pack()` as it reads
    /// them, a few rows at a time while they are still in the cache.
    static std::optional<RecordArray> ParseCsv(std::string_view csv, RecordArray::Type dataType,
                                               std::string* image = nullptr);

    /// The lines that are not empty, less a leading byte-order mark.
    static std::vector<std::string_view> SplitLines(std::string_view csv);
    static std::vector<std::string> _SplitCsvLine(std::string_view line);
};

} // namespace MasterObject
