/*
 * Loads a folder of table files into tableData, either in one go or one file a frame. Both ways
 * list the folder through FilesIn, parse through _Read and leave the first table under a key in
 * place. Parse problems gather in the log until Clear empties it together with the tables.
 */
#include "tools/validator/csv_data.h"

#include "engine/base/files.h"
#include "engine/base/stopwatch.h"
#include "engine/base/text.h"
#include "engine/scene/time.h"

#include <algorithm>
#include <filesystem>

ENGINE_REGISTER(CSVData, ReadTable_)

namespace {

/// The files directly in a folder, in name order so that every run reads them alike.
std::vector<std::string> FilesIn(const std::string& folder)
{
    std::vector<std::string> files;
    std::error_code error;
    // With an error code given, a folder that cannot be opened yields no entries instead of
    // throwing, so the callers just get an empty list.
    for (const auto& entry : std::filesystem::directory_iterator{folder, error}) {
        if (entry.is_regular_file())
            files.push_back(entry.path().string());
    }
    if (error)
        Debug::LogError(Format("Table folder cannot be read : {0} ({1})", folder, error.message()));
    std::ranges::sort(files);
    return files;
}

} // namespace

void CSVData::ReadTableFolder(const std::string& filePath, const std::vector<std::string>& exceptList)
{
    for (const std::string& file : FilesIn(filePath))
        ReadTable(file, exceptList, {});
}

void CSVData::ReadTable(const std::string& file, const std::vector<std::string>& exceptList,
                        const std::string& customFileName)
{
    if (file.empty() || (!engine::Contains(file, ".csv") && !engine::Contains(file, ".txt")))
        return;
    const engine::Stopwatch watch;
    const std::string stem = std::filesystem::path{file}.stem().string();
    // Exceptions are matched before lowering the case: "Item" keeps Item.csv out, "item" does not.
    if (std::ranges::find(exceptList, stem) != exceptList.end())
        return;
    const std::string name = engine::ToLower(stem);

    const Shared<CSVReaderBase> table = Make<CSVReaderBase>();
    _Read(file, name, *table);
    // A custom key is stored exactly as given, not lowered, so Find needs the same spelling.
    const std::string key = customFileName.empty() ? name : customFileName;
    if (tableData.contains(key))
        Debug::Log(Format("중복파일 발견 {0}", name));
    else
        tableData.Add(key, table);
    Debug::Log(Format("Load CSV file! : {0} {1}", name, watch.Seconds()));
}

// The path is taken by value because the routine outlives the call that starts it.
Routine CSVData::ReadTable_(std::string filePath)
{
    for (const std::string& file : FilesIn(filePath)) {
        if (!engine::Contains(file, ".csv"))
            continue;
        const std::string name = engine::ToLower(std::filesystem::path{file}.stem().string());
        const Shared<CSVReaderBase> table = Make<CSVReaderBase>();
        if (_Read(file, name, *table) && !tableData.contains(name))
            tableData.Add(name, table);
        // Waiting after each file spreads the load over frames, so tables become findable one by
        // one.
        co_await engine::NextFrame{};
    }
}

bool CSVData::_Read(const std::string& file, const std::string& name, CSVReaderBase& table)
{
    if (table.LoadFile(file))
        return true;
    log += Format("Table Load Error : {0} 를 파싱할 수 없습니다.\n{1}", file, table.log);
    Debug::LogError(log);
    return false;
}

void CSVData::Clear()
{
    tableData.clear();
    log.clear();
}

// The map keeps ownership of the table, so do not hold the pointer past Clear.
const CSVReaderBase* CSVData::Find(const std::string& key) const
{
    const Shared<CSVReaderBase>* table = tableData.Find(key);
    return table ? table->Get() : nullptr;
}
