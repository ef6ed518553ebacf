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

    /// A compact image of the rows, which is much quicker to read back than their text. `RecordPacker` makes the same
    /// image as the rows are filled.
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

/// Makes the image that `RecordArray::Pack` gives, a run of rows at a time, so that rows just filled are packed while
/// they are still in the cache rather than read back from memory once all are.
class RecordPacker {
public:
    /// `textBytes` is room for the rows' texts, ahead of growing: the image is exact whatever it is.
    RecordPacker(const RecordArray& rows, size_t textBytes);
    ~RecordPacker();
    RecordPacker(const RecordPacker&) = delete;
    RecordPacker& operator=(const RecordPacker&) = delete;

    /// Adds the rows after those already packed, up to `end`.
    void PackUpTo(size_t end);
    /// The image of the rows packed so far, handed over: the packer holds an empty one afterwards.
    std::string TakeImage();

private:
    struct Columns;

    const RecordArray& _rows;
    std::unique_ptr<Columns> _columns;
    /// The image, which grows only by whole runs of rows.
    std::string _image;
    /// Where a run of rows is written before it joins the image: room for the most it can take, kept from run to run
    /// and so still in the nearest cache when it is copied.
    std::unique_ptr<char[]> _run;
    size_t _runRoom = 0;
    size_t _packed = 0;
};
