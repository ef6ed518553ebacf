#include "sandbox/tables.h"

#include "engine/base/errors.h"

#include <gtest/gtest.h>

using sandbox::Table;

// Rows are found through an index of the first column asked, which must give what a walk over the rows gives: the
// first matching row in the table's order, none for a value no row holds, and the same error for a cell that is no
// number.
TEST(SandboxTables, FindGivesTheFirstMatchingRowInTheTablesOrder)
{
    const Table levels{"gun_level", "ID,GunLevel,Grade,Cards\n1,1,1,10\n2,2,1,20\n3,1,2,30\n4,1,1,40\n"};
    ASSERT_NE(levels.Find({{"GunLevel", 1}}), nullptr);
    EXPECT_EQ(levels.Find({{"GunLevel", 1}})->Number("Cards"), 10u);
    EXPECT_EQ(levels.Find({{"GunLevel", 1}, {"Grade", 2}})->Number("Cards"), 30u);
    EXPECT_EQ(levels.Get(4).Number("Cards"), 40u);
    EXPECT_EQ(levels.Find({{"GunLevel", 3}}), nullptr);
    EXPECT_EQ(levels.Find({{"GunLevel", 2}, {"Grade", 2}}), nullptr);
    // Asked again, from the index built by the first question.
    EXPECT_EQ(levels.Find({{"GunLevel", 2}})->Number("Cards"), 20u);

    const Table odd{"odd", "ID,Kind\n1,5\n2,x\n3,5\n"};
    EXPECT_EQ(odd.Find({{"ID", 3}})->Text("Kind"), "5");
    EXPECT_THROW(odd.Find({{"Kind", 7}}), engine::DataError);
    EXPECT_THROW(levels.Find({{"Missing", 1}}), engine::DataError);
}
