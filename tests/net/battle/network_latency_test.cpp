#include "net/battle/battle_server_network_latency.h"

#include <gtest/gtest.h>

TEST(NetworkLatency, ARoundTripTakesTheFirstGradeWhoseThresholdItDoesNotExceed)
{
    const std::vector<int32_t> thresholds{80, 150, 250, 400};
    const struct {
        int32_t latency;
        int32_t grade;
    } cases[] = {{1, 0},
                 {80, 0},
                 {81, 1},
                 {250, 2},
                 {400, 3},
                 // Beyond every threshold the signal is at its worst, not back at its best.
                 {401, 3},
                 {5000, 3}};
    for (const auto& c : cases)
        EXPECT_EQ(BattleServerNetworkLatency::GradeOf(thresholds, c.latency), c.grade) << c.latency << " ms";
    EXPECT_EQ(BattleServerNetworkLatency::GradeOf({}, 120), 0);
}
