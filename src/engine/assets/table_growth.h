#pragma once

#include <string>
#include <vector>

namespace engine {

/// Turns one source row of a table into a run of rows, so that the levels of a thing take one line. A row grows when
/// a cell holds a range; the rules may stand anywhere within a cell's text.
///
///     <1..10>        counts, and sets how many rows there are
///     <100+25>       adds at every step; <1.5-0.1> subtracts
///     <40.0*1.08>    multiplies at every step, rounding to the decimals that the first value is written with
///     <a|4:b|7:c>    is a, then b from the 4th row, then c from the 7th
///
/// A row without a range is returned as it is. Throws a DataError for a malformed rule or ranges of unequal length.
std::vector<std::vector<std::string>> ExpandGrowth(const std::vector<std::string>& row);

} // namespace engine
