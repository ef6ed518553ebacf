/*
 * Keeps the player's own profile on the client and answers questions about it: what is owned,
 * affordable, selected or ready to upgrade. ParseJson takes in a profile, and the setters store
 * each value before they raise its event, so that listeners read the new one. The loaded and
 * updated events of RadioStation then refresh the selected car, guns and characters from their ids
 * and note on each worn costume who wears it. The checks and searches further down read the same
 * lists and change nothing in them.
 */
#include "net/web/local_user_data.h"

#include "core/achievement_link.h"
#include "core/radio_station.h"
#include "core/tutorial_link.h"
#include "core/util.h"
#include "data/master/global_value.h"
#include "data/master/master_table.h"
#include "data/master/rows/characters.h"
#include "data/master/rows/guns.h"
#include "data/master/rows/lobby.h"

using namespace MasterData;

ENGINE_REGISTER(LocalUserData)

namespace {

/// `test` is a function of a record, or one of its methods.
template <class T>
Shared<T> FirstThat(const RecordList<T>& records, auto test)
{
    // Hands out the list's own shared record, not a copy, or null when none passes. The list must
    // hold no null entries, as each one tried is dereferenced. std::invoke is what lets a method
    // pointer such as &WAS_CarInfo::CheckLevelUp stand where others pass a lambda.
    const auto found =
        std::ranges::find_if(records, [&](const Shared<T>& record) { return std::invoke(test, *record); });
    return found == records.end() ? nullptr : *found;
}

template <class T>
bool AnyThat(const RecordList<T>& records, auto test)
{
    return bool(FirstThat(records, test));
}

// The member pointer picks the field to compare, so one function counts guns by company as well as
// by rarity.
template <class T>
uint32_t CountOf(const RecordList<T>& records, uint32_t T::* key, uint32_t value)
{
    return uint32_t(std::ranges::count_if(records, [&](const Shared<T>& record) { return (*record).*key == value; }));
}

// The search starts from 0, which is therefore the answer for an empty list: levels 3, 7 and 5
// give 7, no records give 0.
template <class T>
uint32_t Highest(const RecordList<T>& records, uint32_t T::* key)
{
    uint32_t highest = 0;
    for (const Shared<T>& record : records)
        highest = std::max(highest, (*record).*key);
    return highest;
}

// While the tutorial is playing every price counts as affordable, even with a balance of 0.
// Otherwise a price equal to the balance still passes: 100 against 100 is enough.
bool CanAfford(uint32_t balance, uint32_t price)
{
    return balance >= price || TutorialLink::Get().isPlaying();
}

} // namespace

// Both events lead to one handler, so a first load and a later update refresh the selections in
// the same way. Each Add here needs its matching Remove in OnDeactivate.
void LocalUserData::OnActivate()
{
    RadioStation::OnUserDataLoaded.Add(this, &LocalUserData::_OnProfileChanged);
    RadioStation::OnUserDataUpdated.Add(this, &LocalUserData::_OnProfileChanged);
}

void LocalUserData::OnDeactivate()
{
    RadioStation::OnUserDataLoaded.Remove(this, &LocalUserData::_OnProfileChanged);
    RadioStation::OnUserDataUpdated.Remove(this, &LocalUserData::_OnProfileChanged);
}

// Refreshes what is derived from the lists and ids together. The setters do not call it, so after
// a change to an id or a list the selections stay as they were until one of the two events is
// raised.
void LocalUserData::_OnProfileChanged()
{
    UpdateSelectedItems();
    OnCostumeChanged();
}

