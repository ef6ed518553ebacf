/*
 * Answers questions about a sponsor challenge from its record, the player's data and the server's
 * clock. Gun lookups go through Slots, which numbers its places from 1, and every check on time
 * derives from EndTime(), so the rule for when a challenge ends lives in one place.
 */
#include "net/web/records/story_records.h"

#include "core/util.h"
#include "data/master/master_table.h"
#include "net/web/local_user_data.h"
#include "net/web/records/slots.h"
#include "ui/popup_manager.h"

namespace MasterData {

namespace {

// Gathers the three numbered members so that both gun lookups share the same order and bounds.
Slots GunsOf(const WASObject_SponsorInfo& sponsor)
{
    return {sponsor.gun_master_id1, sponsor.gun_master_id2, sponsor.gun_master_id3};
}

} // namespace

Shared<MasterSponsorEvent> WASObject_SponsorInfo::MasterData() const
{
    return MasterTable::Instance()->GetMasterSponsorEvent(day_of_week, challenge_master_id);
}

bool WASObject_SponsorInfo::IsAllGunDay() const
{
    return gun_company_master_id == DefsGun::TempCompanyAllGun;
}

bool WASObject_SponsorInfo::IsEnterable() const
{
    constexpr uint32_t kGunsNeeded = 3;
    // An all-gun day is settled first, so the count of owned guns matters only when a single
    // company is asked for.
    return IsAllGunDay() || LocalUserData::Instance()->GetCompanyGunCount(gun_company_master_id) >= kGunsNeeded;
}

bool WASObject_SponsorInfo::IsLock() const
{
    return LocalUserData::Instance()->user_level < unlock_user_level;
}

uint32_t WASObject_SponsorInfo::GetGunID(int gunIdx) const
{
    // Turns an index from 0 into a slot number from 1: index 0 reads gun_master_id1. Indexes such
    // as -1 or 3 fall outside the slots and give 0.
    return GunsOf(*this).At(uint32_t(gunIdx) + 1);
}

GunSlot WASObject_SponsorInfo::GetEquippedSlot(uint32_t gunID) const
{
    // With guns 11, 12 and 13, an id of 12 gives slot 2 and an id of 40 gives GunSlot(0). An id of
    // 0 matches the first empty slot.
    return GunSlot(GunsOf(*this).NumberOf(gunID));
}

DateTime WASObject_SponsorInfo::EndTime() const
{
    // Drops the time of day, moves to the next midnight and steps back a second, so a play time of
    // 14:20 ends at 23:59:59 that same day.
    return play_datetime.Date().AddDays(1).AddSeconds(-1);
}

bool WASObject_SponsorInfo::IsExpired() const
{
    // The end itself counts as expired: at exactly 23:59:59 this is already true.
    return EndTime() <= Util::GetServerTime();
}

float WASObject_SponsorInfo::RemainTotalSec() const
{
    // Falls below zero once the end has passed, so callers that show a countdown have to allow for
    // that.
    return float((EndTime() - Util::GetServerTime()).TotalSeconds());
}

bool WASObject_SponsorInfo::CheckSponsorScheduleValid(Callback<> callBackExpired) const
{
    if (!IsExpired())
        return true;
    PopupManager::InfoOK("Label_Sponsor_Battle_Expire", callBackExpired);
    return false;
}

} // namespace MasterData
