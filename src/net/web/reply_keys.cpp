/*
 * Routes each key of a web reply to the code that keeps its data. A table maps key names to plain
 * functions: most replace one member of LocalUserData or EnemyUserData, while the named handlers
 * also refresh selections, save preferences or report achievements. Handlers store first and do
 * the rest afterwards, because the follow-up work reads the new data back from the singleton.
 * Features add their own keys to the same table through AddReplyKeys(), and FindReplyKey() gives
 * the action for a key or null.
 */
#include "net/web/reply_keys.h"

#include "core/achievement_link.h"
#include "core/debug.h"
#include "core/radio_station.h"
#include "core/settings.h"
#include "core/tutorial_link.h"
#include "core/util.h"
#include "data/assets/cdn_manager.h"
#include "data/assets/zanto_player_prefs.h"
#include "data/master/global_value.h"
#include "data/master/master_data_manager.h"
#include "data/master/master_table_classified.h"
#include "data/master/tables/csv_manager.h"
#include "engine/base/json.h"
#include "net/battle/battle_server_client.h"
#include "net/battle/matching_server_client.h"
#include "net/battle/network_rsv_data_holder.h"
#include "net/web/local_user_data.h"

#include <boost/json.hpp>

using namespace MasterData;
using DefsAchievementNamespace::AchievementType;
using Json = boost::json::value;

