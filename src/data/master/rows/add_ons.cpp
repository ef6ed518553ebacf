/*
 * Answers questions about a gun add-on by picking one of a row's numbered columns. Stat names and
 * values come from the add-on's own row, while prices and unlock levels are first looked up
 * through MasterTable by level or rarity and then picked from the row found. Names and value texts
 * are text keys completed with the stat's name and passed to Localize.
 */
#include "data/master/rows/add_ons.h"

#include "data/master/master_table.h"
#include "data/master/rows/columns.h"

namespace MasterData {
namespace {

constexpr char kInvalidStat[] = "Invalid Stat Number";

// Lists the names in the same order as GetStatValue lists the values, because GetStatValueString
// pairs the two by number alone.
std::string StatOf(const MasterGunAddOn& addOn, GunAddOnStatNumber statNumber)
{
    return Numbered(statNumber, {addOn.Stat1, addOn.Stat2, addOn.Stat3});
}

} // namespace

std::string MasterGunAddOn::GetAddOnStatName(const std::string& statName)
{
    return Localize("Label_Add_On_Stat_Name_" + statName);
}

std::string MasterGunAddOn::GetAddOnStatValueString(const std::string& statName, float statValue)
{
    return Localize("Label_Add_On_Stat_Value_" + statName, std::abs(statValue));
}

std::string MasterGunAddOn::GetAddOnName() const
{
    return Localize(LocalName);
}

uint32_t MasterGunAddOn::LevelUpGold() const
{
    // The level selects the price row and the rarity then selects the column in it. A level
    // without a row is logged and priced at 0.
    if (const Shared<MasterGunAddOnLevel> prices = MasterTable::Instance()->GetMasterGunAddOnLevel(Level))
        return prices->GetLevelUpPrice(Rarity_TGunAddonRarity_ID);
    Debug::LogErrorFormat("Invalid Gun AddOn Level {0}", Level);
    return 0;
}

Shared<MasterGunAddOnRarity> MasterGunAddOn::MasterRarity() const
{
    return MasterTable::Instance()->GetMasterGunAddOnRarity(Rarity_TGunAddonRarity_ID);
}

bool MasterGunAddOn::IsEmptyStat(GunAddOnStatNumber statNumber) const
{
    // The name alone decides; the value beside it is not looked at.
    return StatOf(*this, statNumber).empty();
}

std::string MasterGunAddOn::GetStatName(GunAddOnStatNumber statNumber) const
{
    return engine::IsDefined(statNumber) ? GetAddOnStatName(StatOf(*this, statNumber)) : kInvalidStat;
}

float MasterGunAddOn::GetStatValue(GunAddOnStatNumber statNumber) const
{
    return Numbered(statNumber, {Value1, Value2, Value3});
}

std::string MasterGunAddOn::GetStatValueString(GunAddOnStatNumber statNumber) const
{
    if (!engine::IsDefined(statNumber))
        return kInvalidStat;
    return GetAddOnStatValueString(StatOf(*this, statNumber), GetStatValue(statNumber));
}

uint32_t MasterGunAddOn::GetStatUnLockLevel(GunAddOnStatNumber statNumber) const
{
    // Unlock levels belong to the rarity, so add-ons of equal rarity open their stats at the same
    // levels.
    return MasterRarity()->GetStatUnlockLevel(statNumber);
}

int MasterGunAddOn::CompareAddOn(const MasterGunAddOn& other) const
{
    return CompareCards(Rarity_TGunAddonRarity_ID, ID, other.Rarity_TGunAddonRarity_ID, other.ID);
}

uint32_t MasterGunAddOnLevel::GetLevelUpPrice(uint32_t rarity) const
{
    // The rarity id doubles as the column number, so the prices must stay in the order of the
    // rarity ids.
    return Numbered(rarity, {GoldCommon, GoldRare, GoldEpic});
}

uint32_t MasterGunAddOnLevel::GetAddonCount(uint32_t rarity) const
{
    return Numbered(rarity, {AddonsCommon, AddonsRare, AddonsEpic});
}

uint32_t MasterGunAddOnRarity::GetStatUnlockLevel(GunAddOnStatNumber statNumber) const
{
    return Numbered(statNumber, {StatUnLockLevel1, StatUnLockLevel2, StatUnLockLevel3});
}

std::string MasterGunAddOnRarity::GetRarityName() const
{
    return RarityName(Rarity);
}

uint32_t MasterGunAddOnSlot::GetUnlockLevel(GunAddOnSlotNumber slotNumber) const
{
    return Numbered(slotNumber, {Unlock_Slot1, Unlock_Slot2, Unlock_Slot3});
}

} // namespace MasterData
