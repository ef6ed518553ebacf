#pragma once

#include "core/platform_types.h"
#include "net/web/records/crew_records.h"
#include "net/web/records/job_records.h"
#include "net/web/records/shop_records.h"
#include "net/web/records/story_records.h"
#include "net/web/user_data.h"

/// The local player's profile and possessions. The server is its only source: replies replace its lists and values,
/// and screens read them. No query fails; what has not arrived counts as empty.
class LocalUserData : public Singleton<LocalUserData, UserData> {
public:
    void ParseJson(const boost::json::value& profile) override;

    // Balances. Setting one raises its event on the RadioStation.

    uint32_t user_gold() const { return gold; }
    uint32_t user_gem() const { return cash; }
    uint32_t user_dm() const { return dirtymoney; }
    uint32_t family_point() const { return familyPoint; }
    uint32_t user_talent_point() const { return talentPoint; }
    void SetUserGold(uint32_t value);
    void SetUserGem(uint32_t value);
    void SetFamilyPoint(uint32_t value);

    /// These three are true of any price while a tutorial plays.
    bool IsEnoughGold(uint32_t price) const;
    bool IsEnoughGem(uint32_t price) const;
    bool IsEnoughDM(uint32_t price) const;
    bool IsEnoughFP(uint32_t price) const { return familyPoint >= price; }

    // Look-ups: the first record that matches, or none.

    Shared<MasterData::WAS_GunInfo> GetGunInfo(uint32_t gunMasterID) const;
    Shared<MasterData::WAS_GunAddOn> GetGunAddOn(uint32_t addOnID) const;
    Shared<MasterData::GunCompanyFriendshipInfo> GetGunCompanyFriendship(uint32_t companyID) const;
    Shared<MasterData::GunCompanyTicketInfo> GetGunCompanyTicketInfo(uint32_t companyID) const;
    Shared<MasterData::WASObject_CharacterInfo> GetCharacterInfo(uint32_t characterID) const;
    Shared<MasterData::WAS_CharacterAcc> GetCharacterAccessory(uint32_t accID) const;
    Shared<MasterData::WAS_CarInfo> GetCarInfo(uint32_t carId) const;
    Shared<MasterData::WASObject_CarSkin> GetCarSkinInfo(uint32_t carSkinID) const;
    Shared<MasterData::Member> GetMemberInfo(uint32_t memberID) const;
    Shared<MasterData::WASObject_MemberCollection> GetMemberCollectionInfo(uint32_t group) const;
    Shared<MasterData::WASObject_MemberCollection> GetMemberCollectionInfoByCollectionID(uint32_t id) const;
    Shared<MasterData::WASObject_JobInfo> GetJobInfo(uint32_t id) const;
    Shared<MasterData::TutorialInfo> GetTutorial(uint32_t id) const;
    Shared<MasterData::WASObject_SponsorInfo> GetSponsorInfo(uint32_t sponsorIdx) const;
    Shared<MasterData::WASObject_SponsorInfo> GetSponsorInfoByChallengeID(uint32_t challengeID) const;
    Shared<MasterData::WASObject_FamilyShopProduct> GetFamilyShopProduct(uint32_t id) const;
    Shared<MasterData::WasObject_LeaguePvPBox> GetPvPBoxInfo(uint32_t slot) const;
    Shared<MasterData::WASObject_CharacterInfo> GetAvatarInfoFromUserInven(uint32_t mid) const;
    Shared<MasterData::WASObject_Talent> GetTalentInfo(uint32_t page, uint32_t talentID) const;
    Shared<MasterData::WASObject_ShopPurchaseLimit> GetShopLimit(uint32_t type1, uint32_t type2) const;
    Shared<MasterData::WAS_GunInfo> GetAddOnEquippedGun(uint32_t addOnID) const;
    Shared<MasterData::WASObject_CharacterInfo> GetAccessoryEquippedCharacter(uint32_t accID) const;
    Shared<MasterData::WASObject_FamilyMember> GetMyFamilyMemberInfo(uint64_t userIndex) const;
    static Shared<MasterData::WASObject_FamilyMember>
    GetFamilyMemberInfo(const RecordList<MasterData::WASObject_FamilyMember>& members, uint64_t userIndex);
    /// An empty record, rather than none, for a costume that is not owned.
    Shared<MasterData::CostumeInfo> GetCostumeInfoFromUserInven(uint32_t mid) const;

