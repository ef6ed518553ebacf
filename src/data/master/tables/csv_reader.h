#pragma once

#include "core/prelude.h"

/// A table text that ships inside the client. Unlike master data it is read by position: its columns are the fields of
/// the row type, in order, and its header is ignored.
class CSVReader {
public:
    /// A missing text is a table without rows.
    static CSVReader LoadFile(const std::string& filename);

    explicit CSVReader(std::string_view csvText);

    /// The number of lines, the header included.
    size_t tableHeight() const { return csvFileData.size(); }

    /// Fills a row from one line, passing over the fields that the text has no column for. A line that ends early
    /// leaves the other fields at their defaults; so does a bad cell, which is logged.
    void ReadRow(size_t line, const engine::TypeInfo& rowType, void* row,
                 std::span<const std::string_view> absentColumns) const;

private:
    std::vector<std::vector<std::string>> csvFileData;
};
