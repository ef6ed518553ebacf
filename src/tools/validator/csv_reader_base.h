#pragma once

#include "core/prelude.h"

#include <map>

/// One table of a master-data folder as a grid of texts, for the validator. Every line gets its row key
/// ("LOW" and its number among the non-empty lines) as field 0, so the table's own fields start at column 1.
class CSVReaderBase {
public:
    /// Reads a file from disk. False when it cannot be read or a header repeats; `log` says why.
    bool LoadFile(const std::string& filename);
    /// The same for a text asset that the resource manager finds by name.
    bool LoadTextAsset(const std::string& filename);
    /// Parses text already in hand.
    bool _ConvertData(std::string_view csvFile);

    /// The row's cells, the row key first; none for a row key that is not in the table.
    std::vector<std::string> GetValues(const std::string& strLow) const;
    /// The empty text when the row key or the column is not in the table.
    std::string GetValue(const std::string& strLow, const std::string& strColumn) const;
    /// The cell, the empty text outside the grid.
    const std::string& Cell(int32_t column, int32_t row) const;
    void ClearData();
    static void DebugOutputGrid(const std::vector<std::vector<std::string>>& grid);

    /// Splits one line into fields by the table grammar: quoted fields may hold commas and doubled quotes.
    static std::vector<std::string> SplitLine(std::string_view line);

    /// [row][column], with one spare column and row beyond the table.
    std::vector<std::vector<std::string>> csvFileData;
    int32_t tableWidth = 0;
    int32_t tableHeight = 0;
    std::map<std::string, int32_t> column;
    std::map<std::string, int32_t> low;
    std::string log;

private:
    bool MarkColumnLow();
};
