#include "data/master/update/record_array.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <span>

// An image is the layout of a row as text, the number of rows, and then each row: a bit for each column, set where
// the cell differs from the one above it, and those cells. Most cells of a table repeat the row before.

namespace {

using engine::DataError;
using Kind = engine::TypeInfo::Kind;

/// Whether so many bytes at each are the same. Cells are mostly short, and a call to compare them costs more than
/// comparing them: up to 16 bytes are read as two words that may overlap.
bool HasSameBytes(const char* first, const char* second, size_t size)
{
    const auto word = [](const char* at) {
        uint64_t bits;
        std::memcpy(&bits, at, sizeof bits);
        return bits;
    };
    const auto half = [](const char* at) {
        uint32_t bits;
        std::memcpy(&bits, at, sizeof bits);
        return bits;
    };
    if (size >= sizeof(uint64_t)) {
        if (size > 2 * sizeof(uint64_t))
            return std::memcmp(first, second, size) == 0;
        const size_t last = size - sizeof(uint64_t);
        return ((word(first) ^ word(second)) | (word(first + last) ^ word(second + last))) == 0;
    }
    if (size >= sizeof(uint32_t)) {
        const size_t last = size - sizeof(uint32_t);
        return ((half(first) ^ half(second)) | (half(first + last) ^ half(second + last))) == 0;
    }
    for (size_t i = 0; i < size; ++i) {
        if (first[i] != second[i])
            return false;
    }
    return true;
}

struct Column {
    ptrdiff_t offset;
    size_t size;
    bool isText;
    /// Plain bytes 32 bits wide, as nearly all are: a comparison of known size is a single instruction.
    bool isWord;

    char* In(void* row) const { return static_cast<char*>(row) + offset; }
    std::string& TextIn(void* row) const { return *reinterpret_cast<std::string*>(In(row)); }

    uint32_t Word(void* row) const
    {
        uint32_t word;
        std::memcpy(&word, In(row), sizeof word);
        return word;
    }

    bool IsSame(void* row, void* other) const
    {
        if (isText) {
            const std::string& text = TextIn(row);
            const std::string& otherText = TextIn(other);
            return text.size() == otherText.size() && HasSameBytes(text.data(), otherText.data(), text.size());
        }
        if (isWord)
            return Word(row) == Word(other);
        return HasSameBytes(In(row), In(other), size);
    }
};

/// Only columns that are texts or plain bytes can be filled from a table, so only they are stored.
bool IsStored(const engine::TypeInfo& type)
{
    return type.kind == Kind::String || type.kind == Kind::Signed || type.kind == Kind::Unsigned ||
           type.kind == Kind::Real || *type.id == typeid(DateTime);
}

std::vector<Column> ColumnsOf(const engine::TypeInfo& rowType)
{
    std::vector<Column> columns;
    for (const engine::Field& field : rowType.fields()) {
        if (!IsStored(field.type()))
            throw std::logic_error(Format("The column {0} of {1} cannot be cached", field.name, rowType.Name()));
        const bool isText = field.type().kind == Kind::String;
        columns.push_back({field.offset, field.type().size, isText, !isText && field.type().size == sizeof(uint32_t)});
    }
    return columns;
}

std::string LayoutOf(const engine::TypeInfo& rowType)
{
    std::string layout;
    for (const engine::Field& field : rowType.fields()) {
        layout += field.name;
        layout += ':';
        layout += std::to_string(static_cast<int>(field.type().kind));
        layout += ':';
        layout += std::to_string(field.type().size);
        layout += ' ';
    }
    return layout;
}

size_t MaskSize(const std::vector<Column>& columns)
{
    return columns.size() / 8 + 1;
}

void PutCount(std::string& image, size_t count)
{
    const auto number = static_cast<uint32_t>(count);
    image.append(reinterpret_cast<const char*>(&number), sizeof number);
}

void PutText(std::string& image, std::string_view text)
{
    PutCount(image, text.size());
    image += text;
}

/// Writes at `out` the mask of a row and the cells that differ from those of the row above, all of them in the first
/// row, and gives the end of what it wrote. There must be room for the mask and every cell.
template <bool kIsFirst>
char* PutRow(std::span<const Column> columns, void* row, void* above, char* out, size_t maskSize)
{
    constexpr size_t kWordBits = 64;
    char* const mask = out;
    out += maskSize;
    // The mask is made a word at a time, for as many columns as a word has bits.
    for (size_t first = 0; first < maskSize; first += sizeof(uint64_t)) {
        uint64_t bits = 0;
        const size_t end = std::min(columns.size(), (first + sizeof bits) * 8);
        for (size_t i = first * 8; i < end; ++i) {
            const Column& column = columns[i];
            bool differs = kIsFirst;
            if (column.isWord) {
                // Written whether or not it differs, so that the loop does not branch on the data.
                const uint32_t word = column.Word(row);
                std::memcpy(out, &word, sizeof word);
                if constexpr (!kIsFirst)
                    differs = word != column.Word(above);
                out += differs ? sizeof word : 0;
            } else if (kIsFirst || !column.IsSame(row, above)) {
                differs = true;
                if (column.isText) {
                    const std::string& text = column.TextIn(row);
                    const auto size = static_cast<uint32_t>(text.size());
                    std::memcpy(out, &size, sizeof size);
                    std::memcpy(out + sizeof size, text.data(), text.size());
                    out += sizeof size + text.size();
                } else {
                    std::memcpy(out, column.In(row), column.size);
                    out += column.size;
                }
            }
            bits |= uint64_t{differs} << i % kWordBits;
        }
        for (size_t byte = 0; byte < sizeof bits && first + byte < maskSize; ++byte)
            mask[first + byte] = static_cast<char>(bits >> 8 * byte);
    }
    return out;
}

std::string_view Take(std::string_view& image, size_t size)
{
    if (size > image.size())
        throw DataError("A cached table is cut short");
    return std::exchange(image, image.substr(size)).substr(0, size);
}

uint32_t TakeCount(std::string_view& image)
{
    uint32_t count;
    std::memcpy(&count, Take(image, sizeof count).data(), sizeof count);
    return count;
}

std::string_view TakeText(std::string_view& image)
{
    return Take(image, TakeCount(image));
}

} // namespace