// The base class takes its part first. After that only the properties present in the profile are
// applied, so one that carries user_gold alone leaves the other balances here untouched. The
// values go through the setters rather than straight into the fields, because the setters are what
// tells the listeners.
void LocalUserData::ParseJson(const boost::json::value& profile)
{
    UserData::ParseJson(profile);
    if (const auto value = _Property<uint32_t>(profile, "user_gold"))
        SetUserGold(*value);
    if (const auto value = _Property<uint32_t>(profile, "user_gem"))
        SetUserGem(*value);
    if (const auto value = _Property<uint32_t>(profile, "user_dm"))
        SetUserDM(*value);
    if (const auto value = _Property<uint32_t>(profile, "family_point"))
        SetFamilyPoint(*value);
    if (const auto value = _Property<uint32_t>(profile, "user_talent_point"))
        SetUserTalentPoint(*value);
    if (const auto value = _Property<std::string>(profile, "bingo_start_datetime"))
        SetBingoStartDatetime(*value);
    if (const auto value = _Property<RecordList<WASObject_JobInfo>>(profile, "job"))
        SetJob(*value);
}

// Raises its event on every call, even when the balance stays the same, as do the setters for
// gems, DM and family points.
void LocalUserData::SetUserGold(uint32_t value)
{
    gold = value;
    RadioStation::GoldUpdated(false);
}

// The gem balance lives in `cash`, which is also what IsEnoughGem reads.
void LocalUserData::SetUserGem(uint32_t value)
{
    cash = value;
    RadioStation::CashUpdated(false);
}

void LocalUserData::SetUserDM(uint32_t value)
{
    dirtymoney = value;
    RadioStation::DirtyMoneyUpdated(false);
}

void LocalUserData::SetFamilyPoint(uint32_t value)
{
    familyPoint = value;
    RadioStation::FamilyPointUpdated(false);
}

// Unlike the balances, this tells listeners only of a real change: 5 set over 5 is silent, 6 set
// over 5 raises the event. The exchange has stored the new value by the time the event goes out.
void LocalUserData::SetUserTalentPoint(uint32_t value)
{
    if (std::exchange(talentPoint, value) != value)
        RadioStation::TalentPointUpdate();
}

void LocalUserData::SetBingoStartDatetime(std::string value)
{
    _bingo_start_datetime = std::move(value);
    OnUpdateBingoStartTime.Raise();
}

// Null entries are dropped before the list is stored, so readers of jobInfos meet only real
// records. The new list replaces the old one whole, and an empty one clears the jobs.
void LocalUserData::SetJob(RecordList<WASObject_JobInfo> value)
{
    std::erase(value, nullptr);
    jobInfos = std::move(value);
    RadioStation::UpdateJob();
}

bool LocalUserData::IsEnoughGold(uint32_t price) const
{
    return CanAfford(gold, price);
}

bool LocalUserData::IsEnoughGem(uint32_t price) const
{
    return CanAfford(cash, price);
}

bool LocalUserData::IsEnoughDM(uint32_t price) const
{
    return CanAfford(dirtymoney, price);
}

// The result is null when the player does not own the gun, so callers test it first, as
// CheckUpgradeableGun does.
Shared<WAS_GunInfo> LocalUserData::GetGunInfo(uint32_t gunMasterID) const
{
    return FindRecord(gun, &WAS_GunInfo::gun_master_id, gunMasterID);
}

Shared<WAS_GunAddOn> LocalUserData::GetGunAddOn(uint32_t addOnID) const
{
    return FindRecord(gun_addon, &WAS_GunAddOn::gun_addon_master_id, addOnID);
}

Shared<GunCompanyFriendshipInfo> LocalUserData::GetGunCompanyFriendship(uint32_t companyID) const
{
    return FindRecord(gun_company_friendship, &GunCompanyFriendshipInfo::gun_company_master_id, companyID);
}

Shared<GunCompanyTicketInfo> LocalUserData::GetGunCompanyTicketInfo(uint32_t companyID) const
{
    return FindRecord(gun_company_ticket, &GunCompanyTicketInfo::gun_company_master_id, companyID);
}

Shared<WASObject_CharacterInfo> LocalUserData::GetCharacterInfo(uint32_t characterID) const
{
    return FindRecord(character, &WASObject_CharacterInfo::character_master_id, characterID);
}

