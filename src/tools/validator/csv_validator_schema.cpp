/*
 * Turns schema text into rule lists keyed by lower-case table name. LoadSchema reads the file and
 * hands its text to Parse, which goes line by line and keeps a current table that the following
 * rules belong to. Rules short of parameters go to problems instead of the lists. Both collections
 * only grow here, so a fresh run needs a fresh object.
 */
#include "tools/validator/csv_validator_schema.h"

#include "engine/base/files.h"
#include "engine/base/text.h"

namespace {

std::string_view TrimStart(std::string_view text)
{
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    return text;
}

} // namespace

// Expects the name in lower case. Parse lowers it for this call, while the stored rule keeps its
// own spelling.
size_t CSVValidatorSchema::ParametersNeeded(std::string_view function)
{
    if (function == "tablecol" || function == "tablecol_ref")
        return 2;
    if (function == "bundlename" || function == "assetname")
        return 1;
    return 0;
}

std::string CSVValidatorSchema::LoadSchema(const std::string& schemaFileName)
{
    const std::optional<std::string> text = engine::Files::Read(schemaFileName);
    if (!text) {
        Debug::LogError(Format("Schema file cannot be read : {0}", schemaFileName));
        return {};
    }
    Parse(*text);
    return *text;
}

void CSVValidatorSchema::Parse(std::string_view text)
{
    // Points into CSVSchema and is taken again at each table line, the one place that inserts. It
    // is null until the first of them, so rules above any table are skipped.
    CSVValidatorSchemaData* current = nullptr;
    std::string currentKey;
    for (std::string line : engine::Split(text, '\n')) {
        if (line.ends_with('\r'))
            line.pop_back();
        if (const size_t plus = line.find(_FileTable); plus != std::string::npos) {
            currentKey = engine::ToLower(engine::Trim(std::string_view{line}.substr(plus + 1)));
            if (CSVSchema.contains(currentKey))
                Debug::LogWarning(Format("Schema declares the table {0} again; its rules are joined", currentKey));
            current = &CSVSchema[currentKey];
            continue;
        }
        const size_t minus = line.find(_LowTable);
        if (!current || minus == std::string::npos)
            continue;
        std::vector<std::string> parts;
        for (const std::string& part : engine::Split(std::string_view{line}.substr(minus + 1), ':')) {
            if (!part.empty())
                parts.emplace_back(TrimStart(part));
        }
        if (parts.size() < 2)
            continue;
        // For "- itemId:tablecol:item:id" the parts are itemId, tablecol, item and id; the last
        // two become param and meet the needed 2. Without ":id" one is left, and the rule goes to
        // problems.
        CSVValidatorSchemaDataSet rule{parts[0], parts[1], {parts.begin() + 2, parts.end()}};
        const size_t needed = ParametersNeeded(engine::ToLower(rule.function));
        if (rule.param.size() < needed) {
            // Reading on would run past the list: the rule is reported and left out.
            problems.push_back(
                {currentKey, rule.columName,
                 Format("{0} 규칙에는 매개변수가 {1}개 필요합니다.", engine::ToLower(rule.function), needed)});
            Debug::LogError(Format("Schema rule lacks parameters : {0} / {1}", currentKey, line));
            continue;
        }
        current->data.push_back(std::move(rule));
    }
}
