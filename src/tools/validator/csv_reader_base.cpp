#include "tools/validator/csv_reader_base.h"

#include "data/assets/resource_manager.h"
#include "engine/assets/bundle.h"
#include "engine/base/files.h"
#include "engine/base/text.h"

#include <algorithm>

namespace {

const std::string kEmpty;

bool EndsField(char c)
{
    return c == ',' || c == '\r' || c == '\n';
}

/// The end of a quoted field that starts at `start`, just past its closing quote, or npos when there is none. A
/// quoted field needs at least one character, and takes as many as it can while still finding its closing quote.
size_t QuotedEnd(std::string_view line, size_t start)
{
    if (start >= line.size() || line[start] != '"')
        return std::string_view::npos;
    // The greedy run of characters and doubled quotes, remembering where each doubled quote began.
    size_t at = start + 1;
    size_t tokens = 0;
    std::vector<std::pair<size_t, size_t>> doubled; // (position, tokens before it)
    while (at < line.size()) {
        if (line[at] != '"') {
            ++at;
        } else if (at + 1 < line.size() && line[at + 1] == '"') {
            doubled.emplace_back(at, tokens);
            at += 2;
        } else {
            break;
        }
        ++tokens;
    }
    if (at < line.size() && tokens > 0)
        return at + 1;
    // No closing quote: give back doubled quotes from the end until the first of a pair can close the field.
    for (auto it = doubled.rbegin(); it != doubled.rend(); ++it) {
        if (it->second > 0)
            return it->first + 1;
    }
    return std::string_view::npos;
}

} // namespace

std::vector<std::string> CSVReaderBase::SplitLine(std::string_view line)
{
    std::vector<std::string> fields;
    size_t at = 0;
    while (at < line.size()) {
        if (EndsField(line[at])) {
            fields.emplace_back();
            if (line[at] != ',')
                ++at; // a stray line break ends the empty field and nothing else
        } else if (const size_t end = QuotedEnd(line, at); end != std::string_view::npos) {
            fields.emplace_back(line.substr(at + 1, end - at - 2));
            at = end;
        } else {
            const size_t stop = std::min(line.find_first_of(",\r\n", at), line.size());
            fields.emplace_back(line.substr(at, stop - at));
            at = stop;
        }
        if (at < line.size() && line[at] == ',')
            ++at;
    }
    return fields;
}

bool CSVReaderBase::LoadFile(const std::string& filename)
{
    const std::optional<std::string> bytes = engine::Files::Read(filename);
    if (!bytes) {
        log += Format("파일을 읽을 수 없습니다. [{0}] \n", filename);
        return false;
    }
    return _ConvertData(*bytes);
}

bool CSVReaderBase::LoadTextAsset(const std::string& filename)
{
    const Shared<engine::TextAsset> file = ResourceManager::Instance()->Load<engine::TextAsset>(filename);
    if (!file) {
        log += Format("파일을 읽을 수 없습니다. [{0}] \n", filename);
        return false;
    }
    return _ConvertData(file->text);
}

bool CSVReaderBase::_ConvertData(std::string_view csvFile)
{
    ClearData();
    // Line breaks of any platform end a line; empty lines are no rows.
    std::vector<std::vector<std::string>> lines;
    size_t start = 0;
    while (start <= csvFile.size()) {
        size_t end = csvFile.find_first_of("\r\n", start);
        if (end == std::string_view::npos)
            end = csvFile.size();
        if (end > start) {
            const std::string keyed = Format("LOW{0},{1}", lines.size(), csvFile.substr(start, end - start));
            lines.push_back(SplitLine(keyed));
        }
        start = end + (csvFile.substr(end).starts_with("\r\n") ? 2 : 1);
    }

    tableHeight = static_cast<int32_t>(lines.size());
    for (const auto& fields : lines)
        tableWidth = std::max(tableWidth, static_cast<int32_t>(fields.size()));
    csvFileData.assign(tableHeight + 1, std::vector<std::string>(tableWidth + 1));
    for (int32_t r = 0; r < tableHeight; ++r) {
        for (size_t c = 0; c < lines[r].size(); ++c)
            csvFileData[r][c] = engine::Replace(lines[r][c], "\"\"", "\"");
    }
    return MarkColumnLow();
}

bool CSVReaderBase::MarkColumnLow()
{
    bool result = true;
    for (int32_t c = 0; c < tableWidth; ++c) {
        const std::string& header = Cell(c, 0);
        if (!column.emplace(header, c).second) {
            log += Format("중복된 컬럼 이름이 있습니다. [{0}] \n", header);
            result = false;
        }
    }
    for (int32_t r = 0; r < tableHeight; ++r)
        low[Cell(0, r)] = r;
    return result;
}

const std::string& CSVReaderBase::Cell(int32_t c, int32_t r) const
{
    if (r < 0 || c < 0 || r >= static_cast<int32_t>(csvFileData.size()) ||
        c >= static_cast<int32_t>(csvFileData[r].size()))
        return kEmpty;
    return csvFileData[r][c];
}

std::vector<std::string> CSVReaderBase::GetValues(const std::string& strLow) const
{
    const auto row = low.find(strLow);
    if (row == low.end())
        return {};
    const auto& cells = csvFileData[row->second];
    return {cells.begin(), cells.begin() + tableWidth};
}

std::string CSVReaderBase::GetValue(const std::string& strLow, const std::string& strColumn) const
{
    const auto row = low.find(strLow);
    const auto col = column.find(strColumn);
    if (row == low.end() || col == column.end())
        return {};
    return Cell(col->second, row->second);
}

void CSVReaderBase::ClearData()
{
    csvFileData.clear();
    column.clear();
    low.clear();
    tableWidth = tableHeight = 0;
}

void CSVReaderBase::DebugOutputGrid(const std::vector<std::vector<std::string>>& grid)
{
    std::string text;
    for (const auto& row : grid) {
        for (const std::string& cell : row)
            text += cell + "|";
        text += "\n";
    }
    Debug::Log(text);
}
