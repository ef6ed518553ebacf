/*
 * Answers questions about owned guns, add-ons, gun companies and gacha guns from the master
 * tables, the records' own numbers and the player's profile. Most answers about a gun go through
 * MasterGun, which looks its row up once and keeps it, and fall back to an empty or neutral value
 * when there is no row. Slot questions go through Slots, which turns a list of ids into slot
 * numbers, and upgrade checks combine level, cards and gold without changing anything.
 */
#include "net/web/records/gun_records.h"

#include "core/debug.h"
#include "data/assets/prepare_asset.h"
#include "data/master/base_reward.h"
#include "data/master/master_table.h"
#include "data/master/rows/add_ons.h"
#include "data/master/rows/guns.h"
#include "net/web/local_user_data.h"
#include "net/web/records/card_order.h"
#include "net/web/records/slots.h"

namespace MasterData {

namespace {

// Serves as an unlock level above any level a gun reaches, so a plain comparison with gun_level
// treats the slot as closed.
constexpr uint32_t kNever = std::numeric_limits<uint32_t>::max();

// The position in the list is the slot number, from 1 to 3, for both the lookup by slot and the
// search by id.
Slots AddOnsOf(const WAS_GunInfo& gun)
{
    return {gun.gun_addon_master_id1, gun.gun_addon_master_id2, gun.gun_addon_master_id3};
}

CardOrder OrderOf(const WAS_GunAddOn& addOn)
{
    // Without a master row the rarity is taken as 0, so the add-on goes behind those of higher
    // rarity.
    const auto row = addOn.MasterData();
    return {row ? row->Rarity_TGunAddonRarity_ID : 0, addOn.IsUpgradeable(), addOn.gun_addon_level,
            addOn.gun_addon_master_id};
}

} // namespace

float WAS_GunStat::GetGunStat(GunStatType statType) const
{
    switch (statType) {
    case GunStatType::DAMAGE: return damage;
    case GunStatType::FIRERATE: return firerate;
    case GunStatType::DECREMENT: return decrement;
    case GunStatType::PIERCING: return piercing;
    case GunStatType::ACCURACY: return accuracy;
    case GunStatType::CRITICAL_ODDS: return cri_odds;
    case GunStatType::CRITICAL_MULTIPLIER: return cri_multiplier;
    case GunStatType::HEAD_SHOT_MULTIPLIER: return head_multiplier;
    case GunStatType::ENGINE_MULTIPLIER: return engine_multiplier;
    case GunStatType::CHARACTER_MULTIPLIER: return char_multiplier;
    case GunStatType::CAR_MULTIPLIER: return car_multiplier;
    case GunStatType::RELOAD_RATIO: return reload_ratio;
    case GunStatType::MAGAZINE_SIZE: return magazine_size;
    case GunStatType::SIT_TIME: return sit_time;
    case GunStatType::STAND_TIME: return stand_time;
    case GunStatType::SWAP_TIME: return swap_time;
    case GunStatType::DRIVER_MULTIPLIER: return driver_multiplier;
    case GunStatType::REDUCE_CRITICAL_MULTIPLIER: return reduce_cri_multiplier;
    case GunStatType::REDUCE_HEAD_MULTIPLIER: return reduce_head_multiplier;
    case GunStatType::CRITICAL_BULLET_ODDS: return cri_bullet_odds;
    case GunStatType::MAX_RECOIL_RADIUS: return max_recoil_radius;
    case GunStatType::MAX_SPREAD_RADIUS: return max_spread_radius;
    case GunStatType::ZOOM_TIME: return zoom_time;
    // A stat added to the enum gives -1 until it has a case above.
    default: return -1;
    }
}

Shared<MasterGunInfo> WAS_GunInfo::MasterGun() const
{
    // The row is fetched for the current id and level and then kept, so both must be set before
    // the first successful call. A lookup that finds nothing is repeated next time.
    if (!masterData)
        masterData = MasterTable::Instance()->GetMasterGunInfo(gun_master_id, gun_level);
    return masterData;
}

GunCategory WAS_GunInfo::GunCategory() const
{
    return DefsGun::GetGunCategory(gun_category);
}

GunGrade WAS_GunInfo::GunGrade() const
{
    // Count stands for a gun without a master row. The leading :: is needed because inside the
    // class GunGrade names this method.
    return MasterGun() ? MasterGun()->GunGrade() : ::GunGrade::Count;
}

DefsGun::GunSkillTier WAS_GunInfo::GunTier() const
{
    // The stored tier counts from 1 and the enum from 0, so tier 1 becomes the enumerator with
    // value 0.
    return static_cast<DefsGun::GunSkillTier>(gun_tier - 1);
}

uint32_t WAS_GunInfo::SkillID() const
{
    return MasterGun() ? MasterGun()->SkillID_TSkill_ID : 0;
}

std::string WAS_GunInfo::GetGunName() const
{
    return MasterGun() ? MasterGun()->GetLocalName() : "";
}

std::vector<PrepareAsset> WAS_GunInfo::GetLoadAssetKeyList(LoadedAssetType assetType) const
{
    // The empty vector is spelled out because a bare {} cannot be an operand of the conditional
    // operator.
    return MasterGun() ? MasterGun()->GetLoadAssetKeyList(assetType) : std::vector<PrepareAsset>{};
}

GunSlot WAS_GunInfo::GetEquippedSlot(const UserInfo& userInfo) const
{
    // The order gives the numbers cast to GunSlot: the two carried guns are 1 and 2, the driver's
    // gun is 3. With ids 11, 12 and 15, gun 15 yields 3.
    const Slots equipped{userInfo.gun_master_id1, userInfo.gun_master_id2, userInfo.driver_gun_master_id};
    // The account has to match because another player's gun can have the same gun_master_id.
    return userInfo.account_idx == account_idx ? GunSlot(equipped.NumberOf(gun_master_id)) : GunSlot::NONE;
}

float WAS_GunInfo::GetAddedStat(GunStatType statType) const
{
    // The four bonus blocks are added up and the base block is left out: bonuses of 2, 1, 3 and 0
    // give 6.
    return gun_bonus_stats.GetGunStat(statType) + talent_bonus_stats.GetGunStat(statType) +
           gun_addon_stats.GetGunStat(statType) + family_bonus_stats.GetGunStat(statType);
}

uint32_t WAS_GunInfo::GetEquippedAddOnID(GunAddOnSlotNumber slot) const
{
    return AddOnsOf(*this).At(slot);
}

uint32_t WAS_GunInfo::GetEquippedAddOnSlotNumber(uint32_t addOnID) const
{
    return AddOnsOf(*this).NumberOf(addOnID);
}

uint32_t WAS_GunInfo::GetAddOnSlotUnLockLevel(GunAddOnSlotNumber slot) const
{
    const auto row = MasterTable::Instance()->GetMasterGunAddOnSlot(gun_master_id);
    // A gun without a slot row is logged, whereas a slot number that does not exist just gives
    // kNever.
    if (!row)
        Debug::LogErrorFormat("GetAddOnSlotUnLockLevel - Invalid Slot Info Gun : {0}", gun_master_id);
    return row && Slots::Exists(slot) ? row->GetUnlockLevel(slot) : kNever;
}

bool WAS_GunInfo::IsUnLockedSlot(GunAddOnSlotNumber slot) const
{
    const auto row = MasterTable::Instance()->GetMasterGunAddOnSlot(gun_master_id);
    if (!row)
        Debug::LogErrorFormat("IsUnLockedSlot - Invalid Slot Info Gun : {0}", gun_master_id);
    // The level itself counts: with an unlock level of 4, a gun at level 4 has the slot open and
    // one at level 3 does not.
    return row && Slots::Exists(slot) && gun_level >= row->GetUnlockLevel(slot);
}

bool WAS_GunInfo::IsMaxLevel() const
{
    const auto rarity = MasterTable::Instance()->GetMasterGunRarity(gun_rarity_master_id);
    // An unknown rarity gives false, so a false result does not prove that another level exists.
    return rarity && gun_level >= rarity->MaxLevel;
}

bool WAS_GunInfo::EnoughCards() const
{
    const auto rarity = MasterTable::Instance()->GetMasterGunRarity(gun_rarity_master_id);
    // Tests the level directly instead of negating IsMaxLevel, which would let a gun of unknown
    // rarity through.
    return rarity && gun_level < rarity->MaxLevel && gun_count >= gun_max_count;
}

bool WAS_GunInfo::EnoughCardsAndMoney() const
{
    const auto costs = MasterTable::Instance()->GetMasterGunLevelInfo(gun_level);
    // The cost row is chosen by the current level and the price within it by the gun's grade. The
    // row is tested first because the price is read from it.
    return costs && EnoughCards() && LocalUserData::Instance()->IsEnoughGold(costs->GetUpgradeGold(GunGrade()));
}

Shared<MasterGunAddOn> WAS_GunAddOn::MasterData() const
{
    // Not cached, so the row follows gun_addon_level when that changes.
    return MasterTable::Instance()->GetMasterGunAddOn(gun_addon_master_id, gun_addon_level);
}

std::string WAS_GunAddOn::GetAddOnName() const
{
    const auto row = MasterData();
    return row ? row->GetAddOnName() : "";
}

bool WAS_GunAddOn::EnoughCardsAndMoney() const
{
    const auto row = MasterData();
    return row && IsUpgradeable() && LocalUserData::Instance()->IsEnoughGold(row->LevelUpGold());
}

int WAS_GunAddOn::CompareAddOn(const WAS_GunAddOn& other) const
{
    // With rarities 3 and 2 the result is -1, which lists this add-on first whatever the levels
    // are.
    return OrderOf(*this).Compare(OrderOf(other));
}

Shared<MasterGunCompany> GunCompanyFriendshipInfo::Master() const
{
    return MasterTable::Instance()->GetMasterGunCompany(gun_company_master_id);
}

Shared<MasterGunInfo> WasObject_GachaGunInfo::Master() const
{
    // A gacha entry has no level, so the lookup is made by id alone.
    return MasterTable::Instance()->GetMasterGunInfo(gun_master_id);
}

Shared<BaseReward> WasObject_GachaGunInfo::ToBaseRewardInfo() const
{
    // Built from the id and count without a lookup, so it also works when Master() finds no row.
    return Make<BaseReward>(DefsReward::RewardType::GUN, gun_master_id, count);
}

} // namespace MasterData