    // What the player has.

    bool IsPurchasedCharacter(uint32_t characterID) const { return bool(GetCharacterInfo(characterID)); }
    bool IsPurchasedCar(uint32_t carID) const { return bool(GetCarInfo(carID)); }
    bool IsUnlockedCarSkin(uint32_t carSkinID) const { return bool(GetCarSkinInfo(carSkinID)); }
    bool IsMyAgit(uint32_t agitID) const;
    bool IsMyFamily(uint64_t familyIndex) const { return family && family->family_idx == familyIndex; }
    bool IsInterlockPlatform(WAS_PLATFORM_TYPE platform) const;
    /// Whether the player is in that league or a higher one, or ever was.
    bool CheckLeagueUnlock(uint32_t unlockLeague) const;

    uint32_t GetCompanyGunCount(uint32_t gunCompanyID) const;
    uint32_t GetGunCountByRarity(uint32_t rarity) const;
    /// How many guns of that grade the player has donated.
    uint32_t GetDonationCount(GunGrade grade) const;
    /// The add-ons that are on no gun. Every add-on fits every gun.
    RecordList<MasterData::WAS_GunAddOn> GetGunEquippableAddOns(const Shared<MasterData::WAS_GunInfo>& gunInfo) const;
    uint32_t GetHighestCarLevel() const;
    uint32_t GetHighestCompanyLevel() const;
    void CheckCharacterAchievement() const;

    Shared<MasterData::WASObject_SponsorInfo> CurrentSponsor() const;
    bool HasSponsorReward() const;

    bool IsContainPvPBox() const { return !league_pvp_box.empty(); }
    bool IsPvpBoxFull() const;
    /// The first box whose timer is still running.
    Shared<MasterData::WasObject_LeaguePvPBox> GetOpeningPvPBox() const;
    /// Whether no box is newer.
    bool CheckLastPvPBox(const MasterData::WasObject_LeaguePvPBox& pvpBox) const;

    // What the player has chosen.

    /// The scene name of the hideout.
    std::string Agit() const;
    /// The second gun for every slot but the first.
    Shared<MasterData::WAS_GunInfo> GetCurrentGun(GunSlot slot) const;
    Shared<MasterData::WAS_CarInfo> GetCurrentCar() const;
    Shared<MasterData::WASObject_CharacterInfo> GetCurrentChar() const;
    /// The gun in a shooter's slot if it is of that category, else 0.
    uint32_t GetEquipedGunMasterID(GunCategory category, GunSlot slot) const;

    /// These point the `selected...` members at the owned records. An id that matches nothing changes nothing.
    void UpdateSelectedItems();
    void UpdateSelectedCarInfo();
    void UpdateSelectedGunInfo();
    void UpdateSelecetedCostumInfo();
    /// Notes in each worn costume who wears it.
    void OnCostumeChanged();

    // Power scores.

    float GetTotalATK() const;
    /// The stronger of the shooter's guns weighs more. A missing gun scores 1.
    float GetTotalATKWithCustomGuns(const Shared<MasterData::WAS_GunInfo>& mainGun,
                                    const Shared<MasterData::WAS_GunInfo>& subGun,
                                    const Shared<MasterData::WAS_GunInfo>& driverGun) const;
    float GetTotalDEF() const;
    /// On the active page only.
    uint32_t GetTalentPointsByType(MasterData::WASObject_Talent::TalentType talentType) const;
    /// The collection groups that give this kind of bonus.
    std::vector<uint32_t> GetMemberCollectionSlotList(DefsMember::MemberCollectionBuffType buffType) const;
    /// The highest level completed in one group.
    uint32_t GetMemberCollectionLevel(uint32_t slotid) const;
    uint32_t GetMemberCollectionLevelByBuffType(DefsMember::MemberCollectionBuffType buffType) const;
    uint32_t GetMemberCollectionTotalLevel() const;

