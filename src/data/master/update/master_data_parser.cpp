#include "data/master/update/master_data_parser.h"

#include "core/debug.h"
#include "engine/base/text.h"

#include <algorithm>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace MasterObject {
namespace {

using Kind = engine::TypeInfo::Kind;

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr size_t kSeparatorBlock = 64;
/// So many rows of a large table fill a few kilobytes, which are still in the nearest cache when they are packed.
constexpr size_t kRowsAPack = 16;

bool ReadAny(std::string_view cell, const engine::TypeInfo& type, void* field)
{
    return type.Parse(cell, field);
}

bool ReadText(std::string_view cell, const engine::TypeInfo&, void* field)
{
    static_cast<std::string*>(field)->append(cell);
    return true;
}

/// Tables are nearly all short, plain decimals. With up to seven characters both the digits and the power of ten are
/// exact as floats, so one division gives the correctly rounded value. All else goes the long way, which reads a
/// leading minus sign as well: a number that may be negative takes one here too.
template <class Number>
bool ReadShortNumber(std::string_view cell, const engine::TypeInfo& type, void* field)
{
    constexpr size_t kMaxLength = 7;
    constexpr float kPowersOfTen[kMaxLength] = {1, 10, 100, 1'000, 10'000, 100'000, 1'000'000};
    if (cell.empty() || cell.size() > kMaxLength)
        return ReadAny(cell, type, field);

    uint32_t digits = 0;
    size_t point = cell.size(); // Where the decimal point is; the end when there is none.
    bool negative = false;
    for (size_t i = 0; i < cell.size(); ++i) {
        const auto digit = static_cast<uint32_t>(static_cast<unsigned char>(cell[i]) - '0');
        if (digit < 10) {
            digits = digits * 10 + digit;
        } else if (cell[i] == '.' && point == cell.size() && std::floating_point<Number> &&
                   cell.size() > 1 + size_t{negative}) {
            point = i;
        } else if (std::is_signed_v<Number> && i == 0 && cell[i] == '-' && cell.size() > 1) {
            negative = true;
        } else {
            return ReadAny(cell, type, field);
        }
    }
    const auto value = static_cast<Number>(digits);
    const size_t decimals = point < cell.size() ? cell.size() - point - 1 : 0;
    const Number number = decimals > 0 ? value / static_cast<Number>(kPowersOfTen[decimals]) : value;
    if constexpr (std::is_signed_v<Number>)
        *static_cast<Number*>(field) = negative ? -number : number;
    else
        *static_cast<Number*>(field) = number;
    return true;
}

bool ReadBool(std::string_view cell, const engine::TypeInfo& type, void* field)
{
    return !engine::ParseNumber<int>(cell) && ReadAny(cell, type, field);
}

/// How the cells of a column are read.
enum class Reader : uint8_t { None, Text, Bool, Signed, Unsigned, Real, Any, Refuse };

Reader ReaderFor(const engine::TypeInfo& type)
{
    switch (type.kind) {
    case Kind::String: return Reader::Text;
    case Kind::Bool: return Reader::Bool;
    case Kind::Signed: return type.size == sizeof(int32_t) ? Reader::Signed : Reader::Any;
    case Kind::Unsigned: return type.size == sizeof(uint32_t) ? Reader::Unsigned : Reader::Any;
    case Kind::Real: return type.size == sizeof(float) ? Reader::Real : Reader::Any;
    case Kind::Text: return Reader::Any;
    default: return Reader::Refuse;
    }
}

/// Where the cells of one column go. A column that names no field is not read.
struct Column {
    ptrdiff_t offset = 0; ///< The field's, kept here since every cell needs it.
    const engine::Field* field = nullptr;
    const engine::TypeInfo* type = nullptr;
    Reader reader = Reader::None;
};

/// Converts a cell and stores it in the column's field of the row. False, with the field untouched, when the cell
/// does not fit.
bool Read(const Column& column, std::string_view cell, void* row)
{
    void* field = static_cast<char*>(row) + column.offset;
    switch (column.reader) {
    case Reader::None: return true;
    case Reader::Text: return ReadText(cell, *column.type, field);
    case Reader::Bool: return ReadBool(cell, *column.type, field);
    case Reader::Signed: return ReadShortNumber<int32_t>(cell, *column.type, field);
    case Reader::Unsigned: return ReadShortNumber<uint32_t>(cell, *column.type, field);
    case Reader::Real: return ReadShortNumber<float>(cell, *column.type, field);
    case Reader::Any: return ReadAny(cell, *column.type, field);
    case Reader::Refuse: return false;
    }
    return false;
}

std::vector<Column> ReadHeader(std::string_view line, const engine::TypeInfo& rowType)
{
    std::vector<std::string> names = MasterDataParser::_SplitCsvLine(line);
    std::erase(names, "");
    Debug::LogFormat(kLogCategory, "MasterDataManager Parse Column [ {0} ]", engine::Join(names, ", "));

    std::vector<Column> columns;
    for (const std::string& name : names) {
        const engine::Field* field = rowType.fields().Find(name);
        columns.push_back(field ? Column{field->offset, field, &field->type(), ReaderFor(field->type())} : Column{});
    }
    return columns;
}

void ReadRow(const SeparatorMap& separators, std::string_view line, std::span<const Column> columns,
             const RecordArray& rows, size_t index)
{
    void* row = rows.At(index);
    CellScanner scanner{line, separators};
    std::string_view cell;
    for (const Column& column : columns) {
        if (!scanner.Next(cell))
            return;
        if (!Read(column, cell, row)) {
            Debug::LogErrorFormat("테이블:{0} column:{1} row:{2} 데이터가 잘못 입력되었습니다. : {3}",
                                  rows.RowType().Name(), column.field->name, index + 1, cell);
        }
    }
}

/// A bit for each of so many bytes that is a separator, and one for each that is a line feed.
struct BlockMasks {
    uint64_t separators = 0;
    uint64_t lineFeeds = 0;
};

BlockMasks MasksOf(const char* block)
{
    BlockMasks masks;
#if defined(__SSE2__)
    const __m128i comma = _mm_set1_epi8(',');
    const __m128i carriageReturn = _mm_set1_epi8('\r');
    const __m128i lineFeed = _mm_set1_epi8('\n');
    for (size_t i = 0; i < kSeparatorBlock; i += sizeof(__m128i)) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + i));
        const __m128i feeds = _mm_cmpeq_epi8(bytes, lineFeed);
        const __m128i hits =
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, comma), _mm_cmpeq_epi8(bytes, carriageReturn)), feeds);
        masks.separators |= uint64_t(uint32_t(_mm_movemask_epi8(hits))) << i;
        masks.lineFeeds |= uint64_t(uint32_t(_mm_movemask_epi8(feeds))) << i;
    }