namespace {

using ReplyKeys::Read;
using ReplyKeys::Store;

// The member is a template argument, so each use yields an ordinary function pointer that fits the
// table without any captured state.
template <auto member>
constexpr ReplyKeyAction kMine = Store<LocalUserData, member>;

// The same for the opponent of the next battle, whose data is kept apart from the player's own.
template <auto member>
constexpr ReplyKeyAction kOpponents = Store<EnemyUserData, member>;

LocalUserData& Me()
{
    return *LocalUserData::Instance();
}

// Takes a size_t so that list sizes can be passed as they are, and narrows it to the uint32_t that
// achievements count in.
void Report(AchievementType type, size_t value)
{
    AchievementLink::Get().CheckAchievement(type, uint32_t(value), 0);
}

/// Replaces a list of possessions and reports how many there are now.
template <auto list, AchievementType achievement>
void StoreAndCount(const Json& value)
{
    // Has to come before the report, which reads the size back from the stored list. If the value
    // has the wrong shape this throws, leaving the old list in place and nothing reported.
    kMine<list>(value);
    Report(achievement, (Me().*list).size());
}

// Runs as the callback for the end of a master data load, since both steps need the downloaded
// tables.
void BuildDerivedTables()
{
    MasterTableClassified::Instance()->Classify();
    CSVManager::Instance()->LoadFromServer();
}

void OnMasterData(const Json& value)
{
    // Read before anything is registered, so a malformed address throws without leaving a callback
    // behind.
    const auto address = Read<MasterObject::MasterDataAddress>(value);
    const auto manager = MasterObject::MasterDataManager::Instance();
    // Added before the update starts, so that an update which finishes at once still finds it.
    manager->CallBackLoadMasterDataEnd.Add(&BuildDerivedTables);
    manager->UpdateMasterCDNData(address);
}

void OnUser(const Json& value)
{
    // The user's fields are parsed into the singleton itself instead of replacing one member, so
    // the reports below already see the new level and league.
    Me().ParseJson(value);
    Report(AchievementType::Level_User, Me().user_level);
    Report(AchievementType::Reach_League, Me().user_highest_league_master_id);
}

void OnGuns(const Json& value)
{
    kMine<&LocalUserData::gun>(value);
    // The list now consists of new records, so the selection must be refreshed after the store or
    // it would stay with those of the previous reply.
    Me().UpdateSelectedGunInfo();
    Report(AchievementType::Get_Gun, Me().gun.size());
}

void OnFriendships(const Json& value)
{
    kMine<&LocalUserData::gun_company_friendship>(value);
    // Derived from the friendships just stored, so it cannot be moved above the store.
    Report(AchievementType::Level_Company, Me().GetHighestCompanyLevel());
}

// A car or character in play is the selected record itself, so that a reply which changes its stats (a family's
// bonus, say) reaches the next battle as the new list does the screens.
void OnCars(const Json& value)
{
    // Reports the number of cars; the highest car level is a separate achievement and is reported
    // below.
    StoreAndCount<&LocalUserData::car, AchievementType::Get_Car>(value);
    Me().UpdateSelectedCarInfo();
    Report(AchievementType::Level_Car, Me().GetHighestCarLevel());
}

void OnCharacters(const Json& value)
{
    kMine<&LocalUserData::character>(value);
    // Comes after the store for the same reason as with guns and cars: the selection has to follow
    // the new list.
    Me().UpdateSelecetedCostumInfo();
    Me().CheckCharacterAchievement();
}

void OnTutorials(const Json& value)
{
    kMine<&LocalUserData::tutorialInfo>(value);
    // Started again after each reply with tutorials, once the new list is in place.
    TutorialLink::Get().Init();
}

void OnFamily(const Json& value)
{
    kMine<&LocalUserData::family>(value);
    // A null family is still stored, which clears the former one. Nothing else happens then: the
    // saved FamilyID keeps its value and no achievement is reported.
    if (!Me().family)
        return;
    ZantoPlayerPrefs::SetULong(ZantoPlayerPrefs::FamilyID, Me().family->family_idx);
    Report(AchievementType::Join_Family, 0);
}

void OnOpponentsDriver(const Json& value)
{
    // The reply brings a character record, but the opponent's driver is kept as a DriverInfo, so
    // one is built from it. A null value clears the driver left from an earlier opponent.
    const auto character = Read<Shared<WASObject_CharacterInfo>>(value);
    EnemyUserData::Instance()->selectedDriver = character ? Make<DriverInfo>(*character) : nullptr;
}

void OnAIRoom(const Json& value)
{
    // Null is treated like an empty string, and any other value that is not a string makes
    // as_string() throw. The text is copied, so the room id outlives the reply.
    const std::string room(value.is_null() ? std::string_view() : std::string_view(value.as_string()));
    // An empty id is logged and the room_id already held stays as it was.
    if (room.empty())
        Debug::LogError("Invalid room_id");
    else
        BattleServerClient::Instance()->battleStartInfo.room_id = room;
}

using KeyMap = std::unordered_map<std::string_view, ReplyKeyAction>;

/// The keys of the profile and the servers' addresses; the features add theirs.
KeyMap& Keys()
{
    // Built on the first call, not at program start, because features call AddReplyKeys() while
    // their own sources are being initialised, in an order that C++ leaves open between sources.
    // The map holds only views of the keys, so key text must live as long as the program, as
    // string literals do. List each key here once: the map's initialiser drops a repeat silently,
    // and only AddReplyKeys() checks for one.
    static KeyMap keys = {
        // The servers.
        {"global", [](const Json& value) { GlobalValue::Instance()->ParseJson(value); }},
        {"cdn", Store<CDNManager, &CDNManager::cdnInfo>},
        {"master_data", OnMasterData},
        {"watch", [](const Json& value) { Util::SetServerTime(Read<std::string>(value)); }},
        {"ip", Store<MatchingServerClient, &MatchingServerClient::m_server_ip>},
        {"port", Store<MatchingServerClient, &MatchingServerClient::m_server_port>},
        {"battle_server_info",
         [](const Json& value) { Settings::Current().serverAddress4RTT = Read<std::string>(value); }},

        // The player.
        {"account", kMine<&LocalUserData::account>},
        {"user", OnUser},
        {"login_key", kMine<&LocalUserData::login_key>},
        {"login_reward", kMine<&LocalUserData::login_reward>},
        {"tutorial", OnTutorials},
        {"talent", kMine<&LocalUserData::talent>},
        {"agit", kMine<&LocalUserData::agit>},

        // Possessions.
        {"gun", OnGuns},
        {"driver_gun", kMine<&LocalUserData::selectedDriverGun>},
        {"gun_addon", StoreAndCount<&LocalUserData::gun_addon, AchievementType::Get_Addon>},
        {"gun_company_ticket", kMine<&LocalUserData::gun_company_ticket>},
        {"gun_company_friendship", OnFriendships},
        {"character", OnCharacters},
        {"acc", kMine<&LocalUserData::acc>},
        {"costume", StoreAndCount<&LocalUserData::costume, AchievementType::Get_Costume>},
        {"car", OnCars},
        {"car_skin", StoreAndCount<&LocalUserData::car_skin, AchievementType::Get_Car_Skin>},
        {"member", StoreAndCount<&LocalUserData::members, AchievementType::Get_Member>},
        {"member_collection", kMine<&LocalUserData::member_collection>},

        // The next battle.
        {"map_id",
         [](const Json& value) { NetworkRsvDataHolder::Instance()->pve_table_battle_mapId = Read<uint16_t>(value); }},
        {"ai_room_id", OnAIRoom},
        {"battle_account", kOpponents<&EnemyUserData::account>},
        {"battle_user", [](const Json& value) { EnemyUserData::Instance()->ParseJson(value); }},
        {"battle_gun1", kOpponents<&EnemyUserData::selectedShooterGun1>},
        {"battle_gun2", kOpponents<&EnemyUserData::selectedShooterGun2>},
        {"battle_driver_gun", kOpponents<&EnemyUserData::selectedDriverGun>},
        {"battle_family", kOpponents<&EnemyUserData::family>},
        {"battle_car", kOpponents<&EnemyUserData::selectedCar>},
        {"battle_character", kOpponents<&EnemyUserData::selectedShooter>},
        {"battle_costume", kOpponents<&EnemyUserData::costume>},
        {"battle_driver", OnOpponentsDriver},
        {"battle_league", kOpponents<&EnemyUserData::league>},

        // The modes.
        {"league", kMine<&LocalUserData::league>},
        {"league_star_box", kMine<&LocalUserData::league_star_box>},
        {"league_pvp_mission", kMine<&LocalUserData::league_pvp_mission>},
        {"sponsor", kMine<&LocalUserData::sponsor>},
        {"sponsor_reward_count", kMine<&LocalUserData::sponsor_reward_count>},
        {"job", [](const Json& value) { Me().SetJob(Read<RecordList<WASObject_JobInfo>>(value)); }},
        {"bingo", kMine<&LocalUserData::bingo>},

        // The family.
        {"family", OnFamily},
        {"family_member", kMine<&LocalUserData::family_member>},
        {"family_donation", kMine<&LocalUserData::family_donation>},
        {"family_shop", kMine<&LocalUserData::family_shop>},
        {"daily_fp", kMine<&LocalUserData::daily_fp>},
        {"daily_max_fp", kMine<&LocalUserData::daily_max_fp>},

        // The shop.
        {"shop_purchase_limit", kMine<&LocalUserData::shop_purchase_limit>},
    };
    return keys;
}

} // namespace

ReplyKeyAction FindReplyKey(std::string_view key)
{
    // Searches the built-in keys and those of the features alike, so the result depends on which
    // features have registered by then.
    const auto found = Keys().find(key);
    return found == Keys().end() ? nullptr : found->second;
}

bool AddReplyKeys(std::initializer_list<ReplyKey> keys)
{
    for (const ReplyKey& each : keys) {
        // emplace() leaves an existing entry untouched and returns false in second, which exposes
        // a key with two owners. Keys earlier in the same list have been added by then. Thrown
        // while a namespace-scope constant is being initialised, the exception ends the program at
        // startup.
        if (!Keys().emplace(each.key, each.action).second)
            throw std::logic_error(Format("The reply key {0} is kept twice", each.key));
    }
    // The result carries no information; it gives the feature's constant a value, so that its
    // initialisation makes the call.
    return true;
}
