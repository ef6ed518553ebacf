#pragma once

#include "core/prelude.h"

#include <functional>
#include <map>

class zqCSVValidator;

/// A bundle name and an asset name that two columns of one row give together.
struct AssetValidatorData {
    std::optional<std::string> assetBundleName;
    std::optional<std::string> assetName;
};

/// The validator's rules, by name: value types, references into other tables, unique values, text keys, and
/// bundle and asset names that a bundle build must hold.
class CSV_Validator_Funtion {
public:
    CSV_Validator_Funtion();

    /// Checks one value of a cell against one rule. On failure `errorCode` says why.
    bool CSV_Validate_Fn(const std::string& tableName, const std::string& id, const std::string& colName,
                         const std::string& schema, const std::string& checkData, const std::vector<std::string>& param,
                         std::string& errorCode);
    /// Forgets the bundle and asset pairs, at the start of each table.
    void Reset() { assetData.clear(); }

    Ref<zqCSVValidator> validator;
    std::map<std::string, AssetValidatorData> assetData;

private:
    struct Check {
        const std::string& table;
        const std::string& id;
        const std::string& column;
        const std::string& value;
        const std::vector<std::string>& param;
        std::string& error;
    };
    using Rule = bool (CSV_Validator_Funtion::*)(const Check&);

    bool _Int(const Check& check);
    bool _Float(const Check& check);
    bool _Bool(const Check& check);
    bool _String(const Check& check);
    bool _IntNull(const Check& check);
    bool _FloatNull(const Check& check);
    bool _BoolNull(const Check& check);
    bool _StringNull(const Check&) { return true; }
    bool _TableCol(const Check& check);
    bool _TableColRef(const Check& check);
    bool _BundleName(const Check& check);
    bool _AssetName(const Check& check);
    bool _Uniq(const Check& check);
    bool _LocalKey(const Check& check);

    bool IsNullOrEmpty(const std::string& data, std::string* errorWrite) const;
    bool IsInTable(const std::string& table, std::string& error) const;
    /// Stores one half of a pair, and checks the pair once both halves are in.
    bool _Pair(const Check& check, std::optional<std::string> AssetValidatorData::* half);

    std::map<std::string, Rule> _rules;
};

/// Locale-independent reading of the rules' value types.
bool IsInt32Text(std::string_view text);
bool IsFloatText(std::string_view text);
bool IsBoolText(std::string_view text);
