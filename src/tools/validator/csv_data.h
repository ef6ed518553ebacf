#pragma once

#include "tools/validator/csv_reader_base.h"

/// The tables that the validator checks, by key: a file's name without extension in lower case, or the key its
/// caller gave (the localisation tables go by their paths).
class CSVData : public Component {
public:
    /// Every file directly in the folder.
    void ReadTableFolder(const std::string& filePath, const std::vector<std::string>& exceptList);
    /// Reads one ".csv" or ".txt" file unless its name is excepted. A table that reads badly is kept all the same.
    void ReadTable(const std::string& file, const std::vector<std::string>& exceptList,
                   const std::string& customFileName);
    /// The folder's ".csv" files, one a frame; here a table that reads badly is left out.
    Routine ReadTable_(std::string filePath);
    void Clear();

    /// Null when no table has that key.
    const CSVReaderBase* Find(const std::string& key) const;

    OrderedMap<std::string, Shared<CSVReaderBase>> tableData;
    std::string log;

private:
    /// False when reading reported a problem, which goes to the log.
    bool _Read(const std::string& file, const std::string& name, CSVReaderBase& table);

    ENGINE_COMPONENT(CSVData, Component)
};