std::string RecordArray::Pack() const
{
    RecordPacker packer{*this, 0};
    packer.PackUpTo(_count);
    return packer.TakeImage();
}

struct RecordPacker::Columns {
    std::vector<Column> all;
    std::vector<Column> texts;
    size_t maskSize = 0;
    /// The most that a row takes but for its texts' bytes: its mask, every other cell and the texts' sizes.
    size_t rowSize = 0;
};

RecordPacker::RecordPacker(const RecordArray& rows, size_t textBytes)
    : _rows{rows}, _columns{std::make_unique<Columns>()}
{
    Columns& columns = *_columns;
    columns.all = ColumnsOf(rows.RowType());
    columns.maskSize = MaskSize(columns.all);
    columns.rowSize = columns.maskSize;
    for (const Column& column : columns.all) {
        columns.rowSize += column.isText ? sizeof(uint32_t) : column.size;
        if (column.isText)
            columns.texts.push_back(column);
    }
    PutText(_image, LayoutOf(rows.RowType()));
    PutCount(_image, rows.Count());
    // Room is only set aside here: what is not written is never touched.
    _image.reserve(_image.size() + rows.Count() * columns.rowSize + textBytes);
}

RecordPacker::~RecordPacker() = default;

void RecordPacker::PackUpTo(size_t end)
{
    const Columns& columns = *_columns;
    // The most that the rows can take, were no cell the same as the one above. They are written through a pointer
    // into that room, which is neither cleared nor moved as they go, and then copied to the image in one piece.
    size_t room = (end - _packed) * columns.rowSize;
    for (size_t index = _packed; index < end; ++index) {
        for (const Column& column : columns.texts)
            room += column.TextIn(_rows.At(index)).size();
    }
    if (room > _runRoom) {
        _runRoom = std::max(room, 2 * _runRoom);
        _run = std::make_unique_for_overwrite<char[]>(_runRoom);
    }
    char* const run = _run.get();
    char* out = run;
    size_t index = _packed;
    if (index == 0 && index < end)
        out = PutRow<true>(columns.all, _rows.At(index++), nullptr, out, columns.maskSize);
    for (; index < end; ++index)
        out = PutRow<false>(columns.all, _rows.At(index), _rows.At(index - 1), out, columns.maskSize);
    _image.append(run, static_cast<size_t>(out - run));
    _packed = end;
}

std::string RecordPacker::TakeImage()
{
    return std::exchange(_image, {});
}

RecordArray RecordArray::Unpack(std::string_view image, Type type)
{
    const engine::TypeInfo& rowType = type(0).RowType();
    const std::vector<Column> columns = ColumnsOf(rowType);
    if (TakeText(image) != LayoutOf(rowType))
        throw DataError("A cached table has other columns than " + rowType.Name());
    const size_t count = TakeCount(image);
    if (count > image.size() / MaskSize(columns))
        throw DataError("A cached table is cut short");

    RecordArray rows = type(count);
    for (size_t index = 0; index < count; ++index) {
        void* row = rows.At(index);
        if (index > 0)
            rowType.assign(row, rows.At(index - 1));
        const std::string_view mask = Take(image, MaskSize(columns));
        for (size_t i = 0; i < columns.size(); ++i) {
            const Column& column = columns[i];
            if (!(mask[i / 8] & 1 << i % 8))
                continue;
            if (column.isText)
                column.TextIn(row) = TakeText(image);
            else
                std::memcpy(column.In(row), Take(image, column.size).data(), column.size);
        }
    }
    return rows;
}

void RecordArray::_RequireType(const engine::TypeInfo& type) const
{
    if (*type.id != *_rowType->id)
        throw DataError(Format("Rows of {0} are not rows of {1}", _rowType->Name(), type.Name()));
}