Shared<WAS_CharacterAcc> LocalUserData::GetCharacterAccessory(uint32_t accID) const
{
    return FindRecord(acc, &WAS_CharacterAcc::acc_master_id, accID);
}

Shared<WAS_CarInfo> LocalUserData::GetCarInfo(uint32_t carId) const
{
    return FindRecord(car, &WAS_CarInfo::car_master_id, carId);
}

Shared<WASObject_CarSkin> LocalUserData::GetCarSkinInfo(uint32_t carSkinID) const
{
    return FindRecord(car_skin, &WASObject_CarSkin::car_skin_master_id, carSkinID);
}

Shared<Member> LocalUserData::GetMemberInfo(uint32_t memberID) const
{
    return FindRecord(members, &Member::member_master_id, memberID);
}

Shared<WASObject_MemberCollection> LocalUserData::GetMemberCollectionInfo(uint32_t group) const
{
    return FindRecord(member_collection, &WASObject_MemberCollection::collection_group, group);
}

// Searches the same list as GetMemberCollectionInfo, but by the collection's own id instead of its
// group, so the two arguments are not interchangeable.
Shared<WASObject_MemberCollection> LocalUserData::GetMemberCollectionInfoByCollectionID(uint32_t id) const
{
    return FindRecord(member_collection, &WASObject_MemberCollection::collection_master_id, id);
}

Shared<WASObject_JobInfo> LocalUserData::GetJobInfo(uint32_t id) const
{
    return FindRecord(jobInfos, &WASObject_JobInfo::job_slot_master_id, id);
}

Shared<TutorialInfo> LocalUserData::GetTutorial(uint32_t id) const
{
    return FindRecord(tutorialInfo, &TutorialInfo::tutorial_master_id, id);
}

Shared<WASObject_SponsorInfo> LocalUserData::GetSponsorInfo(uint32_t sponsorIdx) const
{
    return FindRecord(sponsor, &WASObject_SponsorInfo::sponsor_idx, sponsorIdx);
}

Shared<WASObject_SponsorInfo> LocalUserData::GetSponsorInfoByChallengeID(uint32_t challengeID) const
{
    return FindRecord(sponsor, &WASObject_SponsorInfo::challenge_master_id, challengeID);
}

Shared<WASObject_FamilyShopProduct> LocalUserData::GetFamilyShopProduct(uint32_t id) const
{
    return FindRecord(family_shop, &WASObject_FamilyShopProduct::family_shop_master_id, id);
}

Shared<WasObject_LeaguePvPBox> LocalUserData::GetPvPBoxInfo(uint32_t slot) const
{
    return FindRecord(league_pvp_box, &WasObject_LeaguePvPBox::league_pvp_box_slot, slot);
}

Shared<WASObject_CharacterInfo> LocalUserData::GetAvatarInfoFromUserInven(uint32_t mid) const
{
    return GetCharacterInfo(mid);
}

// The talent id alone is not the key, the page must match too: talent 3 held on page 1 is not
// found when page 2 is asked for.
Shared<WASObject_Talent> LocalUserData::GetTalentInfo(uint32_t page, uint32_t talentID) const
{
    return FirstThat(talent,
                     [&](const auto& each) { return each.talent_page == page && each.talent_master_id == talentID; });
}

// Both type numbers together form the key, and null means that the player has no limit record for
// that pair.
Shared<WASObject_ShopPurchaseLimit> LocalUserData::GetShopLimit(uint32_t type1, uint32_t type2) const
{
    return FirstThat(shop_purchase_limit, [&](const auto& each) { return each.type1 == type1 && each.type2 == type2; });
}

Shared<WAS_GunInfo> LocalUserData::GetAddOnEquippedGun(uint32_t addOnID) const
{
    return FirstThat(gun, [&](const auto& each) { return each.CheckAddOnEquipped(addOnID); });
}

