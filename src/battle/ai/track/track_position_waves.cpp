// The zone manager's waves: arriving cars drive in from a staging slot, and the occupants of a zone make room.

#include "battle/ai/track/car_path_runner.h"
#include "battle/ai/track/track_battle.h"
#include "battle/ai/track/track_position_zone.h"
#include "battle/ai/track/tracker.h"
#include "battle/roster/player.h"

namespace {

using Zone = TrackPositionZone::Zone;
constexpr Zone kStaging = static_cast<Zone>(ZANTO::TRACK_POSITION_ZONE::F_09);

Ref<CarPathRunner> RunnerOf(const Ref<ZANTO::Player>& player)
{
    const Ref<Tracker> tracker = player ? track::TrackerOf(*player) : nullptr;
    return tracker ? tracker->runner : nullptr;
}

} // namespace

// Picks the slot just beyond the outermost occupied one on the player's side. With -1 and -2
// taken, a car at the back goes to -3; with none taken, to -1.
void TrackPositionZoneManager::Wave(const PlayerRef& player)
{
    const Ref<CarPathRunner> runner = RunnerOf(player);
    if (!runner)
        return;
    if (track::IsBackPos(*player)) {
        const Zone target = _GetBottomZone() - 1;
        runner->SetTrackPosition(-kStaging);
        RemovePlayerPosition(player);
        runner->MoveToTrackPosition(target, arriveWaveTime, {});
        return;
    }
    const Zone target = _GetTopZone() + 1;
    runner->SetTrackPosition(kStaging);
    runner->MoveToTrackPosition(target, arriveWaveTime, {});
}

void TrackPositionZoneManager::Wave(const PlayerRef& player, int32_t dir, Zone zoneIndex, bool /*pushOtherPlayer*/,
                                    Callback<> OnCompleteWave)
{
    const Ref<CarPathRunner> runner = RunnerOf(player);
    if (!runner)
        return;
    Zone entry = kStaging;
    if (const Ref<ZANTO::Player> me = track::MyPlayer()) {
        // Zones are mirrored to suit this client's side: 1 at the front, -1 at the back, flipped
        // for the other team. For a client at the front, zone 2 stays 2 for a teammate and becomes
        // -2 for an opponent.
        int32_t side = track::IsBackPos(*me) ? -1 : 1;
        if (track::TeamNum(*player) != track::TeamNum(*me))
            side = -side;
        entry = dir == static_cast<int32_t>(ZANTO::BATTLE_TEAM::ENEMY) ? kStaging * -side : kStaging * side;
        zoneIndex *= side;
    }
    runner->SetTrackPosition(entry);
    // The player leaves the table before the push, so an old entry in the target zone is not
    // pushed along with the occupants.
    RemovePlayerPosition(player);
    PushOtherPlayer(zoneIndex);
    runner->MoveToTrackPosition(zoneIndex, arriveWaveTime, std::move(OnCompleteWave));
}

void TrackPositionZoneManager::PushOtherPlayer(Zone zone)
{
    const std::vector<PlayerRef> occupants = _GetPlayers(zone);
    if (occupants.empty())
        return;
    const Zone next = zone < 0 ? zone - 1 : zone + 1;
    // The recursion goes outward until it meets an empty zone, and the moves happen on the way
    // back. With 1 and 2 occupied, 2 goes to 3 before 1 goes to 2.
    PushOtherPlayer(next);
    for (const PlayerRef& occupant : occupants)
        if (const Ref<CarPathRunner> runner = RunnerOf(occupant))
            runner->MoveToTrackPosition(next, arriveWaveTime, {});
}
