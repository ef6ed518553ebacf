/*
 * Checks the block allocator from two sides: what a watch is told of blocks taken and given back,
 * and how spare blocks are counted and reused. The first test takes and gives blocks of several
 * kinds under a watch and compares its notes, in order, with the calls made. The second relies on
 * blocks being pooled by size, and is skipped where no spares are kept.
 */
#include "engine/base/lifeline_blocks.h"
#include "engine/base/small_blocks.h"
#include "engine/base/spare_blocks.h"

#include <gmock/gmock.h>

#include <stdexcept>
#include <utility>
#include <vector>

namespace engine {
namespace {

/// Notes what it is told, in order.
struct NotingWatch : BlockWatch {
    void Taken(void* block, std::size_t size) override { told.push_back({true, block, size}); }
    void Given(void* block, std::size_t size) override { told.push_back({false, block, size}); }

    struct Told {
        bool taken;
        void* block;
        std::size_t size;
        bool operator==(const Told&) const = default;
    };
    std::vector<Told> told;
};

TEST(SmallBlocks, AWatchIsToldOfEveryTakeAndGiveWhileItLives)
{
    // Taken before the watch exists, so its notes hold the giving back of this block but not the
    // taking.
    void* before = detail::TakeBlock(40);
    std::vector<NotingWatch::Told> told;
    {
        NotingWatch watch;
        // Room for eight notes, so the seven that follow never make the vector grow in the middle
        // of a call.
        watch.told.reserve(8);
        // One watch at a time: making a second while the first lives throws.
        EXPECT_THROW(NotingWatch{}, std::logic_error);
        void* small = detail::TakeBlock(24);
        void* large = detail::TakeBlock(4096);
        void* lifeline = detail::TakeLifelineBlock(16);
        detail::GiveBlock(before, 40);
        detail::GiveBlock(large, 4096);
        detail::GiveLifelineBlock(lifeline, 16);
        detail::GiveBlock(small, 24);
        // Moved out before the comparison, so a block taken by the matcher could not add to the
        // notes compared.
        told = std::move(watch.told);
        EXPECT_THAT(told,
                    testing::ElementsAre(NotingWatch::Told{true, small, 24}, NotingWatch::Told{true, large, 4096},
                                         NotingWatch::Told{true, lifeline, 16}, NotingWatch::Told{false, before, 40},
                                         NotingWatch::Told{false, large, 4096}, NotingWatch::Told{false, lifeline, 16},
                                         NotingWatch::Told{false, small, 24}));
    }
    // Gone, it is told nothing more, and another may watch.
    detail::GiveBlock(detail::TakeBlock(24), 24);
    NotingWatch next;
    EXPECT_TRUE(next.told.empty());
}

TEST(SmallBlocks, SpareBlocksAreCountedBySize)
{
    KeepSpareBlocks(16, 64);
    const std::size_t spare = SpareBlocksFor(20);
    if (spare == 0)
        GTEST_SKIP() << "Every block is a plain allocation in this build.";
    EXPECT_GE(spare, 16u);
    EXPECT_GE(SpareBlocksFor(64), 16u);
    EXPECT_EQ(SpareBlocksFor(30), spare) << "20 and 30 bytes take blocks of one size";
    void* held = detail::TakeBlock(20);
    EXPECT_EQ(SpareBlocksFor(20), spare - 1);
    detail::GiveBlock(held, 20);
    EXPECT_EQ(SpareBlocksFor(20), spare);
    // 32 bytes still share a size with 20, so this gets the very block just given back.
    void* again = detail::TakeBlock(32);
    EXPECT_EQ(again, held) << "the last given back is the first taken";
    detail::GiveBlock(again, 32);
}

} // namespace
} // namespace engine
