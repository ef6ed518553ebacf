// The operations of master rows that read or make records of the player's profile.
#include "data/master/base_reward.h"
#include "data/master/master_table.h"
#include "data/master/rows/cars.h"
#include "data/master/rows/crew.h"
#include "data/master/rows/shop.h"
#include "net/web/local_user_data.h"

namespace MasterData {

// Expects the reward to be in the profile already, since it compares the owned count with the
// amount just given. With an amount of 5, an owned count of 5 at level 1 is new, while 8 means
// that 3 were there before.
bool BaseReward::IsFirstEarn() const
{
    // A card is new when this reward is all that the player has of it.
    const auto isNew = [this](const auto& owned, auto level, auto count) {
        // Pointers to members let one test serve four record types. No record gives false, and
        // std::cmp_equal compares by value even if the count and the amount differ in signedness.
        return owned && (*owned).*level == 1 && std::cmp_equal((*owned).*count, amount);
    };
    const auto profile = LocalUserData::Instance();

    using enum DefsReward::RewardType;
    switch (RewardType()) {
    case GUN: return isNew(profile->GetGunInfo(type2), &WAS_GunInfo::gun_level, &WAS_GunInfo::gun_count);
    case MEMBER: return isNew(profile->GetMemberInfo(type2), &Member::member_level, &Member::member_count);
    case ACCESSORY:
        return isNew(profile->GetCharacterAccessory(type2), &WAS_CharacterAcc::acc_level, &WAS_CharacterAcc::acc_count);
    case GUN_ADDON:
        return isNew(profile->GetGunAddOn(type2), &WAS_GunAddOn::gun_addon_level, &WAS_GunAddOn::gun_addon_count);
    // These kinds count as a first earn without a look at the profile.
    case CAR:
    case CAR_SKIN:
    case COSTUME:
    case CHARACTER: return true;
    default: return false;
    }
}

Shared<WasObject_GachaGunInfo> BaseReward::ToGachaGunInfo() const
{
    return Make<WasObject_GachaGunInfo>({type2, amount});
}

Shared<WasObject_GachaMemberInfo> BaseReward::ToGachaMemberInfo() const
{
    return Make<WasObject_GachaMemberInfo>({type2, amount});
}

Shared<WAS_CarInfo> MasterCarInfo::GetDummy() const
{
    // Takes the id shared by all levels, not the row's own ID, and leaves the other fields as Make
    // created them.
    auto car = Make<WAS_CarInfo>();
    car->car_master_id = CarID;
    return car;
}

bool MasterMemberCollection::CheckMemberCollectable(uint32_t memberID, uint32_t memberLevel)
{
    // A requirement without a member or with level 0 asks for nothing, so it counts as met and
    // cannot hold back IsClear.
    if (memberID == DefsMember::MemberNone || memberLevel == 0)
        return true;
    const Shared<Member> owned = LocalUserData::Instance()->GetMemberInfo(memberID);
    return owned && owned->member_level >= memberLevel;
}

bool MasterMemberCollection::IsClear() const
{
    // Stops at the first unmet requirement; an empty list counts as clear.
    return std::ranges::all_of(GetMemberList(), [](const MemberRequirement& member) {
        return CheckMemberCollectable(member.memberID, member.memberLevel);
    });
}

bool MasterShop_BaseLeagueLock::IsLockByLeague() const
{
    return !LocalUserData::Instance()->CheckLeagueUnlock(UnlockLeague);
}

} // namespace MasterData

MasterRows<MasterData::MasterMember> MasterTable::GetDontHaveMember() const
{
    // Keeps the rows for whose ID the profile has no record; the level of an owned member plays no
    // part.
    return master_member.All(
        [](const MasterData::MasterMember& row) { return !LocalUserData::Instance()->GetMemberInfo(row.ID); });
}
