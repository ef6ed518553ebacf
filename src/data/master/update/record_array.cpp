#include "data/master/update/record_array.h"

#include <cstring>

// An image is the layout of a row as text, the number of rows, and then each row: a bit for each column, set where
// the cell differs from the one above it, and those cells. Most cells of a table repeat the row before.

namespace {

using engine::DataError;
using Kind = engine::TypeInfo::Kind;

struct Column {
    ptrdiff_t offset;
    size_t size;
    bool isText;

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
        if (isText)
            return TextIn(row) == TextIn(other);
        // Nearly all are 32 bits wide, and a comparison of known size is a single instruction.
        if (size == sizeof(uint32_t))
            return Word(row) == Word(other);
        return std::memcmp(In(row), In(other), size) == 0;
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
        columns.push_back({field.offset, field.type().size, field.type().kind == Kind::String});
    }
    return columns;
}

std::string LayoutOf(const engine::TypeInfo& rowType)
{
    std::string layout;
    for (const engine::Field& field : rowType.fields())
        layout += Format("{0}:{1}:{2} ", field.name, field.type().kind, field.type().size);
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
    const std::vector<Column> columns = ColumnsOf(*_rowType);
    std::string image;
    PutText(image, LayoutOf(*_rowType));
    PutCount(image, _count);
    image.reserve(_count * _rowType->size);
    for (size_t index = 0; index < _count; ++index) {
        void* row = At(index);
        void* above = index > 0 ? At(index - 1) : nullptr;
        const size_t mask = image.size();
        image.append(MaskSize(columns), '\0');
        for (size_t i = 0; i < columns.size(); ++i) {
            const Column& column = columns[i];
            if (above && column.IsSame(row, above))
                continue;
            image[mask + i / 8] |= static_cast<char>(1 << i % 8);
            if (column.isText)
                PutText(image, column.TextIn(row));
            else
                image.append(column.In(row), column.size);
        }
    }
    return image;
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
