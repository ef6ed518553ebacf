/*
 * Checks single table cells against the rule that their column's schema names. CSV_Validate_Fn
 * finds the rule by name, makes sure it has enough parameters and calls it through a member
 * pointer with the cell packed into a Check. A rule returns true for a good cell, or writes its
 * message through the Check and returns false. Rules that look beyond the cell use the tables and
 * asset checker of the shared validator, and the bundle and asset rules also remember cells
 * between calls in assetData.
 */
#include "tools/validator/csv_validator_function.h"

#include "engine/base/text.h"
#include "tools/validator/zq_csv_validator.h"

#include <charconv>

namespace {

constexpr char kEmptyValue[] = "값이 비어있습니다.";

/// Leading and trailing blanks and one leading plus are allowed, as number fields usually allow them.
std::string_view NumberBody(std::string_view text)
{
    text = engine::Trim(text);
    // from_chars takes no leading plus, so " +12 " has to become "12". The plus in "+-5" stays,
    // which makes the parse fail; dropping it would let the text pass as -5.
    if (text.starts_with('+') && !text.starts_with("+-"))
        text.remove_prefix(1);
    return text;
}

template <class T>
bool Parses(std::string_view text)
{
    text = NumberBody(text);
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must use up the whole text: as an int, "3.5" stops at the point and fails.
    // "2147483648" fails as an int32_t because from_chars reports it as out of range.
    return !text.empty() && error == std::errc{} && end == text.data() + text.size();
}

} // namespace

bool IsInt32Text(std::string_view text)
{
    return Parses<int32_t>(text);
}

bool IsFloatText(std::string_view text)
{
    return Parses<float>(text);
}

bool IsBoolText(std::string_view text)
{
    const std::string_view word = engine::Trim(text);
    return engine::EqualsIgnoringCase(word, "true") || engine::EqualsIgnoringCase(word, "false");
}

// Keys must be lower case, because CSV_Validate_Fn lowers the schema name before looking it up. A
// new rule that reads parameters also needs its count in CSVValidatorSchema::ParametersNeeded.
CSV_Validator_Funtion::CSV_Validator_Funtion()
    : _rules{{"int", &CSV_Validator_Funtion::_Int},
             {"float", &CSV_Validator_Funtion::_Float},
             {"bool", &CSV_Validator_Funtion::_Bool},
             {"string", &CSV_Validator_Funtion::_String},
             {"int_null", &CSV_Validator_Funtion::_IntNull},
             {"float_null", &CSV_Validator_Funtion::_FloatNull},
             {"bool_null", &CSV_Validator_Funtion::_BoolNull},
             {"string_null", &CSV_Validator_Funtion::_StringNull},
             {"tablecol", &CSV_Validator_Funtion::_TableCol},
             {"tablecol_ref", &CSV_Validator_Funtion::_TableColRef},
             {"bundlename", &CSV_Validator_Funtion::_BundleName},
             {"assetname", &CSV_Validator_Funtion::_AssetName},
             {"uniq", &CSV_Validator_Funtion::_Uniq},
             {"localkey", &CSV_Validator_Funtion::_LocalKey}}
{
}

bool CSV_Validator_Funtion::CSV_Validate_Fn(const std::string& tableName, const std::string& id,
                                            const std::string& colName, const std::string& schema,
                                            const std::string& checkData, const std::vector<std::string>& param,
                                            std::string& errorCode)
{
    if (!validator) {
        Debug::LogError("validator is null!!");
        return false;
    }
    const std::string name = engine::ToLower(schema);
    const auto rule = _rules.find(name);
    if (rule == _rules.end()) {
        errorCode = Format("{0} 명령어:{1}", "잘못된 명령어입니다.", name);
        return false;
    }
    // The rules index check.param without looking at its size, so a short list has to be stopped
    // here.
    if (param.size() < CSVValidatorSchema::ParametersNeeded(name)) {
        errorCode =
            Format("{0} 규칙에는 매개변수가 {1}개 필요합니다.", name, CSVValidatorSchema::ParametersNeeded(name));
        return false;
    }
    return (this->*rule->second)({tableName, id, colName, checkData, param, errorCode});
}