Shared<WASObject_CharacterInfo> LocalUserData::GetAccessoryEquippedCharacter(uint32_t accID) const
{
    return FirstThat(character, [&](const auto& each) { return each.CheckAccessoryEquipped(accID); });
}

Shared<WASObject_FamilyMember> LocalUserData::GetMyFamilyMemberInfo(uint64_t userIndex) const
{
    return GetFamilyMemberInfo(family_member, userIndex);
}

// Works on the list it is given and on no state of the object, so it serves any family's members.
// GetMyFamilyMemberInfo passes the player's own.
Shared<WASObject_FamilyMember> LocalUserData::GetFamilyMemberInfo(const RecordList<WASObject_FamilyMember>& members,
                                                                  uint64_t userIndex)
{
    return FindRecord(members, &WASObject_FamilyMember::account_idx, userIndex);
}

// Does not return null for a costume that is not owned, but a fresh default record. That record is
// not added to the inventory, so changes to it reach nothing there, and a result that is not null
// does not prove ownership.
Shared<CostumeInfo> LocalUserData::GetCostumeInfoFromUserInven(uint32_t mid) const
{
    const auto owned = GetCostumeInfoByCostumeID(mid);
    return owned ? owned : Make<CostumeInfo>();
}

bool LocalUserData::IsMyAgit(uint32_t agitID) const
{
    return bool(FindRecord(agit, &WASObject_Agit::agit_master_id, agitID));
}

bool LocalUserData::IsInterlockPlatform(WAS_PLATFORM_TYPE platform) const
{
    return std::ranges::find(interlockPlatform, platform) != interlockPlatform.end();
}

// Either the highest league or the current one may satisfy the requirement, so a player who has
// dropped keeps the unlock: highest 5, current 3 and a requirement of 4 give true. `league` may be
// null, and then the highest alone decides.
bool LocalUserData::CheckLeagueUnlock(uint32_t unlockLeague) const
{
    return user_highest_league_master_id >= unlockLeague || (league && league->league_master_id >= unlockLeague);
}

uint32_t LocalUserData::GetCompanyGunCount(uint32_t gunCompanyID) const
{
    return CountOf(gun, &WAS_GunInfo::gun_company_master_id, gunCompanyID);
}

uint32_t LocalUserData::GetGunCountByRarity(uint32_t rarity) const
{
    return CountOf(gun, &WAS_GunInfo::gun_rarity_master_id, rarity);
}

// Adds up the counts inside the matching records, not the records themselves: two gun donations of
// the asked grade with counts 3 and 2 give 5.
uint32_t LocalUserData::GetDonationCount(GunGrade grade) const
{
    uint32_t count = 0;
    for (const auto& donation : family_donation) {
        if (donation->family_donation_type == WASObject_Donation::kGunDonation && donation->Rarity() == grade)
            count += donation->family_donation_count;
    }
    return count;
}

RecordList<WAS_GunAddOn> LocalUserData::GetGunEquippableAddOns(const Shared<WAS_GunInfo>&) const
{
    // A copy of the list, so that the filter below takes entries out of it and not out of
    // gun_addon. The records in it are still the shared ones.
    RecordList<WAS_GunAddOn> free = gun_addon;
    std::erase_if(free, [](const auto& addOn) { return addOn->IsEquipped(); });
    return free;
}

uint32_t LocalUserData::GetHighestCarLevel() const
{
    return Highest(car, &WAS_CarInfo::car_level);
}

uint32_t LocalUserData::GetHighestCompanyLevel() const
{
    return Highest(gun_company_friendship, &GunCompanyFriendshipInfo::gun_company_friendship_level);
}

