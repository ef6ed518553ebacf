// The operations of MasterTable that work a value out from several rows.
#include "data/master/global_value.h"
#include "data/master/master_table.h"
#include "data/master/rows/all_rows.h"
#include "engine/ui/localization.h"

using namespace MasterData;

namespace {

/// Each level row says what the player needs to go beyond it. The first one out of reach ends the climb.
template <class Row>
uint32_t HighestLevel(const MasterRows<Row>& levels, uint32_t userLevel, uint32_t cap)
{
    // Starting at 0 makes a character or car without rows come out at level 1, or at the cap if
    // that is lower.
    uint32_t last = 0;
    for (const Shared<Row>& row : levels) {
        // Stopping at the first locked row needs the rows in ascending level order; a later row
        // with a lower requirement is not looked at.
        if (row->UnlockUserLevel > userLevel)
            break;
        last = row->Level;
    }
    // The last row passed can be left behind, hence the added 1. If levels 1, 2 and 3 require user
    // levels 1, 3 and 6, a user of level 4 passes two rows and may reach level 3. The cap keeps
    // the last row from leading past the highest level.
    return std::min(last + 1, cap);
}

// Gives the index of the first matching row, counted from 0. An id that is not in the table also
// gives 0, so the result does not tell it from the first row.
template <class Row>
int PositionOf(const MasterArray<Row>& table, uint32_t Row::* column, uint32_t id)
{
    const auto found = std::ranges::find(table, id, [&](const Shared<Row>& row) { return (*row).*column; });
    return found != table.end() ? static_cast<int>(found - table.begin()) : 0;
}

template <class Row>
float ValueOrZero(const Shared<Row>& row, float Row::* column)
{
    return row ? (*row).*column : 0;
}

} // namespace

// All keeps table order, and HighestLevel depends on it: the rows of a character have to stand in
// the table by ascending level.
uint32_t MasterTable::GetCharacterMaxLevel(uint32_t id, uint32_t userLevel) const
{
    return HighestLevel(master_character_client.All(&MasterCharacterInfo::CharacterID, id), userLevel,
                        GlobalValue::Instance()->character_max_level);
}

uint32_t MasterTable::GetCarMaxLevel(uint32_t id, uint32_t userLevel) const
{
    return HighestLevel(master_car_client.All(&MasterCarInfo::CarID, id), userLevel,
                        GlobalValue::Instance()->car_max_level);
}

// Returns the ID of the league with the highest RelegateFame, not the row.
uint32_t MasterTable::GetMasterGodFatherLeagueInfo() const
{
    uint32_t highestFame = 0;
    uint32_t top = 0;
    for (const Shared<MasterLeagueInfo>& league : master_league) {
        // The strict comparison keeps the earlier league on a tie. If no league has a RelegateFame
        // above 0, the result stays 0.
        if (league->RelegateFame > highestFame) {
            highestFame = league->RelegateFame;
            top = league->ID;
        }
    }
    return top;
}

// Builds a name of three words, each from its own row and a different column of the same table.
std::string MasterTable::GetMasterLeagueGroupNameInfo(uint32_t id1, uint32_t id2, uint32_t id3) const
{
    const auto word = [this](uint32_t id, std::string MasterLeagueGroupName::* column) {
        const Shared<MasterLeagueGroupName> row = GetMasterLeagueGroupNameInfo(id);
        // An unknown id gives an empty word, but the spaces of the format stay, so a missing
        // middle word leaves two in a row.
        return row ? engine::Localize((*row).*column) : "";
    };
    return Format("{0} {1} {2}", word(id1, &MasterLeagueGroupName::Prefix), word(id2, &MasterLeagueGroupName::Color),
                  word(id3, &MasterLeagueGroupName::Postfix));
}

