/*
 * Checks the sources of smooth or pseudo-random motion: a position maker driven by time, the sine
 * table it reads, and the camera shaker and Perlin noise. The maker turns time into a seed and a
 * gap from a permutation table, then reads two sines that far apart. The expected numbers are
 * worked out by hand from those steps.
 */
#include "battle/ai/track/graph_position_maker.h"

#include "presentation/camera/shaker.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

Ref<GraphPositionMaker> MakeMaker()
{
    return SceneObject::Create("GraphPositionMaker")->AddComponent<GraphPositionMaker>();
}

TEST(GraphPositionMaker, SeedAdvancesWithTimeAndTheGapStepsThroughThePermutation)
{
    const Ref<GraphPositionMaker> maker = MakeMaker();
    // The 3 is where the seed starts. The 5 is used twice: it scales how fast the seed grows, and
    // it is the number of seconds per step through the gap table.
    maker->Initialize(3, 5);
    maker->tempRatio = 2;
    // At 2 s the seed is 3 + 5 * 2 / 2 = 8; 2 / 5 rounds to step 0 of the permutation, whose gap is 151. The graph
    // reads the sines of whole radians: sin 8 and sin (8 + 151).
    maker->NowTime(2);
    EXPECT_FLOAT_EQ(maker->instanceSeed, 8);
    EXPECT_NEAR(maker->GetGraph().x, 0.98936f, 1e-5f);
    EXPECT_FLOAT_EQ(maker->GetGraph().y, 0);
    EXPECT_NEAR(maker->GetGraph().z, 0.93952f, 1e-5f);

    // At 17.5 s, 3.5 rounds to the even 4, and at 1280 s, 1280 / 5 = 256 is one full round of the
    // table, where the gap is 151 again.
    struct Case {
        float time;
        float gap;
    };
    // 7.5 / 5 = 1.5 rounds to 2; 12.5 / 5 = 2.5 rounds to 2 as well, halves going to the even neighbour.
    for (const Case& c : {Case{0, 151}, Case{7.5f, 137}, Case{12.5f, 137}, Case{17.5f, 90}, Case{1280, 151}}) {
        maker->NowTime(c.time);
        EXPECT_FLOAT_EQ(maker->CosGap(), c.gap) << c.time;
    }

    // At 4 s: the seed 3 + 5 * 4 / 2 = 13, step 4 / 5 = 0.8 to 1, whose gap is 160, so sin 13 and sin 173.
    const Vec3 atFour = maker->GetGraph(4);
    EXPECT_NEAR(atFour.x, 0.42017f, 1e-5f);
    EXPECT_NEAR(atFour.z, -0.21081f, 1e-5f);
    EXPECT_EQ(maker->GetNextGraph(0), atFour) << "no time passed";
    // 6 s on: the seed 3 + 5 * 10 / 2 = 28, step 2, whose gap is 137, so sin 28 and sin 165.
    const Vec3 atTen = maker->GetNextGraph(6);
    EXPECT_FLOAT_EQ(maker->NowTime(), 10);
    EXPECT_NEAR(atTen.x, 0.27091f, 1e-5f);
    EXPECT_NEAR(atTen.z, 0.99780f, 1e-5f);
}

TEST(GraphPositionMaker, TheGapTableIsAPermutationWithItsFirstEntryRepeated)
{
    // Leaves out the repeated last entry. The other 256 must be the numbers 0 to 255, each once.
    std::vector<int32_t> entries(GraphPositionMaker::gapTable.begin(), GraphPositionMaker::gapTable.end() - 1);
    std::ranges::sort(entries);
    std::vector<int32_t> all(256);
    std::iota(all.begin(), all.end(), 0);
    EXPECT_EQ(entries, all);
    EXPECT_EQ(GraphPositionMaker::gapTable.front(), 151);
    EXPECT_EQ(GraphPositionMaker::gapTable[255], 180);
    EXPECT_EQ(GraphPositionMaker::gapTable.back(), 151);
}

TEST(SineTable, ReadsWholeRadiansRoundedAndWrapped)
{
    const auto& table = SineTable::sineTable();
    EXPECT_FLOAT_EQ(table[8], std::sin(8.0f));
    // The table has 360 entries, one per whole radian. 359.7 rounds to 360 and wraps to entry 0,
    // as does 720.4 by way of 720.
    EXPECT_FLOAT_EQ(SineTable::GetRoundSine(359.7f), table[0]);
    EXPECT_FLOAT_EQ(SineTable::GetRoundSine(720.4f), table[0]);
    EXPECT_FLOAT_EQ(SineTable::GetRoundSine(2.5f), table[2]);
    EXPECT_FLOAT_EQ(SineTable::GetRoundSine(3.5f), table[4]);
    // GetSine blends neighbouring entries instead of rounding. Past the last entry the neighbour
    // is entry 0, and a negative input wraps upward: -350 + 360 = 10.
    EXPECT_FLOAT_EQ(SineTable::GetSine(359.5f), (table[359] + table[0]) / 2);
    EXPECT_FLOAT_EQ(SineTable::GetSine(10.25f), table[10] + 0.25f * (table[11] - table[10]));
    EXPECT_FLOAT_EQ(SineTable::GetSine(-350), table[10]);
}

TEST(Shaker, WandersFromItsOwnRandomStartAndIsSilentWithoutOctaves)
{
    Shaker quiet;
    quiet.octave = 0;
    quiet.Update(1);
    EXPECT_EQ(quiet.Position(), Vec3{});
    EXPECT_EQ(quiet.Scalar(), 0);

    // Both get the same update, so only their random starts can make the positions differ.
    Shaker first;
    Shaker second;
    first.Update(0.5f);
    second.Update(0.5f);
    EXPECT_EQ(first.vectors.size(), 3u);
    EXPECT_NE(first.Position(), second.Position());
    const Vec3 before = first.Position();
    first.Update(0.1f);
    EXPECT_LT(glm::length(first.Position() - before), 0.2f) << "it wanders smoothly";
}

TEST(Perlin, NoiseIsZeroOnTheLatticeAndSmoothBetween)
{
    // Gradient noise vanishes at whole coordinates, because the offset from the lattice corner is
    // zero there.
    EXPECT_FLOAT_EQ(Perlin::Noise(3, 7), 0);
    EXPECT_NEAR(Perlin::Noise(3.5f, 7.5f), Perlin::Noise(3.5001f, 7.5f), 1e-3f);
    EXPECT_LE(std::abs(Perlin::Noise(0.3f, 0.6f)), 2.0f);
}

} // namespace
