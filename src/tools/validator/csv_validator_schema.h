#pragma once

#include "core/prelude.h"

/// One rule of the schema: the column it checks by header text, the rule's name and its parameters.
struct CSVValidatorSchemaDataSet {
    std::string columName;
    std::string function;
    std::vector<std::string> param;
};

/// The rules of one table, in file order.
struct CSVValidatorSchemaData {
    std::vector<CSVValidatorSchemaDataSet> data;
};

/// The validator's rules. A line holding "+" names a table; a line holding "-" after it is a rule of that table,
/// "- header:rule:parameter:...".
class CSVValidatorSchema {
public:
    static constexpr char _FileTable[] = "+";
    static constexpr char _LowTable[] = "-";

    /// Reads the schema file and returns its text; the empty text when it cannot be read, with an error log.
    std::string LoadSchema(const std::string& schemaFileName);
    /// The same over text in hand.
    void Parse(std::string_view text);

    /// How many parameters a rule reads, by its lower-case name; 0 for the others.
    static size_t ParametersNeeded(std::string_view function);

    OrderedMap<std::string, CSVValidatorSchemaData> CSVSchema;
    /// Rule lines that cannot be used, as (table key, column, why): the report lists them.
    struct Problem {
        std::string table;
        std::string column;
        std::string error;
    };
    std::vector<Problem> problems;
};
