#pragma once

#include "data/master/master_array.h"

/// The rows of one table, side by side in memory, with their type known only at run time. Copies share the rows.
class RecordArray {
public:
    /// Stands for a row type: it makes an array of so many default rows.
    using Type = RecordArray (*)(size_t count);

    template <class Row>
    static RecordArray Of(size_t count)
    {
        return RecordArray{engine::TypeOf<Row>(), std::shared_ptr<Row[]>{new Row[count]}, count};
    }

    const engine::TypeInfo& RowType() const { return *_rowType; }
    size_t Count() const { return _count; }
    void* At(size_t index) const { return static_cast<char*>(_rows.get()) + index * _rowType->size; }

    /// Throws a DataError when the rows are of another type.
    template <class Row>
    MasterRows<Row> Share() const
    {
        _RequireType(engine::TypeOf<Row>());
        MasterRows<Row> rows;
        rows.reserve(_count);
        for (size_t i = 0; i < _count; ++i)
            rows.emplace_back(std::shared_ptr<Row>{_rows, static_cast<Row*>(At(i))});
        return rows;
    }

    /// A compact image of the rows, which is much quicker to read back than their text.
    std::string Pack() const;
    /// Throws a DataError when the image is damaged or was made from rows with other columns.
    static RecordArray Unpack(std::string_view image, Type type);

private:
    RecordArray(const engine::TypeInfo& rowType, std::shared_ptr<void> rows, size_t count)
        : _rowType{&rowType}, _rows{std::move(rows)}, _count{count}
    {
    }

    void _RequireType(const engine::TypeInfo& type) const;

    const engine::TypeInfo* _rowType;
    std::shared_ptr<void> _rows;
    size_t _count;
};
