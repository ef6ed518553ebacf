#pragma once

#include "core/singleton.h"
#include "data/master/defs/defs_battle.h"
#include "net/web/records/account_records.h"
#include "net/web/records/car_records.h"
#include "net/web/records/character_records.h"
#include "net/web/records/family_records.h"
#include "net/web/records/gun_records.h"
#include "net/web/records/league_records.h"

namespace boost::json {
class value;
}

/// The members of a profile object ("user", "battle_user", "target_user") that are simply stored.
struct UserInfoFields {
    uint64_t account_idx = 0;
    uint32_t user_level = 0;
    uint32_t user_max_exp = 0;
    int32_t user_win = 0;
    int32_t user_lose = 0;
    uint32_t user_win_streak = 0;
    uint32_t user_lose_streak = 0;
    uint32_t user_highest_fame = 0;
    uint32_t user_highest_league_master_id = 0;

    uint32_t character_master_id = 0;
    uint32_t gun_master_id1 = 0;
    uint32_t gun_master_id2 = 0;
    uint32_t car_master_id = 0;
    uint32_t driver_master_id = 0;
    uint32_t driver_gun_master_id = 0;
    uint32_t agit_master_id = 0;
    uint32_t user_talent_page = 0;

    uint32_t user_job_level = 0;
    uint32_t user_job_exp = 0;
    uint32_t user_job_max_exp = 0;
    DateTime family_donation_request_datetime;

    std::string user_last_login_datetime;
    std::string user_join_market;
    std::string user_platform_type;
    int32_t user_platform_idx = 0;
    int32_t user_type = 0;

    ENGINE_RECORD(UserInfoFields, account_idx, user_level, user_max_exp, user_win, user_lose, user_win_streak,
                  user_lose_streak, user_highest_fame, user_highest_league_master_id, character_master_id,
                  gun_master_id1, gun_master_id2, car_master_id, driver_master_id, driver_gun_master_id, agit_master_id,
                  user_talent_page, user_job_level, user_job_exp, user_job_max_exp, family_donation_request_datetime,
                  user_last_login_datetime, user_join_market, user_platform_type, user_platform_idx, user_type)
};

/// A player's level, record and choices, with the records that those choices refer to.
class UserInfo : public Component, public UserInfoFields {
public:
    uint32_t user_exp() const { return exp; }
    void SetUserExp(uint32_t value);
    bool IsMaxLevel() const;

    Shared<MasterData::WAS_CarInfo> selectedCar;
    Shared<MasterData::WAS_GunInfo> selectedShooterGun1;
    Shared<MasterData::WAS_GunInfo> selectedShooterGun2;
    Shared<MasterData::WAS_GunInfo> selectedDriverGun;
    Shared<MasterData::WASObject_CharacterInfo> selectedShooter;
    Shared<MasterData::DriverInfo> selectedDriver;
    std::set<int32_t> internalNewGuns;

    // Copied into the battle's data of this player.
    bool localUser = false;
    BATTLE_TEAM team{};
    std::string testCarModelName;
    /// This client runs the battle's AI.
    bool localHost = true;

protected:
    uint32_t exp = 0;

    ENGINE_COMPONENT(UserInfo, Component)
};

/// The records that come beside a profile object, or inside it.
struct UserDataFields {
    Shared<MasterData::WasObject_Account> account;
    RecordList<MasterData::CostumeInfo> costume;
    Shared<MasterData::WASObject_Family> family;
    Shared<MasterData::WASObjectLeague> league;

    ENGINE_RECORD(UserDataFields, account, costume, family, league)
};

/// A player's public profile.
class UserData : public UserInfo, public UserDataFields {
public:
    /// Overwrites the members that the profile object names and leaves the rest. Throws when a value does not fit.
    virtual void ParseJson(const boost::json::value& profile);

    std::string user_nickname() const { return account ? account->user_nickname : ""; }
    Shared<MasterData::CostumeInfo> GetCostumeInfoByCostumeID(uint32_t costumeID) const;
    /// Appends what a battle must load to show this player: car, guns and characters.
    void GetPrepareList(std::vector<PrepareAsset>& list, LoadedAssetType assetType) const;
    /// A copy on a new object, sharing this one's records.
    Ref<UserData> Clone() const;

    /// A profile object has been read.
    bool Loaded = false;

protected:
    /// A member of a profile object that needs more than storing; nothing when it is absent or null.
    template <class T>
    static std::optional<T> _Property(const boost::json::value& profile, std::string_view key)
    {
        std::optional<T> value;
        _ReadProperty(profile, key, engine::TypeOf<std::optional<T>>(), &value);
        return value;
    }

private:
    static void _ReadProperty(const boost::json::value& profile, std::string_view key, const engine::TypeInfo& type,
                              void* value);

    ENGINE_COMPONENT(UserData, UserInfo)
};

/// The opponent of the latest match. Each match overwrites what it names; nothing clears it.
class EnemyUserData : public Singleton<EnemyUserData, UserData> {
    ENGINE_COMPONENT(EnemyUserData, UserData)
};