// Adds up the bonuses of a company by stat, from the lowest friendship level up to the given one.
// If levels 1, 2 and 3 give 1, 2 and 4 to the same stat, level 2 yields 3.
OrderedMap<std::string, float> MasterTable::GetMasterGunCompanyFriendshopBonus(uint32_t compayID, uint32_t level) const
{
    OrderedMap<std::string, float> bonuses;
    for (const Shared<MasterGunCompanyFriendShip>& row : master_gun_company_friendship) {
        if (row->GunCompanyID_TGunCompany_ID == compayID && row->FriendshipLevel <= level)
            bonuses[row->StatType] += row->StatBonus;
    }
    return bonuses;
}

// Sums the values of one type over the steps of the group that curLevel has reached; with no such
// step the sum is 0.
float MasterTable::GetAccMasterMemberCollection(uint32_t type, uint32_t group, uint32_t curLevel) const
{
    float sum = 0;
    for (const Shared<MasterMemberCollection>& row : GetMasterMemberCollections(group, curLevel)) {
        if (row->Type == type)
            sum += row->Value;
    }
    return sum;
}

uint32_t MasterTable::GetMasterPerformanceRewardCount(int32_t count) const
{
    const Shared<MasterPerformanceGrade> band =
        master_pvp_performance_grade.First([&](const MasterPerformanceGrade& row) {
            // Both ends of a band count. The std::cmp functions compare by value across signed and
            // unsigned types, so a count of -1 stays below 0 instead of turning into a huge
            // number.
            return std::cmp_less_equal(row.RequireFrom, count) && std::cmp_less_equal(count, row.RequireTo);
        });
    return band ? band->RewardCount : 0;
}

// A shop counts as open when the table has a row of its type; the contents of the row are not
// looked at.
bool MasterTable::CheckShopOpen(DefsShop::CASH_SHOP_TYPE shopType) const
{
    return static_cast<bool>(master_shop.First(&MasterShopInfo::ShopType, shopType));
}

// The result is a position in the shop table and not an id, so it changes when rows are added or
// moved.
int MasterTable::GetCharacterShopIdx(uint32_t characterID) const
{
    return PositionOf(master_shop_character, &MasterShop_Character::CharacterID_TCharacter_CharacterID, characterID);
}

int MasterTable::GetCarShopIdx(uint32_t carID) const
{
    return PositionOf(master_shop_car, &MasterShop_Car::CarID_TCar_CarID, carID);
}

float MasterTable::GetMasterAttDefScoreValue(std::string_view fieldName) const
{
    return ValueOrZero(master_attdefscore.First(&MasterAttDefScore::Field, fieldName), &MasterAttDefScore::Value);
}

// This and the ratios below differ only in the column they read. A level without a row gives 0 and
// not an error.
float MasterTable::GetMasterAttDefScoreBuff_AddOnRatio(uint32_t level) const
{
    return ValueOrZero(GetMasterAttDefScoreBuff(level), &MasterAttDefScoreBuff::AddonRatio);
}

float MasterTable::GetMasterAttDefScoreBuff_FriendshipRatio(uint32_t level) const
{
    return ValueOrZero(GetMasterAttDefScoreBuff(level), &MasterAttDefScoreBuff::FriendshipRatio);
}

float MasterTable::GetMasterAttDefScoreBuff_FamilyRatio(uint32_t level) const
{
    return ValueOrZero(GetMasterAttDefScoreBuff(level), &MasterAttDefScoreBuff::FamilyRatio);
}

float MasterTable::GetMasterAttDefScoreBuff_MemberRatio(uint32_t level) const
{
    return ValueOrZero(GetMasterAttDefScoreBuff(level), &MasterAttDefScoreBuff::MemberRatio);
}

float MasterTable::GetMasterAttDefScoreBuff_AttTalentRatio(uint32_t level) const
{
    return ValueOrZero(GetMasterAttDefScoreBuff(level), &MasterAttDefScoreBuff::AttTalentRatio);
}

float MasterTable::GetMasterAttDefScoreBuff_DefTalentRatio(uint32_t level) const
{
    return ValueOrZero(GetMasterAttDefScoreBuff(level), &MasterAttDefScoreBuff::DefTalentRatio);
}