// Pass a null errorWrite where an empty value is acceptable, so that no message is left behind for
// a cell that passes.
bool CSV_Validator_Funtion::IsNullOrEmpty(const std::string& data, std::string* errorWrite) const
{
    if (!data.empty())
        return false;
    if (errorWrite)
        *errorWrite = Format("{0}", kEmptyValue);
    return true;
}

// Lowers the name first, since tables read without a custom key are stored in lower case.
bool CSV_Validator_Funtion::IsInTable(const std::string& table, std::string& error) const
{
    const std::string key = engine::ToLower(table);
    if (validator->tableReader->Find(key))
        return true;
    error = Format("{0} Table:{1}", "찾으려는 table이 없습니다.", key);
    return false;
}

bool CSV_Validator_Funtion::_Int(const Check& check)
{
    if (IsNullOrEmpty(check.value, &check.error))
        return false;
    if (IsInt32Text(check.value))
        return true;
    check.error = "Int 형이 아닙니다.";
    return false;
}

bool CSV_Validator_Funtion::_Float(const Check& check)
{
    if (IsNullOrEmpty(check.value, &check.error))
        return false;
    if (IsFloatText(check.value))
        return true;
    check.error = "Float 형이 아닙니다.";
    return false;
}

bool CSV_Validator_Funtion::_Bool(const Check& check)
{
    if (IsNullOrEmpty(check.value, &check.error))
        return false;
    if (IsBoolText(check.value))
        return true;
    check.error = "bool 형이 아닙니다.";
    return false;
}

bool CSV_Validator_Funtion::_String(const Check& check)
{
    return !IsNullOrEmpty(check.value, &check.error);
}

// Only a truly empty cell is excused. A cell holding just a blank goes on to _Int and fails there,
// because nothing is left to parse after trimming.
bool CSV_Validator_Funtion::_IntNull(const Check& check)
{
    return IsNullOrEmpty(check.value, nullptr) || _Int(check);
}

bool CSV_Validator_Funtion::_FloatNull(const Check& check)
{
    return IsNullOrEmpty(check.value, nullptr) || _Float(check);
}

bool CSV_Validator_Funtion::_BoolNull(const Check& check)
{
    return IsNullOrEmpty(check.value, nullptr) || _Bool(check);
}

namespace {

/// Whether any row of the table, its header included, holds exactly the value in that column.
bool AnyRowHolds(const CSVReaderBase& table, const std::string& column, const std::string& value)
{
    // Values are compared as text, so "07" does not match "7". GetValue gives the empty text for
    // an unknown column, so a non-empty value is never found there.
    for (const auto& [row, index] : table.low) {
        if (table.GetValue(row, column) == value)
            return true;
    }
    return false;
}

} // namespace

bool CSV_Validator_Funtion::_TableCol(const Check& check)
{
    const std::string& table = check.param[0];
    const std::string& column = check.param[1];
    if (!IsInTable(table, check.error))
        return false;
    // "0" and the empty text count as no reference and pass, but only once the table itself is
    // known to exist. Other spellings of zero, such as "00", are looked up like any value.
    if (check.value == "0" || check.value.empty())
        return true;
    if (AnyRowHolds(*validator->tableReader->Find(engine::ToLower(table)), column, check.value))
        return true;
    check.error = Format("table[{0}]에서 {1}컬럼의 값이 없습니다.", engine::ToLower(table), column);
    return false;
}

