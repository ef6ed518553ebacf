#pragma once

#include "tools/validator/csv_data.h"
#include "tools/validator/csv_validator_function.h"
#include "tools/validator/csv_validator_schema.h"
#include "tools/validator/zq_bundle_asset_file_checker.h"

#include "engine/base/files.h"

/// Checks a folder of master-data tables against a schema of per-column rules before they are published, and
/// writes a report. Its paths come from "03_TestAssets/Validator/Paths.txt" in the data folder: six lines of a
/// label and a path (tables, schema, bundle build, two localisation tables, report). A relative path is taken from
/// the data folder.
class zqCSVValidator : public Component {
public:
    static constexpr char kNoProblem[] = "문제를 발견하지 못했습니다.";
    static constexpr char kTableErrorLog[] = "tableErrLog.txt";

    /// One complete run.
    void StartValidate();
    /// The same run spread over frames, for a scene that must keep drawing; the paths must be set first.
    Routine Load_();
    /// Reads the paths file. False when it cannot be used; the paths then keep their values.
    bool SetPath();

    const std::string& LocalFile01() const { return _localizationFilePath; }
    const std::string& LocalFile02() const { return _assetLocalizationFilePath; }
    const std::string& Log() const { return log; }
    const std::string& ReportPath() const { return _saveLogFilePath; }
    /// Where the paths file lies, and what its relative paths start from.
    engine::Path dataFolder;

    std::string _tablePath;
    std::string _localizationFilePath;
    std::string _assetLocalizationFilePath;
    std::string _saveLogFilePath;

    std::vector<std::string> exceptTableCheckList;
    Ref<CSVData> tableReader;
    Ref<zqBundleAssetFileChecker> validatorAssetFileChecker;
    Shared<CSVValidatorSchema> validatorSchema;
    Shared<CSV_Validator_Funtion> validatorFn;
    std::string log;

private:
    void _Clear();
    void _Load();
    void Validate();
    void _ValidateTable(const std::string& key, const CSVReaderBase& table, const CSVValidatorSchemaData& rules);
    void _WriteReport();
    void _Report(const std::string& table, const std::string& row, const std::string& id, const std::string& column,
                 const std::string& cell, const std::string& error);
    std::string _validatorSchemaFilePath;
    std::string _assetBundlePath;
    std::string logCaption = "[CSV],[ID],[Col],[Data],[Error detail]";

    ENGINE_COMPONENT(zqCSVValidator, Component, exceptTableCheckList, tableReader, validatorAssetFileChecker)
};
