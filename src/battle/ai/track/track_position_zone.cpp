/*
 * Eases a slot's track offset and side bounds through three tweens, and keeps the table of which
 * player holds which zone. A setter writes its goal into the plain field at once and starts the
 * tween; the next Update replaces the field with the eased value. The manager's searches walk the
 * whole table and count zone 0 as present even when it is empty.
 */
#include "battle/ai/track/track_position_zone.h"

#include <algorithm>

namespace {

using Zone = TrackPositionZone::Zone;
constexpr Zone kFront = static_cast<Zone>(ZANTO::TRACK_POSITION_ZONE::F_09);
constexpr Zone kBack = static_cast<Zone>(ZANTO::TRACK_POSITION_ZONE::B_09);
/// The staging slots lie this many zone steps out.
constexpr float kStagingSteps = 20;

} // namespace

// TrackPositionZone

TrackPositionZone::TrackPositionZone()
{
    zonePosTween.callBack = {this, [this] {
                                 // Each waiting callback hears of one arrival.
                                 const Event<> waiting = completeMove_ZonePos;
                                 // Cleared before the raise, so a callback that registers another
                                 // one while it runs leaves it waiting for the next arrival.
                                 completeMove_ZonePos.Clear();
                                 waiting.Raise();
                             }};
    zoneLeftTween.callBack = {this, [this] { completeMove_ZoneLeft.Raise(); }};
    zoneRightTween.callBack = {this, [this] { completeMove_ZoneRight.Raise(); }};
    SetLeft(zoneInitLeft, 0);
    SetRight(zoneInitRight, 0);
    dirty = false;
}

void TrackPositionZone::Init()
{
    SetLeft(zoneInitLeft, 0);
    SetRight(zoneInitRight, 0);
    dirty = false;
}

void TrackPositionZone::SetPos(Zone targetZone, float time)
{
    dirty = true;
    nowZone = targetZone;
    // With the default length of 0.1, zone 3 lies at 0.3, while the two staging slots lie at 2 and
    // -2 whatever their own numbers are.
    const float target = targetZone == kFront  ? kStagingSteps * zoneInitLengh
                         : targetZone == kBack ? -kStagingSteps * zoneInitLengh
                                               : static_cast<float>(targetZone) * zoneInitLengh;
    zonePos = target;
    zonePosTween.Start(time, target, TWEEN_TYPE::EASE_IN_OUT);
}

void TrackPositionZone::SetLeft(float targetValue, float time)
{
    zoneLeft = targetValue;
    zoneLeftTween.Start(time, targetValue, TWEEN_TYPE::EASE_IN_OUT);
}

void TrackPositionZone::SetRight(float targetValue, float time)
{
    zoneRight = targetValue;
    zoneRightTween.Start(time, targetValue, TWEEN_TYPE::EASE_IN_OUT);
}

void TrackPositionZone::Update(float dt)
{
    zonePosTween.Update(dt);
    zoneLeftTween.Update(dt);
    zoneRightTween.Update(dt);
    zonePos = zonePosTween.GetValue();
    zoneLeft = zoneLeftTween.GetValue();
    zoneRight = zoneRightTween.GetValue();
}

float TrackPositionZone::GetTrackLeftRight() const
{
    // Maps the wander from the initial bounds onto the current ones. With initial bounds of -1 and
    // 1 and current bounds of 0 and 1, k is 0.5, so -1 gives 0 and 1 gives 1. The initial bounds
    // must differ, or this divides by zero.
    const float k = (zoneRight - zoneLeft) / (zoneInitRight - zoneInitLeft);
    return zoneLeft + k * AddPos.x - zoneInitLeft * k;
}

// TrackPositionZoneManager

void TrackPositionZoneManager::SetPosition(const PlayerRef& player, Zone zone)
{
    // Removing first leaves the player with a single entry, placed behind those who were sent
    // earlier.
    RemovePlayerPosition(player);
    _RegistPlayerPosition(player, zone);
}

void TrackPositionZoneManager::RemovePlayerPosition(const PlayerRef& player)
{
    zonePlayers.Remove(player);
}

// The result is a copy, so a caller may change the table while walking through it.
std::vector<TrackPositionZoneManager::PlayerRef> TrackPositionZoneManager::_GetPlayers(Zone zone) const
{
    std::vector<PlayerRef> players;
    for (const auto& [player, at] : zonePlayers)
        if (at == zone)
            players.push_back(player);
    return players;
}

TrackPositionZoneManager::Zone TrackPositionZoneManager::_GetBottomZone() const
{
    Zone bottom = 0;
    for (const auto& [player, zone] : zonePlayers)
        bottom = std::min(bottom, zone);
    return bottom;
}

TrackPositionZoneManager::Zone TrackPositionZoneManager::_GetTopZone() const
{
    Zone top = 0;
    for (const auto& [player, zone] : zonePlayers)
        top = std::max(top, zone);
    return top;
}