// The table to search is named by the row being checked. If nameColumn holds "Gun" and the value
// is "12", the table "gun" must have a row with "12" in the given column. Unlike in _TableCol, "0"
// gets no exemption here.
bool CSV_Validator_Funtion::_TableColRef(const Check& check)
{
    const std::string& nameColumn = check.param[0];
    const std::string& column = check.param[1];
    if (!IsInTable(check.table, check.error))
        return false;
    // Find matches check.table as it stands, so it must already be the reader's key; check.id is
    // the row key, such as "LOW3".
    const std::string named = validator->tableReader->Find(check.table)->GetValue(check.id, nameColumn);
    const CSVReaderBase* other = validator->tableReader->Find(engine::ToLower(named));
    if (!other) {
        check.error = Format("Table 이름을 가진 컬럼[{0}]의 값[{1}]에 해당하는 Table이 없습니다.", nameColumn, named);
        return false;
    }
    if (AnyRowHolds(*other, column, check.value))
        return true;
    check.error = Format("Table 이름을 가진 컬럼[{0}]에서 해당되는 Table[{1}]에 컬럼[{2}]의 값[{3}]이 없습니다.",
                         nameColumn, engine::ToLower(named), column, check.value);
    return false;
}

// Joins a bundle name and an asset name that sit in two columns of one row. Both columns must give
// the same first parameter: table "gun", row "LOW3" and parameter "icon" share the key
// "gun_LOW3_icon". The first half to arrive is stored and passes; the second triggers the file
// check, so a missing asset is reported on whichever column comes later. `half` selects the member
// to fill, which lets the two rules run in either order.
bool CSV_Validator_Funtion::_Pair(const Check& check, std::optional<std::string> AssetValidatorData::* half)
{
    if (!IsInTable(check.table, check.error))
        return false;
    const std::string key = Format("{0}_{1}_{2}", check.table, check.id, check.param[0]);
    const auto found = assetData.find(key);
    if (found == assetData.end()) {
        assetData[key].*half = check.value;
        return true;
    }
    AssetValidatorData& pair = found->second;
    // A half that arrives again replaces its earlier value before the pair is checked.
    pair.*half = check.value;
    const std::string bundle = pair.assetBundleName.value_or("");
    const std::string asset = pair.assetName.value_or("");
    // A pair with an empty half names no asset, so it passes without asking the file checker.
    if (bundle.empty() || asset.empty() || validator->validatorAssetFileChecker->isIn(bundle, asset))
        return true;
    check.error = Format("Asset file이 없습니다. [{0}, {1}]", bundle, asset);
    return false;
}

bool CSV_Validator_Funtion::_BundleName(const Check& check)
{
    return _Pair(check, &AssetValidatorData::assetBundleName);
}

bool CSV_Validator_Funtion::_AssetName(const Check& check)
{
    return _Pair(check, &AssetValidatorData::assetName);
}

bool CSV_Validator_Funtion::_Uniq(const Check& check)
{
    if (!IsInTable(check.table, check.error))
        return false;
    // Like _TableColRef, this needs check.table to be the exact key.
    const CSVReaderBase& table = *validator->tableReader->Find(check.table);
    int count = 0;
    for (const auto& [row, index] : table.low)
        count += table.GetValue(row, check.column) == check.value;
    // The checked row counts itself, so one match is normal. With the values 5, 5 and 7, both rows
    // holding 5 fail and the row holding 7 passes. Empty cells match each other too.
    if (count <= 1)
        return true;
    check.error = Format("값이 고유하지 않습니다. [{0}]", check.column);
    return false;
}

bool CSV_Validator_Funtion::_LocalKey(const Check& check)
{
    // One match in either localisation table is enough. These tables are looked up by path, so
    // they must have been read with that path as their custom key. A table that is not loaded is
    // skipped, and if neither is loaded every key fails.
    for (const std::string& path : {validator->LocalFile01(), validator->LocalFile02()}) {
        const CSVReaderBase* table = validator->tableReader->Find(path);
        for (int32_t row = 0; table && row < table->tableHeight; ++row) {
            // Column 0 holds the reader's own row key, so the localisation key, the file's first
            // field, is in column 1.
            if (table->Cell(1, row) == check.value)
                return true;
        }
    }
    check.error = Format("Local Key가 없습니다. key : {0}", check.value);
    return false;
}
