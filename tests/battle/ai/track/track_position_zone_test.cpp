/*
 * Steps a TrackPositionZone by hand and checks its offsets along and across the track. SetPos
 * picks a zone and the seconds to reach it, Update advances the ease and zonePos holds the current
 * offset, while the two track getters also take in the wander from AddPos.
 */
#include "battle/ai/track/track_position_zone.h"

#include <gmock/gmock.h>

namespace {

using ZANTO::TRACK_POSITION_ZONE;

int32_t Z(TRACK_POSITION_ZONE zone)
{
    return static_cast<int32_t>(zone);
}

TEST(TrackPositionZone, ZonesLieAStepApartAndTheStagingSlotsFarOut)
{
    struct Case {
        int32_t zone;
        float offset;
    };
    for (const Case& c : {Case{Z(TRACK_POSITION_ZONE::F_09), 2.0f}, Case{Z(TRACK_POSITION_ZONE::B_09), -2.0f},
                          Case{Z(TRACK_POSITION_ZONE::F_08), 0.8f}, Case{-3, -0.3f}, Case{10, 1.0f}, Case{0, 0}}) {
        TrackPositionZone zone;
        // With a time of 0 the offset is there at once, before any Update. Ordinary zones lie 0.1
        // apart, so -3 gives -0.3; F_09 and B_09 break that step.
        zone.SetPos(c.zone, 0);
        EXPECT_FLOAT_EQ(zone.zonePos, c.offset) << c.zone;
        EXPECT_TRUE(zone.dirty);
        EXPECT_EQ(zone.nowZone, c.zone);
    }
}

TEST(TrackPositionZone, EasesToItsZoneAndTellsOnceOnArrival)
{
    TrackPositionZone zone;
    EXPECT_FALSE(zone.IsArrivedZonePos());
    int arrivals = 0;
    const Ref<SceneObject> listener = SceneObject::Create("Listener");
    zone.SetPos(4, 5);
    zone.completeMove_ZonePos.Add(listener, [&arrivals] { ++arrivals; });
    zone.Update(2.5f);
    zone.Update(0);
    EXPECT_NEAR(zone.zonePos, 0.2f, 1e-4f) << "halfway through an ease in and out";
    EXPECT_FALSE(zone.IsArrivedZonePos());
    zone.Update(2.5f);
    zone.Update(0.1f);
    EXPECT_TRUE(zone.IsArrivedZonePos());
    EXPECT_FLOAT_EQ(zone.zonePos, 0.4f);
    EXPECT_FLOAT_EQ(zone.GetTrackTimePosition(), 0.4f);

    zone.SetPos(1, 0);
    zone.Update(0);
    EXPECT_TRUE(zone.IsArrivedZonePos());
    EXPECT_FLOAT_EQ(zone.zonePos, 0.1f);
    EXPECT_EQ(arrivals, 1) << "a callback hears of one arrival";
}

TEST(TrackPositionZone, WanderMapsAcrossTheBoundsAndAlongHalfZones)
{
    TrackPositionZone zone;
    zone.Update(0);
    zone.AddPos = {0.6f, -1};
    // The wander, from -1 to 1, is stretched between the bounds: the full width keeps 0.6, and
    // bounds of 0 and 1 give (0.6 + 1) / 2 = 0.8.
    EXPECT_FLOAT_EQ(zone.GetTrackLeftRight(), 0.6f);
    EXPECT_FLOAT_EQ(zone.GetTrackTimePosition(), -0.05f);
    // Bounds narrowed to 0 .. 1: the wander covers the right half.
    zone.SetLeft(0, 0);
    zone.Update(0);
    EXPECT_FLOAT_EQ(zone.GetTrackLeftRight(), 0.8f);
}

} // namespace
