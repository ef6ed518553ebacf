#pragma once

#include "data/master/update/record_array.h"

namespace MasterObject {

/// One table of the cache.
struct ParsedTable {
    /// Absent for a file that the client has no table for, or that held no line.
    std::optional<RecordArray> rows;
    /// What is stored of the rows.
    std::optional<std::string> image;

    ENGINE_RECORD(ParsedTable, image)
};

/// The cache: one version of the master data, as downloaded and as parsed.
struct MasterLocalData {
    /// Of two files for one table the first is kept.
    void AddTable(const std::string& name, std::optional<RecordArray> rows);
    /// The same with the rows' `Pack()`, made already.
    void AddTable(const std::string& name, std::optional<RecordArray> rows, std::string image);

    /// Turns the stored images back into rows. False when they do not fit the tables of this build, as after an update
    /// of the client; the archive must then be parsed again.
    bool RestoreTables();

    uint32_t version = 0;
    std::string data;                                ///< The archive.
    OrderedMap<std::string, ParsedTable> parsedData; ///< By table name.
    bool isDecompressed = false;                     ///< Whether `parsedData` is complete.

    ENGINE_RECORD(MasterLocalData, version, data, parsedData, isDecompressed)
};

} // namespace MasterObject
