/*
 * Runs the table check from the paths file to the report. StartValidate empties the state, reads
 * the paths and loads bundles, tables and schema; Validate then passes the values of each ruled
 * column to validatorFn. Failures gather as lines in log, which _WriteReport puts into the report
 * file. An empty bundle, table or schema path skips that input, while an empty report path means
 * an error log and no file.
 */
#include "tools/validator/zq_csv_validator.h"

#include "engine/base/files.h"
#include "engine/base/text.h"

ENGINE_REGISTER(zqCSVValidator, StartValidate, Load_)

namespace {

constexpr int kPathLines = 6;

/// A cell's values: a bracketed or comma list gives its items, a single value its "/" parts.
std::vector<std::string> ValuesOf(const std::string& cell)
{
    std::vector<std::string> parts;
    std::string part;
    for (const char c : cell) {
        if (c == '[' || c == ']' || c == ',') {
            if (!part.empty())
                parts.push_back(std::exchange(part, {}));
        } else {
            part += c;
        }
    }
    if (!part.empty())
        parts.push_back(part);
    // An empty cell or "[]" still gives one empty value, so that the rules get to judge it.
    if (parts.empty())
        return {std::string{}};
    // Slashes are split only in a lone part: "[a/b,c]" gives "a/b" and "c", while "a/b" gives "a"
    // and "b".
    if (parts.size() > 1)
        return parts;
    std::vector<std::string> pieces;
    for (std::string& piece : engine::Split(parts.front(), '/')) {
        if (!piece.empty())
            pieces.push_back(std::move(piece));
    }
    return pieces;
}

} // namespace

void zqCSVValidator::StartValidate()
{
    _Clear();
    SetPath();
    _Load();
}

Routine zqCSVValidator::Load_()
{
    // Each wait lasts until the child routine has finished, so Validate finds the bundles and
    // tables complete.
    if (!_assetBundlePath.empty())
        co_await StartRoutine(validatorAssetFileChecker->LoadBundle_(_assetBundlePath));
    if (!_tablePath.empty())
        co_await StartRoutine(tableReader->ReadTable_(_tablePath));
    if (!_validatorSchemaFilePath.empty())
        validatorSchema->LoadSchema(_validatorSchemaFilePath);
    Validate();
}

void zqCSVValidator::_Clear()
{
    log.clear();
    tableReader->Clear();
    validatorAssetFileChecker->Clear();
    // Made anew because a schema object adds to what it holds: rules and problems of an earlier
    // run would be joined with the new ones. Each new validatorFn needs its validator set again.
    validatorSchema = Make<CSVValidatorSchema>();
    validatorFn = Make<CSV_Validator_Funtion>();
    validatorFn->validator = this;
}

bool zqCSVValidator::SetPath()
{
    const std::string file = Format("{0}{1}{2}", dataFolder.string(), "/03_TestAssets/Validator", "/Paths.txt");
    CSVReaderBase paths;
    if (!paths.LoadFile(file)) {
        Debug::LogError(Format("경로파일을 읽어올수 없습니다. : {0}", file));
        return false;
    }
    if (paths.tableHeight < kPathLines) {
        // Reading on would run past the lines: the file is reported and the paths stay as they were.
        Debug::LogError(
            Format("경로파일에는 경로가 {0}줄 있어야 합니다 ({1}줄). : {2}", kPathLines, paths.tableHeight, file));
        return false;
    }
    const auto path = [&](int line) {
        std::string given{engine::Trim(paths.Cell(2, line))};
        // An empty entry must stay empty. Joined to dataFolder it would name that folder, and the
        // later empty() tests would no longer skip it.
        if (given.empty() || engine::Path{given}.is_absolute())
            return given;
        // With dataFolder "/data", "../out/log.csv" becomes "/out/log.csv". This works on the text
        // alone, so the file need not exist yet.
        return (dataFolder / given).lexically_normal().string();
    };
    _tablePath = path(0);
    _validatorSchemaFilePath = path(1);
    _assetBundlePath = path(2);
    _localizationFilePath = path(3);
    _assetLocalizationFilePath = path(4);
    _saveLogFilePath = path(5);
    return true;
}

void zqCSVValidator::_Load()
{
    if (!_assetBundlePath.empty())
        validatorAssetFileChecker->LoadBundle(_assetBundlePath);
    if (!_tablePath.empty()) {
        tableReader->ReadTableFolder(_tablePath, exceptTableCheckList);
        tableReader->ReadTable(_localizationFilePath, exceptTableCheckList, _localizationFilePath);
        tableReader->ReadTable(_assetLocalizationFilePath, exceptTableCheckList, _assetLocalizationFilePath);
    }
    if (!_validatorSchemaFilePath.empty())
        validatorSchema->LoadSchema(_validatorSchemaFilePath);
    Validate();
}

void zqCSVValidator::Validate()
{
    // Unusable rules come first and have no row, id or cell: one for table item and column hp
    // starts "item,/ID:,hp,,".
    for (const auto& problem : validatorSchema->problems)
        _Report(problem.table, {}, {}, problem.column, {}, problem.error);
    for (const auto& [key, rules] : validatorSchema->CSVSchema) {
        // Rules for a table that the reader does not find are passed over without a report line.
        if (const CSVReaderBase* table = tableReader->Find(key))
            _ValidateTable(key, *table, rules);
    }
    _WriteReport();
}

void zqCSVValidator::_ValidateTable(const std::string& key, const CSVReaderBase& table,
                                    const CSVValidatorSchemaData& rules)
{
    // Pairs have to last from rule to rule, since a bundle column and its asset column are checked
    // in separate passes over the rows. They must not reach the next table, where the same row ids
    // can occur again.
    validatorFn->Reset();
    for (const CSVValidatorSchemaDataSet& rule : rules.data) {
        const auto column = table.column.find(rule.columName);
        if (column == table.column.end())
            continue;
        for (int32_t row = 1; row < table.tableHeight; ++row) {
            const std::string& cell = table.Cell(column->second, row);
            const std::string& rowKey = table.Cell(0, row);
            // A cell can bring several report lines, one for each failing value, and each shows
            // the whole cell.
            for (const std::string& value : ValuesOf(cell)) {
                std::string error;
                if (!validatorFn->CSV_Validate_Fn(key, rowKey, rule.columName, rule.function, value, rule.param, error))
                    _Report(key, rowKey, table.Cell(1, row), rule.columName, cell, error);
            }
        }
    }
}

void zqCSVValidator::_Report(const std::string& table, const std::string& row, const std::string& id,
                             const std::string& column, const std::string& cell, const std::string& error)
{
    log += Format("{0},{1}/ID:{2},{3},{4},{5} \n", table, row, id, column, cell, error);
}

void zqCSVValidator::_WriteReport()
{
    if (_saveLogFilePath.empty()) {
        Debug::LogError("The validator's report path is empty: nothing is written");
        return;
    }
    const engine::Path report = _saveLogFilePath;
    // The caption goes into log as well, so Log() then matches the file; after a run without
    // problems log stays empty. A second call would add another caption, which _Clear prevents
    // between runs.
    if (log.empty())
        engine::Files::Write(report, kNoProblem);
    else
        engine::Files::Write(report, log = Format("{0}\n{1}", logCaption, log));
    if (!tableReader->log.empty())
        engine::Files::Write(report.parent_path() / kTableErrorLog, tableReader->log);
}
