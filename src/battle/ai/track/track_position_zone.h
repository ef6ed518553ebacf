#pragma once

#include "core/prelude.h"
#include "data/master/defs/defs_battle.h"
#include "ui/motion/value_tweens.h"

namespace ZANTO {
class Player;
} // namespace ZANTO

/// A car's slot on the track: its eased track-time offset, its lateral bounds, and the wander inside the slot that the
/// car's track behaviour writes every frame.
class TrackPositionZone : public engine::Object {
public:
    using Zone = int32_t;

    TrackPositionZone();

    void Init();
    void ResetLeft(float time) { SetLeft(zoneInitLeft, time); }
    void ResetRight(float time) { SetRight(zoneInitRight, time); }
    /// The staging slots lie at twice the field's reach, so that an arriving car starts out of sight.
    void SetPos(Zone targetZone, float time);
    void SetLeft(float targetValue, float time);
    void SetRight(float targetValue, float time);
    void Update(float dt);

    /// The runner's track-time offset.
    float GetTrackTimePosition() const { return zonePos + zoneLengh * 0.5f * AddPos.y; }
    /// The runner's lateral ratio across the road.
    float GetTrackLeftRight() const;
    float GetPos() const { return zonePos; }
    float GetPosX() const { return zonePos; }
    float GetLeft() const { return zoneLeft; }
    float GetRight() const { return zoneRight; }
    bool IsArrivedZonePos() const { return zonePosTween.Arrived(); }

    float zoneLengh = 0.1f;
    bool dirty = false;
    Zone nowZone = 0;
    float zoneInitLengh = 0.1f;
    float zoneInitLeft = -1;
    float zoneInitRight = 1;
    float zonePos = 0;
    float zoneLeft = -1;
    float zoneRight = 1;
    ToTweenValue zonePosTween;
    ToTweenValue zoneLeftTween;
    ToTweenValue zoneRightTween;
    /// Run when the offset arrives; the left and right moves have callbacks of their own.
    Event<> completeMove_ZonePos;
    Event<> completeMove_ZoneLeft;
    Event<> completeMove_ZoneRight;
    /// x lateral in -1..1 across the bounds, y along the track in half-zone units.
    Vec2 AddPos{};
};

/// Which player sits in which zone, the arrival of new cars from a staging slot, and the pushes that make room.
class TrackPositionZoneManager : public engine::Object {
public:
    using Zone = TrackPositionZone::Zone;
    using PlayerRef = Ref<ZANTO::Player>;

    void SetPosition(const PlayerRef& player, Zone zone);
    void RemovePlayerPosition(const PlayerRef& player);
    /// In the order in which they were sent there.
    std::vector<PlayerRef> _GetPlayers(Zone zone) const;
    /// Never above 0.
    Zone _GetBottomZone() const;
    /// Never below 0.
    Zone _GetTopZone() const;

    /// Brings the car in to the next free slot on its side.
    void Wave(const PlayerRef& player);
    /// Brings the car in from the side `dir` (a BATTLE_TEAM) to the zone, pushing the occupants out.
    void Wave(const PlayerRef& player, int32_t dir, Zone zoneIndex, bool pushOtherPlayer, Callback<> OnCompleteWave);
    /// Moves the occupants of the zone one slot outward, the outermost first.
    void PushOtherPlayer(Zone zone);

    float arriveWaveTime = 5;
    OrderedMap<PlayerRef, Zone> zonePlayers;

private:
    void _RegistPlayerPosition(const PlayerRef& player, Zone zone) { zonePlayers.Add(player, zone); }
};