#else
    for (size_t i = 0; i < kSeparatorBlock; ++i) {
        if (block[i] == ',' || block[i] == '\r' || block[i] == '\n')
            masks.separators |= uint64_t(1) << i;
        if (block[i] == '\n')
            masks.lineFeeds |= uint64_t(1) << i;
    }
#endif
    return masks;
}

} // namespace

SeparatorMap::SeparatorMap(std::string_view text)
    : _text{text.data()},
      _size{text.size()},
      _bits(text.size() / kWordBits + 1),
      _lineFeeds(text.size() / kWordBits + 1)
{
    static_assert(kWordBits == kSeparatorBlock);
    size_t word = 0;
    const auto keep = [&](BlockMasks masks) {
        _bits[word] = masks.separators;
        _lineFeeds[word] = masks.lineFeeds;
    };
    for (; (word + 1) * kWordBits <= text.size(); ++word)
        keep(MasksOf(text.data() + word * kWordBits));
    // The last, partial block is copied out, so that nothing past the text is read.
    if (const size_t rest = text.size() - word * kWordBits; rest > 0) {
        char tail[kWordBits] = {};
        std::memcpy(tail, text.data() + word * kWordBits, rest);
        keep(MasksOf(tail));
    }
}

std::vector<std::string_view> SeparatorMap::Lines() const
{
    size_t count = 1;
    for (const uint64_t word : _lineFeeds)
        count += static_cast<size_t>(std::popcount(word));
    std::vector<std::string_view> lines;
    lines.reserve(count);

    const char* const end = _text + _size;
    const char* start =
        std::string_view{_text, _size}.starts_with(kByteOrderMark) ? _text + kByteOrderMark.size() : _text;
    for (size_t word = 0; word < _lineFeeds.size(); ++word) {
        for (uint64_t feeds = _lineFeeds[word]; feeds != 0; feeds &= feeds - 1) {
            const char* feed = _text + word * kWordBits + static_cast<size_t>(std::countr_zero(feeds));
            if (feed > start)
                lines.emplace_back(start, feed);
            start = feed + 1;
        }
    }
    if (start < end)
        lines.emplace_back(start, end);
    return lines;
}

const char* CellScanner::_ClosingQuote(const char* first, const char* end)
{
    const char* closing = nullptr;
    for (const char* quote = std::find(first, end, '"'); quote != end; quote = std::find(quote + 2, end, '"')) {
        // Should the cell never close, it ends at the last quote that could have closed it.
        if (quote != first)
            closing = quote;
        if (quote + 1 == end || quote[1] != '"')
            break;
    }
    return closing;
}

std::optional<RecordArray> MasterDataParser::ParseCsv(std::string_view csv, RecordArray::Type dataType,
                                                      std::string* image)
{
    if (csv.find('\n') == std::string_view::npos) {
        Debug::LogErrorFormat("Invalid Master Data : {0}", dataType(0).RowType().Name());
        return std::nullopt;
    }
    const SeparatorMap separators{csv};
    const std::vector<std::string_view> lines = separators.Lines();
    if (lines.empty())
        throw engine::DataError("The table has no header");

    RecordArray rows = dataType(lines.size() - 1);
    const std::vector<Column> columns = ReadHeader(lines.front(), rows.RowType());
    // The texts of the rows are parts of the table's text, so that is room enough for them.
    std::optional<RecordPacker> packer;
    if (image)
        packer.emplace(rows, csv.size());
    for (size_t first = 0; first < rows.Count(); first += kRowsAPack) {
        const size_t end = std::min(rows.Count(), first + kRowsAPack);
        for (size_t index = first; index < end; ++index)
            ReadRow(separators, lines[index + 1], columns, rows, index);
        if (packer)
            packer->PackUpTo(end);
    }
    if (packer)
        *image = packer->TakeImage();
    Debug::Log(kLogCategory, "MasterDataManager Parse Done");
    return rows;
}

std::vector<std::string_view> MasterDataParser::SplitLines(std::string_view csv)
{
    return SeparatorMap{csv}.Lines();
}

std::vector<std::string> MasterDataParser::_SplitCsvLine(std::string_view line)
{
    std::vector<std::string> cells;
    const SeparatorMap separators{line};
    CellScanner scanner{line, separators};
    for (std::string_view cell; scanner.Next(cell);)
        cells.emplace_back(cell);
    return cells;
}

} // namespace MasterObject
