#include "data/master/update/master_data_parser.h"

#include "core/debug.h"
#include "engine/base/text.h"

#include <algorithm>

namespace MasterObject {
namespace {

using Kind = engine::TypeInfo::Kind;

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

/// Converts a cell and stores it in a field. False, with the field untouched, when the cell does not fit.
using CellReader = bool (*)(std::string_view cell, const engine::TypeInfo& type, void* field);

bool ReadAny(std::string_view cell, const engine::TypeInfo& type, void* field)
{
    return type.Parse(cell, field);
}

bool ReadText(std::string_view cell, const engine::TypeInfo&, void* field)
{
    static_cast<std::string*>(field)->append(cell);
    return true;
}

/// Tables are nearly all short, plain decimals. With up to seven digits both the digits and the power of ten are
/// exact as floats, so one division gives the correctly rounded value. All else goes the long way.
template <class Number>
bool ReadShortNumber(std::string_view cell, const engine::TypeInfo& type, void* field)
{
    constexpr size_t kMaxLength = 7;
    if (cell.empty() || cell.size() > kMaxLength || cell == ".")
        return ReadAny(cell, type, field);

    uint32_t digits = 0;
    uint32_t scale = 0; // 0 until the decimal point.
    for (const char letter : cell) {
        if (letter >= '0' && letter <= '9') {
            digits = digits * 10 + (letter - '0');
            scale *= 10;
        } else if (letter == '.' && scale == 0 && std::floating_point<Number>) {
            scale = 1;
        } else {
            return ReadAny(cell, type, field);
        }
    }
    const auto value = static_cast<Number>(digits);
    *static_cast<Number*>(field) = scale > 1 ? value / static_cast<Number>(scale) : value;
    return true;
}

bool ReadBool(std::string_view cell, const engine::TypeInfo& type, void* field)
{
    return !engine::ParseNumber<int>(cell) && ReadAny(cell, type, field);
}

bool Refuse(std::string_view, const engine::TypeInfo&, void*)
{
    return false;
}

CellReader ReaderFor(const engine::TypeInfo& type)
{
    switch (type.kind) {
    case Kind::String: return ReadText;
    case Kind::Bool: return ReadBool;
    case Kind::Unsigned: return type.size == sizeof(uint32_t) ? ReadShortNumber<uint32_t> : ReadAny;
    case Kind::Real: return type.size == sizeof(float) ? ReadShortNumber<float> : ReadAny;
    case Kind::Signed:
    case Kind::Text: return ReadAny;
    default: return Refuse;
    }
}

/// Where the cells of one column go. A column that names no field has no reader.
struct Column {
    const engine::Field* field = nullptr;
    const engine::TypeInfo* type = nullptr;
    CellReader read = nullptr;
};

std::vector<Column> ReadHeader(std::string_view line, const engine::TypeInfo& rowType)
{
    std::vector<std::string> names = MasterDataParser::_SplitCsvLine(line);
    std::erase(names, "");
    Debug::LogFormat(kLogCategory, "MasterDataManager Parse Column [ {0} ]", engine::Join(names, ", "));

    std::vector<Column> columns;
    for (const std::string& name : names) {
        const engine::Field* field = rowType.fields().Find(name);
        columns.push_back(field ? Column{field, &field->type(), ReaderFor(field->type())} : Column{});
    }
    return columns;
}

void ReadRow(std::string_view line, std::span<const Column> columns, const RecordArray& rows, size_t index)
{
    void* row = rows.At(index);
    CellScanner scanner{line};
    std::string_view cell;
    for (const Column& column : columns) {
        if (!scanner.Next(cell))
            return;
        if (column.read && !column.read(cell, *column.type, column.field->In(row))) {
            Debug::LogErrorFormat("테이블:{0} column:{1} row:{2} 데이터가 잘못 입력되었습니다. : {3}",
                                  rows.RowType().Name(), column.field->name, index + 1, cell);
        }
    }
}

} // namespace

bool CellScanner::_TakeQuoted(std::string_view& cell)
{
    const char* first = _next + 1;
    const char* closing = nullptr;
    for (const char* quote = std::find(first, _end, '"'); quote != _end; quote = std::find(quote + 2, _end, '"')) {
        // Should the cell never close, it ends at the last quote that could have closed it.
        if (quote != first)
            closing = quote;
        if (quote + 1 == _end || quote[1] != '"')
            break;
    }
    if (!closing)
        return false;
    cell = {first, closing};
    _next = closing + 1;
    return true;
}

std::optional<RecordArray> MasterDataParser::ParseCsv(std::string_view csv, RecordArray::Type dataType)
{
    if (csv.find('\n') == std::string_view::npos) {
        Debug::LogErrorFormat("Invalid Master Data : {0}", dataType(0).RowType().Name());
        return std::nullopt;
    }
    const std::vector<std::string_view> lines = SplitLines(csv);
    if (lines.empty())
        throw engine::DataError("The table has no header");

    RecordArray rows = dataType(lines.size() - 1);
    const std::vector<Column> columns = ReadHeader(lines.front(), rows.RowType());
    for (size_t index = 0; index < rows.Count(); ++index)
        ReadRow(lines[index + 1], columns, rows, index);
    Debug::Log(kLogCategory, "MasterDataManager Parse Done");
    return rows;
}

std::vector<std::string_view> MasterDataParser::SplitLines(std::string_view csv)
{
    if (csv.starts_with(kByteOrderMark))
        csv.remove_prefix(kByteOrderMark.size());
    std::vector<std::string_view> lines;
    while (!csv.empty()) {
        const std::string_view line = csv.substr(0, csv.find('\n'));
        if (!line.empty())
            lines.push_back(line);
        csv.remove_prefix(std::min(line.size() + 1, csv.size()));
    }
    return lines;
}

std::vector<std::string> MasterDataParser::_SplitCsvLine(std::string_view line)
{
    std::vector<std::string> cells;
    CellScanner scanner{line};
    for (std::string_view cell; scanner.Next(cell);)
        cells.emplace_back(cell);
    return cells;
}

} // namespace MasterObject