// Reports each character with its level, then one figure for all of them, the highest level, which
// is 0 when there are no characters.
void LocalUserData::CheckCharacterAchievement() const
{
    using DefsAchievementNamespace::AchievementType;
    AchievementLink& achievements = AchievementLink::Get();
    for (const auto& each : character)
        achievements.CheckAchievement(AchievementType::Get_Character, each->character_master_id, each->character_level);
    achievements.CheckAchievement(AchievementType::Level_Character,
                                  Highest(character, &WASObject_CharacterInfo::character_level), 0);
}

// The first record stands for the current sponsor, so the order of the list matters.
Shared<WASObject_SponsorInfo> LocalUserData::CurrentSponsor() const
{
    return sponsor.empty() ? nullptr : sponsor.front();
}

bool LocalUserData::HasSponsorReward() const
{
    return AnyThat(sponsor, &WASObject_SponsorInfo::HasReward);
}

// Slots count from 1 up to and including league_pvp_box_count: with 4, slots 1 to 4 are looked up,
// and the first one without a box ends the loop with false. A count of 0 gives true.
bool LocalUserData::IsPvpBoxFull() const
{
    for (uint32_t slot = 1; slot <= GlobalValue::Instance()->league_pvp_box_count; ++slot) {
        if (!GetPvPBoxInfo(slot))
            return false;
    }
    return true;
}

// The box needs status 1 and an opening time still ahead of the server's clock. Once that time is
// reached the box is no longer returned, whatever its status says.
Shared<WasObject_LeaguePvPBox> LocalUserData::GetOpeningPvPBox() const
{
    return FirstThat(league_pvp_box, [](const auto& box) {
        return box.league_pvp_box_status == 1 && box.league_pvp_box_openable_datetime > Util::GetServerTime();
    });
}

// Compares with the highest index in the list: among boxes 3, 7 and 9 only 9 passes. For an empty
// list the highest is 0, so the answer is true.
bool LocalUserData::CheckLastPvPBox(const WasObject_LeaguePvPBox& pvpBox) const
{
    return Highest(league_pvp_box, &WasObject_LeaguePvPBox::league_pvp_box_idx) <= pvpBox.league_pvp_box_idx;
}

std::string LocalUserData::Agit() const
{
    const auto row = MasterTable::Instance()->GetMasterAgit(agit_master_id);
    // A missing row and a row without a scene name share one fallback, so the caller gets a name
    // that is not empty.
    return row && !row->AgitSceneName.empty() ? row->AgitSceneName : "Agit1";
}

// Every slot but Slot1 gives the second gun, whereas GetEquipedGunMasterID answers 0 for a slot
// beyond the two. The result is only as fresh as the last UpdateSelectedGunInfo.
Shared<WAS_GunInfo> LocalUserData::GetCurrentGun(GunSlot slot) const
{
    return slot == GunSlot::Slot1 ? selectedShooterGun1 : selectedShooterGun2;
}

// Looks the id up afresh and falls back to the last selection when the list has no such car.
// UpdateSelectedCarInfo stores this very result, so an id that is not found leaves selectedCar as
// it was.
Shared<WAS_CarInfo> LocalUserData::GetCurrentCar() const
{
    const auto owned = GetCarInfo(car_master_id);
    return owned ? owned : selectedCar;
}

Shared<WASObject_CharacterInfo> LocalUserData::GetCurrentChar() const
{
    const auto owned = GetCharacterInfo(character_master_id);
    return owned ? owned : selectedShooter;
}

// Gives the id only if the gun in that slot is of the asked category. 0 stands for none: another
// slot, a gun not owned, no master row or a different category.
uint32_t LocalUserData::GetEquipedGunMasterID(GunCategory category, GunSlot slot) const
{
    if (slot != GunSlot::Slot1 && slot != GunSlot::Slot2)
        return 0;
    const auto owned = GetGunInfo(slot == GunSlot::Slot1 ? gun_master_id1 : gun_master_id2);
    const auto row = owned ? owned->MasterGun() : nullptr;
    // `row` can be set only when `owned` is, so testing `row` covers both pointers.
    return row && row->GunCategory() == category ? owned->gun_master_id : 0;
}

