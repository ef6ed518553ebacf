/*
 * Checks that a look-up through slots kept outside a map gives the same entry as the map's own
 * search. One set of slots lives through the whole test while the map changes without telling it,
 * so a remembered place that has gone stale has to be noticed at the next look-up.
 */
#include "battle/roster/id_slots.h"

#include <gtest/gtest.h>

namespace {

using Map = OrderedMap<int32_t, int>;

/// What the slots find for each id, read against the map's own answer, after each change made straight on the map.
void ExpectFoundAsTheMapHasThem(const IdSlots<int>& slots, const Map& map, const char* after)
{
    // Ids that the map lacks are asked for too: at first -1, 0, 7 and 1024 must give null, and
    // 1024 sits right beside the held 1023.
    for (const int32_t id : {-1, 0, 1, 2, 3, 7, 1023, 1024, 5000}) {
        const int* found = slots.Find(map, id);
        const int* expected = map.Find(id);
        ASSERT_EQ(found != nullptr, expected != nullptr) << "id " << id << " after " << after;
        if (found) {
            EXPECT_EQ(found, expected) << "id " << id << " after " << after;
        }
    }
}

TEST(IdSlots, FindsEachIdWhereTheMapHoldsItNowAsEntriesComeGoAndComeBack)
{
    Map map{{1, 10}, {2, 20}, {3, 30}, {5000, 50}, {1023, 60}};
    IdSlots<int> slots;
    ExpectFoundAsTheMapHasThem(slots, map, "the first look-ups");
    ExpectFoundAsTheMapHasThem(slots, map, "the slots are filled");

    map.Remove(1);
    ExpectFoundAsTheMapHasThem(slots, map, "the first entry left, moving the others");
    map.Add(1, 11);
    ExpectFoundAsTheMapHasThem(slots, map, "its id came back last");
    EXPECT_EQ(*slots.Find(map, 1), 11);

    map.clear();
    ExpectFoundAsTheMapHasThem(slots, map, "a clear");
    map.Add(3, 33);
    map.Add(7, 77);
    ExpectFoundAsTheMapHasThem(slots, map, "the next battle's entries");
    EXPECT_EQ(*slots.Find(map, 3), 33);
}

} // namespace