    // Badges: whether something could be levelled up right now.

    bool CheckUpgradeableGun() const;
    bool CheckUpgradeableGun(uint32_t gunID) const;
    bool CheckUpgradeableCompanyGun(uint32_t companyID) const;
    bool CheckUpgradeableGunAddOn() const;
    bool CheckUpgradeableGunAddOn(uint32_t gunaddOnID) const;
    bool CheckUpgradeableGunAddOnOrAccessory() const;
    bool CheckUpgradeableCar() const;
    /// Drivers never count.
    bool CheckUpgradeableCharacter() const;

    // What replies store, mostly under the names of their keys.

    RecordList<MasterData::WAS_GunInfo> gun;
    RecordList<MasterData::WAS_GunAddOn> gun_addon;
    RecordList<MasterData::GunCompanyTicketInfo> gun_company_ticket;
    RecordList<MasterData::GunCompanyFriendshipInfo> gun_company_friendship;
    RecordList<MasterData::WASObject_CharacterInfo> character;
    RecordList<MasterData::WAS_CharacterAcc> acc;
    RecordList<MasterData::WAS_CarInfo> car;
    RecordList<MasterData::WASObject_CarSkin> car_skin;
    RecordList<MasterData::Member> members;
    RecordList<MasterData::WASObject_MemberCollection> member_collection;
    RecordList<MasterData::WASObject_Talent> talent;
    RecordList<MasterData::WASObject_Agit> agit;
    RecordList<MasterData::TutorialInfo> tutorialInfo;
    RecordList<MasterData::WASObject_ShopPurchaseLimit> shop_purchase_limit;
    Shared<MasterData::WASObject_LoginReward> login_reward;

    const RecordList<MasterData::WASObject_JobInfo>& job() const { return jobInfos; }
    void SetJob(RecordList<MasterData::WASObject_JobInfo> value);
    RecordList<MasterData::WASObject_BingoRow> bingo;
    const std::string& bingo_start_datetime() const { return _bingo_start_datetime; }
    Event<> OnUpdateBingoStartTime;

    RecordList<MasterData::WasObject_LeaguePvPBox> league_pvp_box;
    Shared<MasterData::WasObject_LeagueStarBox> league_star_box;
    Shared<MasterData::WasObject_LeagueBattleMission> league_pvp_mission;
    RecordList<MasterData::WASObject_SponsorInfo> sponsor;
    uint32_t sponsor_reward_count = 0;

    RecordList<MasterData::WASObject_FamilyMember> family_member;
    RecordList<MasterData::WASObject_Donation> family_donation;
    RecordList<MasterData::WASObject_FamilyShopProduct> family_shop;
    /// Family points earned by donating today, and the most that can be.
    uint32_t daily_fp = 0;
    uint32_t daily_max_fp = 0;

    std::vector<WAS_PLATFORM_TYPE> interlockPlatform;
    std::string login_key = "None";

    // Marks that the league screens keep here.

    /// The star box was already full when it was last shown.
    bool AlreadyFullStar = false;
    /// A box was won and has not been shown yet.
    bool has_new_pvp_box = false;
    /// The mission as it stood before a battle, to show progress after it.
    Shared<MasterData::WasObject_LeagueBattleMission> last_league_pvp_mission;

private:
    void SetUserDM(uint32_t value);
    void SetUserTalentPoint(uint32_t value);
    bool CheckUpgradeableAccessory() const;
    void SetBingoStartDatetime(std::string value);

    void OnActivate() override;
    void OnDeactivate() override;
    void _OnProfileChanged();

    uint32_t gold = 0;
    uint32_t cash = 0;
    uint32_t dirtymoney = 0;
    uint32_t talentPoint = 0;
    uint32_t familyPoint = 0;
    RecordList<MasterData::WASObject_JobInfo> jobInfos;
    std::string _bingo_start_datetime;

    ENGINE_COMPONENT(LocalUserData, UserData)
};
