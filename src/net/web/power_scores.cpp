// The attack and defence figures that the lobby shows. They decide nothing: the server has its own.

#include "core/debug.h"
#include "data/master/master_table.h"
#include "data/master/rows/cars.h"
#include "data/master/rows/characters.h"
#include "data/master/rows/crew.h"
#include "data/master/rows/guns.h"
#include "net/web/local_user_data.h"

using namespace MasterData;
using BuffType = DefsMember::MemberCollectionBuffType;
using TalentType = WASObject_Talent::TalentType;

namespace {

float FamilyRatio()
{
    const auto family = LocalUserData::Instance()->family;
    return MasterTable::Instance()->GetMasterAttDefScoreBuff_FamilyRatio(family ? family->family_level : 0);
}

// The ratios are added to 1, not multiplied together: 0.1, 0.2 and 0.1 would give 1.4.
float DefenceFactor(BuffType buffType, TalentType talentType)
{
    const auto user = LocalUserData::Instance();
    const auto tables = MasterTable::Instance();
    return 1 + tables->GetMasterAttDefScoreBuff_MemberRatio(user->GetMemberCollectionLevelByBuffType(buffType)) +
           tables->GetMasterAttDefScoreBuff_DefTalentRatio(user->GetTalentPointsByType(talentType)) + FamilyRatio();
}

} // namespace

// 0 for a gun without a master row. Otherwise the base score is multiplied once, by 1 plus the sum
// of all ratios, so no bonus raises another.
float WAS_GunInfo::GetGunScore() const
{
    if (!MasterGun())
        return 0;
    const auto user = LocalUserData::Instance();
    const auto tables = MasterTable::Instance();

    float factor = 1;
    // An id of 0 skips the look-up, but like an add-on that is not found it still adds the table's
    // ratio for level 0.
    for (const uint32_t id : {gun_addon_master_id1, gun_addon_master_id2, gun_addon_master_id3}) {
        const auto addOn = id != 0 ? user->GetGunAddOn(id) : nullptr;
        factor += tables->GetMasterAttDefScoreBuff_AddOnRatio(addOn ? addOn->gun_addon_level : 0);
    }
    const auto company = user->GetGunCompanyFriendship(gun_company_master_id);
    factor += tables->GetMasterAttDefScoreBuff_FriendshipRatio(company ? company->gun_company_friendship_level : 0);
    factor += tables->GetMasterAttDefScoreBuff_AttTalentRatio(user->GetTalentPointsByType(TalentType::AttackType));
    factor += FamilyRatio();
    return MasterGun()->GetBaseGunScore() * factor;
}

float WASObject_CharacterInfo::GetCharacterScore() const
{
    if (!Master())
        return 0;
    return Master()->GetCharacterScore() * DefenceFactor(BuffType::CharacterType, TalentType::CharacterType);
}

float WAS_CarInfo::GetCarScore() const
{
    if (!MasterCar())
        return 0;
    return MasterCar()->GetCarScore() * DefenceFactor(BuffType::CarType, TalentType::CarType);
}

float LocalUserData::GetTotalATK() const
{
    return GetTotalATKWithCustomGuns(selectedShooterGun1, selectedShooterGun2, selectedDriverGun);
}

// The two shooter guns are ranked by score, not by slot, so swapping them leaves the total alone.
// Each part is rounded down by itself: with weights of 0.5 and 0.25, scores of 101 and 50 give 50
// + 12, not 63.
float LocalUserData::GetTotalATKWithCustomGuns(const Shared<WAS_GunInfo>& mainGun, const Shared<WAS_GunInfo>& subGun,
                                               const Shared<WAS_GunInfo>& driverGun) const
{
    const auto score = [](const Shared<WAS_GunInfo>& gun) { return gun ? gun->GetGunScore() : 1.0f; };
    const auto weighted = [](float gunScore, const char* weight) {
        return std::floor(gunScore * MasterTable::Instance()->GetMasterAttDefScoreValue(weight));
    };
    const float main = score(mainGun);
    const float sub = score(subGun);
    return weighted(std::max(main, sub), "GunScoreRatioHigh") + weighted(std::min(main, sub), "GunScoreRatioLow") +
           weighted(score(driverGun), "DriverSlotMulti");
}

// A missing shooter or car adds 0, where a missing gun scores 1. Each half is rounded down first,
// so 10.6 and 20.6 make 30, not 31.
float LocalUserData::GetTotalDEF() const
{
    return std::floor(selectedShooter ? selectedShooter->GetCharacterScore() : 0) +
           std::floor(selectedCar ? selectedCar->GetCarScore() : 0);
}

uint32_t LocalUserData::GetTalentPointsByType(TalentType talentType) const
{
    uint32_t points = 0;
    for (const auto& spent : talent) {
        // The list can hold several pages; points on the others do not count.
        if (spent->talent_page == user_talent_page && spent->CheckTalentType(talentType))
            points += spent->talent_point;
    }
    return points;
}

// Each group is listed once, in the order of its first matching record.
// GetMemberCollectionLevelByBuffType relies on that, or it would add a group's level twice.
std::vector<uint32_t> LocalUserData::GetMemberCollectionSlotList(BuffType buffType) const
{
    std::vector<uint32_t> groups;
    for (const auto& collection : member_collection) {
        const auto row = collection->MasterData();
        const bool isNew = std::ranges::find(groups, collection->collection_group) == groups.end();
        // A record without a master row is passed over; a later one of the same group can still
        // bring the group in.
        if (isNew && row && row->CheckMemberCollectionBuffType(buffType))
            groups.push_back(collection->collection_group);
    }
    return groups;
}

uint32_t LocalUserData::GetMemberCollectionLevel(uint32_t slotid) const
{
    uint32_t level = 0;
    for (const auto& collection : member_collection) {
        if (collection->collection_group == slotid)
            level = std::max(level, collection->collection_level);
    }
    return level;
}

// Takes the best level of each group, then adds the groups up: levels 2 and 3 in one group and 1
// in another make 4.
uint32_t LocalUserData::GetMemberCollectionLevelByBuffType(BuffType buffType) const
{
    uint32_t total = 0;
    for (const uint32_t group : GetMemberCollectionSlotList(buffType))
        total += GetMemberCollectionLevel(group);
    return total;
}

// Here every record counts, not just the best of its group, and the level comes from the master
// row. A record without a row is logged and adds nothing.
uint32_t LocalUserData::GetMemberCollectionTotalLevel() const
{
    uint32_t total = 0;
    for (const auto& collection : member_collection) {
        if (const auto row = collection->MasterData())
            total += row->Level;
        else
            Debug::LogErrorFormat("GetMemberCollectionTotalLevel Invalid Member ID : {0}",
                                  collection->collection_master_id);
    }
    return total;
}
