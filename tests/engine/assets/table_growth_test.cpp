/*
 * Expands one row of rule cells into many rows, and checks that malformed rules throw.
 */
#include "engine/assets/table_growth.h"
#include "engine/base/errors.h"

#include <gtest/gtest.h>

namespace {

using engine::ExpandGrowth;
using Rows = std::vector<std::vector<std::string>>;

TEST(TableGrowth, ExpandsEveryKindOfRule)
{
    // The range sets three rows. 100*1.25 gives 100, 125 and 156.25, written as 156, while 3:b
    // takes over from the third row.
    EXPECT_EQ(ExpandGrowth({"<0..2>", "<100*1.25>", "<2.0*1.5>", "<1+0.5>", "<-4-2>", "Icon_<a|3:b>_<1+1>", "x"}),
              (Rows{{"0", "100", "2.0", "1.0", "-4", "Icon_a_1", "x"},
                    {"1", "125", "3.0", "1.5", "-6", "Icon_a_2", "x"},
                    {"2", "156", "4.5", "2.0", "-8", "Icon_b_3", "x"}}));
    EXPECT_EQ(ExpandGrowth({"1", "<b>bold</b>"}), (Rows{{"1", "<b>bold</b>"}}));
}

TEST(TableGrowth, RefusesMalformedRules)
{
    for (const char* rule : {"<1..3>", "<5..4>", "<1..x>", "<5>", "<5*>", "<a|b>", "<>"})
        EXPECT_THROW(ExpandGrowth({"<1..2>", rule}), engine::DataError) << rule;
}

} // namespace