void LocalUserData::UpdateSelectedItems()
{
    UpdateSelectedCarInfo();
    UpdateSelectedGunInfo();
    UpdateSelecetedCostumInfo();
}

void LocalUserData::UpdateSelectedCarInfo()
{
    selectedCar = GetCurrentCar();
}

// Nothing is cleared first, so an id that matches no owned gun leaves the earlier selection in
// place.
void LocalUserData::UpdateSelectedGunInfo()
{
    for (const auto& each : gun) {
        if (each->gun_master_id == gun_master_id1)
            selectedShooterGun1 = each;
        else if (each->gun_master_id == gun_master_id2)
            selectedShooterGun2 = each;
        else if (each->gun_master_id == driver_gun_master_id)
            selectedDriverGun = each;
    }
}

// The shooter is the shared record itself, but the driver is a new DriverInfo on each refresh, so
// a holder of the earlier one keeps the old object. A driver id that is not found leaves
// selectedDriver alone.
void LocalUserData::UpdateSelecetedCostumInfo()
{
    selectedShooter = GetCurrentChar();
    if (const auto driver = GetCharacterInfo(driver_master_id))
        selectedDriver = Make<DriverInfo>(*driver);
}

// Writes the wearer's id into each costume worn on head or body. The inner loop goes on after a
// match, so if two characters wear the same costume, the later one in the list wins.
void LocalUserData::OnCostumeChanged()
{
    for (const auto& owned : costume) {
        for (const auto& wearer : character) {
            if (owned->costume_master_id == wearer->head_costume_master_id ||
                owned->costume_master_id == wearer->body_costume_master_id)
                owned->character_master_id = wearer->character_master_id;
        }
    }
}

bool LocalUserData::CheckUpgradeableGun() const
{
    return AnyThat(gun, &WAS_GunInfo::EnoughCardsAndMoney);
}

// The null check comes first, so a gun that is not owned counts as not upgradeable.
bool LocalUserData::CheckUpgradeableGun(uint32_t gunID) const
{
    const auto owned = GetGunInfo(gunID);
    return owned && owned->EnoughCardsAndMoney();
}

// The company is compared first, so the check of cards and money runs only for that company's
// guns.
bool LocalUserData::CheckUpgradeableCompanyGun(uint32_t companyID) const
{
    return AnyThat(
        gun, [&](const auto& each) { return each.gun_company_master_id == companyID && each.EnoughCardsAndMoney(); });
}

bool LocalUserData::CheckUpgradeableGunAddOn() const
{
    return AnyThat(gun_addon, &WAS_GunAddOn::EnoughCardsAndMoney);
}

bool LocalUserData::CheckUpgradeableGunAddOn(uint32_t gunaddOnID) const
{
    const auto owned = GetGunAddOn(gunaddOnID);
    return owned && owned->EnoughCardsAndMoney();
}

bool LocalUserData::CheckUpgradeableAccessory() const
{
    return AnyThat(acc, &WAS_CharacterAcc::EnoughCardsAndMoney);
}

bool LocalUserData::CheckUpgradeableGunAddOnOrAccessory() const
{
    return CheckUpgradeableGunAddOn() || CheckUpgradeableAccessory();
}

// Cars are judged by CheckLevelUp, while guns, add-ons and accessories go by EnoughCardsAndMoney.
bool LocalUserData::CheckUpgradeableCar() const
{
    return AnyThat(car, &WAS_CarInfo::CheckLevelUp);
}

// Only shooters count, so a character of another type who could level up does not make this true.
// CheckLevelUp runs first, and the master row is fetched only for characters that pass it.
bool LocalUserData::CheckUpgradeableCharacter() const
{
    return AnyThat(character, [](const auto& each) {
        return each.CheckLevelUp() && each.Master()->CharacterType() == CharacterType::Shooter;
    });
}
