/*
 * Expands a table row whose cells hold rules in angle brackets. ExpandGrowth makes two passes over
 * the cells: RowCount finds and checks the ranges, then ValueAt works out each rule for each step.
 * Both passes go through ReplaceRules, so they agree on what counts as a rule. Steps count from 0,
 * so the first row shows the starting values.
 */
#include "engine/assets/table_growth.h"

#include "engine/base/errors.h"
#include "engine/base/format.h"
#include "engine/base/text.h"

#include <cmath>
#include <functional>

namespace engine {
namespace {

constexpr int kMaxRows = 10000;

template <class T>
T NumberIn(std::string_view text, std::string_view rule)
{
    if (const std::optional<T> number = ParseNumber<T>(text))
        return *number;
    throw DataError(Format("<{0}> is not a growth rule", rule));
}

/// The cell with each <rule> in it replaced.
std::string ReplaceRules(std::string_view cell, const std::function<std::string(std::string_view rule)>& replace)
{
    std::string text;
    for (;;) {
        // The search for the closing bracket starts at the opening one, so an earlier '>' is plain
        // text, and so is a '<' that is never closed.
        const size_t open = cell.find('<');
        const size_t close = cell.find('>', open);
        if (close == std::string_view::npos)
            return text.append(cell);
        text.append(cell.substr(0, open)).append(replace(cell.substr(open + 1, close - open - 1)));
        cell.remove_prefix(close + 1);
    }
}

struct Range {
    int first;
    int64_t count;
};

std::optional<Range> RangeIn(std::string_view rule)
{
    const size_t dots = rule.find("..");
    if (dots == std::string_view::npos)
        return std::nullopt;
    const int first = NumberIn<int>(rule.substr(0, dots), rule);
    // Computed in 64 bits, since the distance between two ints may not fit in one. Both ends
    // count: 1..10 gives 10 - 1 + 1 = 10, and a reversed range gives less than 1, which RowCount
    // refuses.
    return Range{first, NumberIn<int>(rule.substr(dots + 2), rule) - int64_t{first} + 1};
}

std::string StageAt(std::string_view rule, int step)
{
    const std::vector<std::string> stages = Split(rule, '|');
    std::string value = stages.front();
    for (const std::string& stage : std::span{stages}.subspan(1)) {
        const size_t colon = stage.find(':');
        // Stages count rows from 1. In a|4:b|7:c, step 3 is row 4 and gives b. The last stage that
        // qualifies wins, so stages belong in ascending order.
        if (NumberIn<int>(colon != std::string::npos ? stage.substr(0, colon) : "", rule) <= step + 1)
            value = stage.substr(colon + 1);
    }
    return value;
}

int DecimalsOf(std::string_view number)
{
    const size_t point = number.find('.');
    return point != std::string_view::npos ? static_cast<int>(number.size() - point - 1) : 0;
}

std::string SeriesAt(std::string_view rule, int step)
{
    // Starts at the second character, so that a leading minus belongs to the first value: -5+2
    // splits into -5 and +2. For sums the sign stays with the change, which makes subtraction an
    // addition.
    const size_t sign = std::min(rule.find_first_of("+-*", 1), rule.size());
    const bool multiplies = rule.substr(sign).starts_with('*');
    const std::string_view startText = rule.substr(0, sign);
    const std::string_view changeText = rule.substr(multiplies ? sign + 1 : sign);
    const auto start = NumberIn<double>(startText, rule);
    const auto change = NumberIn<double>(changeText, rule);

    // 1.5-0.1 keeps one decimal and gives 1.3 at step 2. A factor's decimals are ignored:
    // 40.0*1.08 gives 46.656 at step 2, written as 46.7.
    const int decimals = std::max(DecimalsOf(startText), multiplies ? 0 : DecimalsOf(changeText));
    return FormatValue(multiplies ? start * std::pow(change, step) : start + change * step, Format("F{0}", decimals));
}

std::string ValueAt(std::string_view rule, int step)
{
    if (const std::optional<Range> range = RangeIn(rule))
        return std::to_string(range->first + step);
    // Stages are tested before series, because their texts may contain +, - or * themselves.
    return Contains(rule, "|") ? StageAt(rule, step) : SeriesAt(rule, step);
}

/// 0 when the row has no range.
int RowCount(const std::vector<std::string>& row)
{
    int count = 0;
    for (const std::string& cell : row) {
        // Used only to visit the rules; the replaced text is thrown away.
        ReplaceRules(cell, [&](std::string_view rule) {
            if (const std::optional<Range> range = RangeIn(rule)) {
                if (range->count < 1 || range->count > kMaxRows || (count != 0 && range->count != count))
                    throw DataError(Format("The range <{0}> is empty, too long or unlike the row's others", rule));
                count = static_cast<int>(range->count);
            }
            return "";
        });
    }
    return count;
}

} // namespace

std::vector<std::vector<std::string>> ExpandGrowth(const std::vector<std::string>& row)
{
    const int count = RowCount(row);
    if (count == 0)
        return {row};

    std::vector<std::vector<std::string>> rows(count);
    for (int step = 0; step < count; ++step) {
        for (const std::string& cell : row)
            rows[step].push_back(ReplaceRules(cell, [step](std::string_view rule) { return ValueAt(rule, step); }));
    }
    return rows;
}

} // namespace engine
