/*
 * Sends the sandbox's gateway requests that no honest client would make and checks what they leave
 * behind. The main test copies one honest body per call with a single member removed or replaced,
 * then sends a random few of the copies, comparing the whole store before and after each. A
 * refusal must leave the store as it was and have Korean wording, and an accepted call must leave
 * no count wrapped round. Findings gather in one map, asserted empty at the end. The other tests
 * cover sums that overflow, oversized logins and reused call ids. State carries over between calls
 * within a test.
 */
#include "engine/base/text.h"
#include "sandbox/families.h"
#include "sandbox/family_chat.h"
#include "sandbox/sandbox.h"
#include "support/seasoned_player.h"
#include "support/soak_runs.h"
#include "support/temporary_folder.h"
#include "support/web_asks.h"

#include <gmock/gmock.h>

#include <cmath>
#include <limits>
#include <random>

using namespace sandbox;

namespace {

/// One body of each call as the journeys' client sent it, less the account and the time that every call carries.
struct Honest {
    WASAPI api;
    // JSON text that must parse to an object, since the test calls as_object() on it. Even an
    // empty object gives something to spoil, because the account and the time are added before the
    // copies are made.
    const char* body;
};

// The calls go out in this order against one store that is not reset between them, so whatever an
// earlier call spends or changes is what a later one finds. An entry need not succeed: the test
// asks only that a refusal be clean. A list of records, such as feed_gun, has the members of its
// first record spoiled as well as the list itself.
constexpr Honest kHonest[] = {
    {WASAPI::ADD_FAMILY_NOTICE,
     R"({"family_notice_subject":"Race at nine","family_notice_text":"Meet at the docks."})"},
    {WASAPI::APPLY_TALENT, R"({"talent_page":1,"apply_talent":[{"talent_master_id":101,"talent_point":2}]})"},
    {WASAPI::BUY_BOX, R"({"shop_box_master_id":1})"},
    {WASAPI::BUY_CAR, R"({"shop_car_master_id":2})"},
    {WASAPI::BUY_CAR_SKIN, R"({"shop_car_skin_master_id":102})"},
    {WASAPI::BUY_CHARACTER, R"({"shop_character_master_id":2})"},
    {WASAPI::BUY_COSTUME, R"({"shop_costume_master_id":102})"},
    {WASAPI::BUY_FAMILY_SHOP_ITEM, R"({"family_shop_idx":9,"unit":2,"feed_gun":[{"gun_master_id":102,"count":2}]})"},
    {WASAPI::BUY_GOLD, R"({"shop_gold_master_id":1})"},
    {WASAPI::BUY_WILDCARD, R"({"shop_wildcard_master_id":2,"feed_gun":[{"gun_master_id":302,"count":2}]})"},
    {WASAPI::CHANGE_AGIT, R"({"agit_master_id":2})"},
    {WASAPI::CHANGE_CAR, R"({"car_master_id":1,"car_skin_master_id":102})"},
    {WASAPI::CHANGE_CHARACTER, R"({"character_master_id":2})"},
    {WASAPI::CHANGE_COSTUME, R"({"character_master_id":1,"costume_master_id":102})"},
    {WASAPI::CHANGE_FAMILY_INFO,
     R"({"family_mark_master_id":2,"family_join_type":1,"family_join_fame":0,"family_desc":"Owls at night."})"},
    {WASAPI::CHANGE_LANGUAGE, R"({"language":"ko"})"},
    {WASAPI::CHANGE_PUSH_ALARM, R"({"push_alarm":0})"},
    {WASAPI::CHECK_PLATFORM, R"({"platform_type":7,"platform_id":"android-games-1"})"},
    {WASAPI::COMPLETE_MEMBER_COLLECTION, R"({"member_collection_master_id":11})"},
    {WASAPI::COMPLETE_STORY_STEP, R"({"story_difficulty":1})"},
    {WASAPI::CREATE_ACCOUNT,
     R"({"user_nickname":"김철수","platform_type":5,"platform_id":"903eddb5f9ca674793e547e992802918","push_alarm":3,"push_token":"stand-in-push-id","language":"ko"})"},
    {WASAPI::DONATE, R"({"family_chat_idx":6})"},
    {WASAPI::DONATE_GUN_ADDON_TO_FAMILY, R"({"donate_gun_addons":[{"gun_addon_master_id":3,"count":1}]})"},
    {WASAPI::DONATE_GUN_TO_FAMILY, R"({"donate_guns":[{"gun_master_id":101,"count":2}]})"},
    {WASAPI::DONATION_REQUEST, R"({"gun_master_id":101})"},
    {WASAPI::END_JOB_NOW, R"({"job_slot_master_id":1,"is_tutorial":0})"},
    {WASAPI::END_PVP, R"({"room_id":"room-1"})"},
    {WASAPI::END_PVP_AI, R"({"ai_room_id":"room-8"})"},
    {WASAPI::END_SPONSOR, R"({"sponsor_idx":270041})"},
    {WASAPI::END_STORY_BATTLE, R"({"story_difficulty":1,"story_chapter":1,"story_spot":3,"story_step":2})"},
    {WASAPI::END_TUTORIAL, R"({"tutorial_master_id":10})"},
    {WASAPI::EQUIP_ACC, R"({"character_master_id":1,"acc_slot_number":1,"acc_master_id":11})"},
    {WASAPI::EQUIP_GUN, R"({"gun_master_id":401,"gun_position":1})"},
    {WASAPI::EQUIP_GUN_ADDON, R"({"gun_master_id":101,"gun_addon_slot_number":1,"gun_addon_master_id":3})"},
    {WASAPI::FAMILY_BATTLE_ACCEPT, R"({"family_chat_idx":6})"},
    {WASAPI::FAMILY_BATTLE_REQUEST, R"({"request_msg":"Who's up for a fight?"})"},
    {WASAPI::FAMILY_BATTLE_REQUEST_CANCLE, R"({"family_chat_idx":6})"},
    {WASAPI::FAMILY_BATTLE_RESULT, R"({"family_chat_idx":6})"},
    {WASAPI::GET_AI_BOT_INFO, R"({})"},
    {WASAPI::GET_BATTLE_USER_INFO, R"({"battle_account_idx":2})"},
    {WASAPI::GET_BINGO_ALL_COMPLETE_REWARD, R"({})"},
    {WASAPI::GET_BINGO_ROW_REWARD, R"({"bingo_row_number":3})"},
    {WASAPI::GET_CHALLENGE_REWARD, R"({"sponsor_idx":270081})"},
    {WASAPI::GET_CURRENT_DATETIME, R"({})"},
    {WASAPI::GET_DONATION_RECV_INFO, R"({})"},
    {WASAPI::GET_END_JOB_REWARD, R"({"job_slot_master_id":1})"},
    {WASAPI::GET_FAMILY_INFO, R"({"family_idx":111})"},
    {WASAPI::GET_FAMILY_LIST, R"({})"},
    {WASAPI::GET_FAMILY_NOTICE, R"({})"},
    {WASAPI::GET_FAMILY_SERVER_INFO, R"({})"},
    {WASAPI::GET_FAMILY_SHOP, R"({})"},
    {WASAPI::GET_LEAGUE_HALL_OF_FAME, R"({})"},
    {WASAPI::GET_LEAGUE_LAST_SEASON, R"({})"},
    {WASAPI::GET_LEAGUE_MY_GROUP_RANK, R"({})"},
    {WASAPI::GET_LEAGUE_PVP_MISSION, R"({})"},
    {WASAPI::GET_LEAGUE_PVP_MISSION_REWARD, R"({})"},
    {WASAPI::GET_LEAGUE_SCHEDULE, R"({})"},
    {WASAPI::GET_LEAGUE_TOP_RANK, R"({})"},
    {WASAPI::GET_LOGIN_REWARD, R"({})"},
    {WASAPI::GET_LOGIN_REWARD_ITEM, R"({})"},
    {WASAPI::GET_MAILBOX, R"({})"},
    {WASAPI::GET_MATCH_SERVER_INFO, R"({})"},
    {WASAPI::GET_RECOMMEND_FAMILY_LIST, R"({})"},
    {WASAPI::GET_SERVER_INFO, R"({})"},
    {WASAPI::GET_SPONSOR, R"({})"},
    {WASAPI::GET_TABLE_BATTLE_MATCH_SERVER_INFO, R"({})"},
    {WASAPI::GET_TUTORIAL_BATTLE_PVP_BOX, R"({})"},
    {WASAPI::GET_USER_INFO, R"({"target_account_idx":2})"},
    {WASAPI::GIVE_UP_LEAGUE_PVP_MISSION, R"({})"},
    {WASAPI::INAPP_GET_ITEM_GOOGLE,
     R"({"purchase_idx":3,"product_id":"package_starter","product_master_id":20001,"receipt_data":"{\"orderId\":\"STANDIN.14091E70B3C42713\",\"productId\":\"package_starter\",\"developerPayload\":\"3\"}","signature":"267054a78221527691e2d6a0de96578d42c4ee39db820f52377b5ef26bffb7c7"})"},
    {WASAPI::INAPP_REQUEST,
     R"({"product_id":"package_starter","product_master_id":20001,"currency":"KRW","price":3900})"},
    {WASAPI::INAPP_REQUEST_CANCLE, R"({"purchase_idx":3})"},
    {WASAPI::INAPP_RESTORE_GOOGLE,
     R"({"product_id":"gems_80","receipt_data":"{\"orderId\":\"STANDIN.B2D8DE1E52E739CA\",\"productId\":\"gems_80\",\"developerPayload\":\"3\"}","signature":"ecbf0ce8da5b469a3200889afb31dc3090f899ae853e1cb54e5127dc56939a7f"})"},
    {WASAPI::JOIN_FAMILY_REQUEST, R"({"family_idx":57,"request_msg":" "})"},
    {WASAPI::KICK_FAMILY_MEMBER, R"({"family_account_idx":2})"},
    {WASAPI::LEVEL_UP_ACC, R"({"acc_master_id":11})"},
    {WASAPI::LEVEL_UP_CAR, R"({"car_master_id":1})"},
    {WASAPI::LEVEL_UP_CHARACTER, R"({"character_master_id":1,"is_tutorial":1})"},
    {WASAPI::LEVEL_UP_GUN, R"({"gun_master_id":101,"is_tutorial":0})"},
    {WASAPI::LEVEL_UP_GUN_ADDON, R"({"gun_addon_master_id":3})"},
    {WASAPI::LEVEL_UP_JOB_LEVEL, R"({})"},
    {WASAPI::LEVEL_UP_MEMBER, R"({"member_master_id":1})"},
    {WASAPI::LOGIN,
     R"({"platform_type":5,"platform_id":"0123456789abcdef0123456789abcdef","push_token":"stand-in-push-id","language":"ko"})"},
    {WASAPI::MAKE_FAMILY,
     R"({"family_name":"Static Kings","family_desc":"Night drives and loud engines.","family_mark_master_id":4,"family_join_type":1,"family_join_fame":0})"},
    {WASAPI::MIGRATION_PLATFORM,
     R"({"platform_type":5,"platform_id":"45b2dbc2752d25a5a994b2fb6b467468","new_platform_type":7,"new_platform_id":"android-games-1","auth_code":"stand-in-proof-of-android-games-1"})"},
    {WASAPI::MOENY_QUICK_EXCHANGE, R"({"type":2,"amount":70})"},
    {WASAPI::OPEN_LEAGUE_PVP_BOX, R"({"league_pvp_box_idx":902})"},
    {WASAPI::OPEN_LEAGUE_STAR_BOX, R"({"league_star_box_idx":3})"},
    {WASAPI::OPEN_STORY_BOX, R"({})"},
    {WASAPI::PRMOTE_FAMILY_MEMBER, R"({"family_account_idx":2})"},
    {WASAPI::RECEIVE_MAIL,
     R"({"mailbox_idx":2,"feed_gun":[{"gun_master_id":101,"count":2},{"gun_master_id":201,"count":3}]})"},
    {WASAPI::RECV_FAMILY_CHAT, R"({"family_chat_idx":36})"},
    {WASAPI::RECV_FAMILY_CHAT_LIST, R"({"family_chat_idx":0})"},
    {WASAPI::REFRESH_SPONSOR_GUN, R"({"sponsor_idx":270041})"},
    {WASAPI::RESET_COOLTIME_LEAGUE_PVP_BOX, R"({"league_pvp_box_idx":902,"is_tutorial":0})"},
    {WASAPI::RESET_TALENT, R"({"talent_page":1})"},
    {WASAPI::SEARCH_FAMILY, R"({"keyword":"owl hour","member_count":0,"fame":0,"join_available":0,"page":1})"},
    {WASAPI::SELECT_TALENT_PAGE, R"({"talent_page":2})"},
    {WASAPI::SEND_FAMILY_CHAT,
     R"({"chat_type":1,"chat_msg":"Docks xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx","chat_gun_master_id":0,"chat_match_id":0})"},
    {WASAPI::SEND_RTT, R"({"rtt":16,"network_type":2})"},
    {WASAPI::SET_SPONSOR_GUN, R"({"sponsor_idx":270011,"gun_slot_number":1,"gun_master_id":101})"},
    {WASAPI::SHOW_PACKAGE_POP, R"({"package_master_id":20001})"},
    {WASAPI::START_JOB,
     R"({"job_slot_master_id":1,"member_master_id1":7,"member_master_id2":0,"member_master_id3":0})"},
    {WASAPI::START_LEAGUE_PVP_BOX, R"({"league_pvp_box_idx":902})"},
    {WASAPI::START_PVP, R"({"ai_battle":1})"},
    {WASAPI::START_SPONSOR, R"({"sponsor_idx":270041})"},
    {WASAPI::START_STORY_BATTLE, R"({"story_difficulty":1,"story_chapter":1,"story_spot":3,"story_step":2})"},
    {WASAPI::START_TUTORIAL, R"({"tutorial_master_id":10})"},
    {WASAPI::UNEQUIP_ACC, R"({"character_master_id":1,"acc_slot_number":1})"},
    {WASAPI::UNEQUIP_GUN_ADDON, R"({"gun_master_id":101,"gun_addon_slot_number":1})"},
    {WASAPI::USE_COUPON, R"({"coupon":"portcalder "})"},
    {WASAPI::USE_WILDCARD, R"({"shop_wildcard_master_id":1,"feed_gun":[{"gun_master_id":101,"count":1}]})"},
};

// The fixture signs in with this login, and the LOGIN entry above carries the same one, so that
// call reaches the player's own account.
constexpr char kLogin[] = "0123456789abcdef0123456789abcdef";
constexpr uint32_t kPistol = 101;
// Serves both as the grade of the wildcards granted in the fixture and as the rarity by which the
// wildcard test picks guns, so the chosen cards match the wildcard.
constexpr uint32_t kCommonGrade = 1;

/// A list nested as deep as a body read from the wire may be.
Json Nested(int depth)
{
    // The innermost list counts as the first level, so the loop wraps it depth - 1 times:
    // Nested(3) gives [[[1]]], and a depth of 1 or less gives [1].
    Json nested = boost::json::array{1};
    for (int level = 1; level < depth; ++level)
        nested = boost::json::array{nested};
    return nested;
}

/// What a hostile client may send in place of an honest member; nothing leaves the member out. `ids` are of things
/// that the store holds, the player's own and others'.
std::vector<std::optional<Json>> Spoils(const Json& honest, const std::vector<uint64_t>& ids)
{
    constexpr int kDeepest = 30;
    constexpr size_t kMegabyte = 1 << 20;
    // The first two differ: nullopt takes the member out of the body, while Json(nullptr) keeps it
    // with the value null. The numbers sit at the edges of the integer types. 2^32 cut to 32 bits
    // is 0, 2^31 is one more than a signed 32-bit number holds, and -1 turned unsigned is the
    // largest value. The rest are wrong types, fractions, non-finite numbers and sheer size or
    // depth.
    std::vector<std::optional<Json>> spoils{
        std::nullopt,
        Json(nullptr),
        Json("x"),
        Json(""),
        Json(true),
        Json(boost::json::array{}),
        Json(JsonObject{}),
        Json(JsonObject{{"id", 1}}),
        Json(-1),
        Json(std::numeric_limits<int64_t>::min()),
        Json(uint64_t{UINT32_MAX}),
        Json(uint64_t{1} << 32),
        Json(uint64_t{1} << 31),
        Json(std::numeric_limits<uint64_t>::max()),
        Json(1e300),
        Json(std::numeric_limits<double>::quiet_NaN()),
        Json(std::numeric_limits<double>::infinity()),
        Json(0.5),
        Json(std::string(kMegabyte, '7')),
        Nested(kDeepest),
    };
    // Both kinds have to be asked about: small numbers parsed from text are held as int64, while
    // the account id that the test puts in is a uint64.
    if (honest.is_int64() || honest.is_uint64()) {
        const int64_t value = honest.to_number<int64_t>();
        // Near misses of the right type, which pass a type check and must be caught by what they
        // mean. An honest 101 gives 102, 101,000 and -101; an honest 0 gives 1 and then 0 twice,
        // which is the honest body again.
        spoils.insert(spoils.end(), {Json(value + 1), Json(value * 1'000), Json(-value)});
    }
    if (honest.is_string()) {
        std::string korean;
        // Each of these letters takes three bytes in UTF-8, so 349,525 of them make 1,048,575
        // bytes. The text is about as long in bytes as the string of sevens but has a third of its
        // letters, which tells apart limits that count one or the other.
        for (size_t letter = 0; letter < kMegabyte / 3; ++letter)
            korean += "가";
        // The last string holds a control character and the byte 0xFF, which occurs nowhere in
        // valid UTF-8.
        spoils.insert(spoils.end(), {Json(7), Json(std::move(korean)), Json("\x01\xff")});
    }
    // These have the right type and name something that exists, but often another player's thing
    // or one of another kind, such as a mail's id where a family's is wanted.
    for (const uint64_t id : ids)
        spoils.emplace_back(Json(id));
    return spoils;
}

/// Every body that spoils one member of the honest one, or one member of the first record in one of its lists.
std::vector<std::pair<std::string, JsonObject>> Spoiled(const JsonObject& honest, const std::vector<uint64_t>& ids)
{
    // The number of bodies grows with the members and the ids. BUY_BOX has one member of its own
    // and two that every call carries, all integers, so with n ids it yields 3 * (20 + 3 + n)
    // bodies.
    std::vector<std::pair<std::string, JsonObject>> bodies;
    const auto put = [](JsonObject& body, std::string_view key, const std::optional<Json>& spoil) {
        if (spoil)
            body[key] = *spoil;
        else
            body.erase(key);
    };
    // Each spoil goes into a fresh copy, so a body differs from the honest one in one place, and
    // the object being iterated is never modified.
    for (const auto& member : honest) {
        const std::string key(member.key());
        for (const std::optional<Json>& spoil : Spoils(member.value(), ids)) {
            JsonObject body = honest;
            put(body, key, spoil);
            bodies.emplace_back(key, std::move(body));
        }
        const boost::json::array* list = member.value().if_array();
        // A list that is empty or holds plain values has no record to go into. It has already been
        // spoiled as a whole above.
        if (!list || list->empty() || !list->front().is_object())
            continue;
        for (const auto& inner : list->front().as_object()) {
            for (const std::optional<Json>& spoil : Spoils(inner.value(), ids)) {
                JsonObject body = honest;
                // The path is walked again inside the copy, because list and inner point into the
                // honest body, which must stay as it is for the next spoil.
                put(body[key].as_array().front().as_object(), inner.key(), spoil);
                // The label names both levels, as in feed_gun.count, so a fault can be traced to
                // the member that caused it.
                bodies.emplace_back(key + "." + std::string(inner.key()), std::move(body));
            }
        }
    }
    return bodies;
}

bool HasHangul(std::string_view text)
{
    // The text is decoded first because the range is one of code points, not bytes: it spans the
    // composed Hangul syllables. One such letter is enough, so a Korean sentence that quotes a
    // Latin member name still counts as Korean.
    return std::ranges::any_of(engine::DecodeUtf8(text),
                               [](char32_t letter) { return letter >= U'가' && letter <= U'힣'; });
}

/// A count that has wrapped round or been pinned at the top: no honest play comes near 2^31 of anything.
std::optional<std::string> WrappedCount(const Json& value, const std::string& path = "")
{
    // Taking 5 from 3 in unsigned 32 bits gives 4,294,967,294, and a count pinned at the top is
    // 4,294,967,295. Both lie above 2,147,483,648, so one bound finds either.
    constexpr uint64_t kNoHonestCount = uint64_t{1} << 31;
    // Walks the value depth first and returns the first offender with the path to it: {"a":[1,-2]}
    // gives ".a[1] = -2". Objects and lists are tested before the exempt name, so the exemption
    // covers a plain value under that name and not what is nested in it.
    if (const JsonObject* object = value.if_object()) {
        for (const auto& member : *object) {
            if (auto found = WrappedCount(member.value(), path + "." + std::string(member.key())))
                return found;
        }
    } else if (const boost::json::array* list = value.if_array()) {
        for (size_t i = 0; i < list->size(); ++i) {
            if (auto found = WrappedCount((*list)[i], path + "[" + std::to_string(i) + "]"))
                return found;
        }
    } else if (path.ends_with(".pushAlarm")) {
        // A setting of the player's own, whatever it holds.
    } else if ((value.is_uint64() && value.get_uint64() >= kNoHonestCount) ||
               (value.is_int64() && (value.get_int64() < 0 || uint64_t(value.get_int64()) >= kNoHonestCount)) ||
               (value.is_double() && !std::isfinite(value.get_double()))) {
        return path + " = " + boost::json::serialize(value);
    }
    return std::nullopt;
}

/// Three players: the player of the tests and a rival in one family, and a stranger leading another. Each has a
/// seasoned player's holdings, a wildcard in the mail, and a request for guns open in the family chat.
class HostileRequests : public testing::Test {
protected:
    // The order matters here. Accounts come before their holdings, families before the join and
    // the chat requests, and the ids and the snapshot last. The checks are EXPECT because
    // GoogleTest's ASSERT returns from the function, which a constructor does not allow.
    HostileRequests()
    {
        servers.Transact([&](World& world) {
            rival = world.AddAccount("Rival").idx;
            stranger = world.AddAccount("Stranger").idx;
        });
        LogIn();
        player = servers.Account().idx;
        for (const uint64_t account : {player, rival, stranger}) {
            servers.Transact([&](World& world) {
                Account& each = world.Load(account);
                seasoned_player::Give(world, each);
                // Send looks for Hangul in every refusal, so the accounts must have Korean as
                // their language before any call is checked.
                each.language = "ko";
                // The wildcard test finds this mail by its reward type and relies on the count of
                // five.
                Grant(world, each, {{RewardType::WildCard, kCommonGrade, 5}});
            });
        }
        const JsonObject owls{{"family_name", "Owls"},
                              {"family_desc", "Night drives."},
                              {"family_mark_master_id", 4},
                              {"family_join_type", 1},
                              {"family_join_fame", 0}};
        // The rival founds the family and the player joins it, so the player is a member under
        // someone else's lead.
        EXPECT_EQ(ErrorOf(AskAs(servers, rival, WASAPI::MAKE_FAMILY, owls)), 0);
        JsonObject crows = owls;
        crows["family_name"] = "Crows";
        EXPECT_EQ(ErrorOf(AskAs(servers, stranger, WASAPI::MAKE_FAMILY, crows)), 0);
        const uint64_t family = FamilyIdOf(rival);
        EXPECT_EQ(ErrorOf(AskAs(servers, player, WASAPI::JOIN_FAMILY_REQUEST, {{"family_idx", family}})), 0);
        // The player makes no request. The rival's is one that the player can see in the shared
        // chat, and the stranger's belongs to a family the player is not in.
        for (const uint64_t account : {rival, stranger})
            EXPECT_EQ(ErrorOf(AskAs(servers, account, WASAPI::DONATION_REQUEST, {{"gun_master_id", kPistol}})), 0);
        EXPECT_EQ(ErrorOf(AskAs(servers, stranger, WASAPI::FAMILY_BATTLE_REQUEST, {{"request_msg", "Anyone?"}})), 0);
        // Taken after all the requests above, so that their chat rows are among the ids.
        ids = IdsInTheStore();
        // Must stay last: anything written after this snapshot would be held against the first
        // refused call that Send checks.
        _store = Store();
    }

    void LogIn()
    {
        const JsonObject login{{"api_id", int(WASAPI::LOGIN)}, {"platform_type", 5}, {"platform_id", kLogin}};
        servers.gateway.Answer(login, {});
    }

    uint64_t FamilyIdOf(uint64_t account)
    {
        uint64_t id = 0;
        // The family is dereferenced without a check, so the account must already be in one. The
        // id is copied out because the world is reached only within the transaction.
        servers.Transact([&](World& world) { id = FamilyOf(world, world.Load(account))->id; });
        return id;
    }

    /// The ids of what the store holds, of all three players: accounts, families, chat rows, mails and boxes.
    std::vector<uint64_t> IdsInTheStore()
    {
        // Needs the three account ids and both families to be in place, so it can run only near
        // the end of the constructor.
        std::vector<uint64_t> found{player, rival, stranger, FamilyIdOf(rival), FamilyIdOf(stranger)};
        servers.Transact([&](World& world) {
            for (const ChatRow& row : world.State<ChatRows>().all)
                found.push_back(row.id);
            for (const uint64_t account : {player, rival, stranger}) {
                for (const Mail& mail : world.Load(account).mail)
                    found.push_back(mail.id);
                for (const PvpBox& box : world.Load(account).pvpBoxes)
                    found.push_back(box.id);
            }
        });
        // unique drops only equal neighbours, hence the sort. Ids of different kinds may share a
        // number, say an account 2 and a mail 2, and sending that number once covers both.
        std::ranges::sort(found);
        found.erase(std::ranges::unique(found).begin(), found.end());
        return found;
    }

    /// All that the store keeps, a row of text each.
    std::vector<std::string> Store()
    {
        std::vector<std::string> rows;
        servers.Transact([&](World& world) {
            // Two snapshots are compared row by row, so each query that can return many accounts
            // or logins has a fixed order. Without it an unchanged store could look changed.
            for (const char* sql :
                 {"SELECT core FROM accounts ORDER BY idx", "SELECT features FROM accounts ORDER BY idx",
                  "SELECT nickname FROM accounts ORDER BY idx", "SELECT features FROM shared",
                  "SELECT platform || ' ' || id || ' ' || account FROM logins ORDER BY id"}) {
                for (std::string& row : world.Rows().Run(sql))
                    rows.push_back(std::move(row));
            }
        });
        return rows;
    }

    /// Sends the body with the player's session, and notes whatever a hostile body should not have done.
    void Send(WASAPI api, JsonObject body, const std::string& spoiled)
    {
        // Set after the spoiling, so the request always reaches the call that is meant to be
        // tested.
        body["api_id"] = int(api);
        // The session is looked up for each request and not kept, since LOGIN is among the calls
        // sent and a new login ends the session before it.
        const JsonObject reply = servers.gateway.Answer(body, {.session = servers.gateway.SessionOf(player)}).body;
        const std::string where = engine::EnumName(api) + " " + spoiled;
        std::vector<std::string> after = Store();
        if (const Json* error = reply.if_contains("error")) {
            const std::string message(error->at("errmessage").as_string());
            // The prefix tells an unexpected failure inside the server from a deliberate refusal.
            // The failure is recorded under the call and member that set it off.
            if (message.starts_with("Server error"))
                faults.try_emplace(where + ": a fault", message);
            else if (!message.empty() && !HasHangul(message))
                faults.try_emplace("no Korean wording: " + message, where);
            if (after != _store)
                faults.try_emplace(where + ": a refusal that changed the store", message);
        }
        // Most of the cost lies in parsing the rows, so an unchanged store is not examined for
        // counts again.
        if (after == _store)
            return;
        // Looks at all rows and not only the player's, because a spoiled id may have led the call
        // to another account or to the shared state.
        for (const std::string& row : after) {
            boost::system::error_code error;
            const Json parsed = boost::json::parse(row, error);
            // Nicknames and login rows are plain text in the same list. Those that do not parse as
            // JSON have no counts to examine and are passed over.
            if (const auto wrapped = error ? std::nullopt : WrappedCount(parsed))
                faults.try_emplace(where + ": a count out of bounds", *wrapped);
        }
        // The next call is measured from here, so a change that an accepted call made is not
        // blamed on a later refusal.
        _store = std::move(after);
    }

    // Declared before the sandbox so that it is destroyed after it: the sandbox keeps its data in
    // this folder for as long as it lives.
    TemporaryFolder folder;
    Sandbox servers{Options{.data = folder.Path()}};
    uint64_t player = 0;
    uint64_t rival = 0;
    uint64_t stranger = 0;
    std::vector<uint64_t> ids;
    /// What went wrong, once for each call and member, with an example.
    std::map<std::string, std::string> faults;

private:
    // The store as the last checked call left it, or as the constructor did before the first.
    std::vector<std::string> _store;
};

TEST_F(HostileRequests, EverySpoiledCallIsRefusedInThePlayersWordsOrStaysWithinWhatThePlayerHolds)
{
    // A few of each call's spoiled bodies, drawn anew for each seed; ZANTO_SOAK=1000 sends all of them.
    constexpr int kSpoiledOfEachCall = 8;
    const Playing playing = Playing::FromEnvironment(kSpoiledOfEachCall, 7);
    std::mt19937 draws(playing.seed);
    // Whole seconds by the sandbox's own clock, since the gateway refuses a call whose time is far
    // from that clock.
    const int64_t now = (servers.clock.Now() - DateTime::UnixEpoch()).ticks / TimeSpan::kTicksPerSecond;
    for (const Honest& honest : kHonest) {
        // With what every call carries: whose it is and when it was made, which are spoiled as well.
        JsonObject body = boost::json::parse(honest.body).as_object();
        body["account_idx"] = player;
        body["ts"] = now;
        // The honest body goes first and is held to the same rules, so a fault that needs no
        // spoiling shows up under its own label.
        Send(honest.api, body, "as it was");
        std::vector<std::pair<std::string, JsonObject>> spoiled = Spoiled(body, ids);
        // Shuffling and then cutting draws a sample without repeats. The min keeps resize from
        // growing the list with empty bodies when fewer exist than were asked for.
        std::ranges::shuffle(spoiled, draws);
        spoiled.resize(std::min(spoiled.size(), size_t(playing.actions)));
        for (const auto& [member, each] : spoiled)
            Send(honest.api, each, member);
    }
    // Asserted once after all calls, so a single run reports each distinct fault and not just the
    // first.
    EXPECT_THAT(faults, testing::IsEmpty());
}

TEST_F(HostileRequests, CardsChosenForAWildcardCannotAddUpToItsCountByWrappingRound)
{
    std::vector<uint32_t> common;
    uint32_t wildcardMail = 0;
    servers.Transact([&](World& world) {
        for (const Gun& gun : world.Load(player).guns) {
            if (world.tables["gun_client"].Get({{"GunID", gun.id}}).Number("Rarity_TGunRarity_ID") == kCommonGrade)
                common.push_back(gun.id);
        }
        // With several wildcard mails the last one wins. With none the id stays 0, which the
        // assertion below catches before it is used.
        for (const Mail& mail : world.Load(player).mail)
            wildcardMail = mail.rewardType == uint32_t(RewardType::WildCard) ? mail.id : wildcardMail;
    });
    // The counts below are paired with guns by position, so three counts need at least three
    // common guns.
    ASSERT_GE(common.size(), 3u);
    ASSERT_NE(wildcardMail, 0u);
    const auto feeds = [&](std::vector<uint32_t> counts) {
        boost::json::array chosen;
        for (size_t i = 0; i < counts.size(); ++i)
            chosen.push_back(JsonObject{{"gun_master_id", common[i]}, {"count", counts[i]}});
        return chosen;
    };
    // Two counts of 2^31 - 1 and one of 2 come to 2^32, which wraps round to 0 in 32 bits; five of 2^32 - 1 and
    // one of 10 to 10 (mod 2^32), the five cards of the wildcard in the mail twice over, to within what it gives.
    constexpr uint32_t kHalf = (uint32_t{1} << 31) - 1;
    const Account before = servers.Account();
    // The first two bodies add up to 0 in 32 bits. The third has a last count of 3, so
    // 2,147,483,647 twice plus 3 is 4,294,967,297, which wraps round to 1: a sum that looks like a
    // single card.
    const struct {
        WASAPI api;
        JsonObject body;
    } cases[] = {
        {WASAPI::RECEIVE_MAIL, {{"mailbox_idx", wildcardMail}, {"feed_gun", feeds({kHalf, kHalf, 2})}}},
        {WASAPI::BUY_WILDCARD, {{"shop_wildcard_master_id", 1}, {"feed_gun", feeds({kHalf, kHalf, 2})}}},
        {WASAPI::USE_WILDCARD, {{"shop_wildcard_master_id", 1}, {"feed_gun", feeds({kHalf, kHalf, 3})}}},
    };
    for (const auto& each : cases) {
        const JsonObject reply = AskAs(servers, player, each.api, each.body);
        // ASSERT and not EXPECT, because the next line reads the error's message and a reply
        // without an error has none to read.
        ASSERT_NE(ErrorOf(reply), 0) << engine::EnumName(each.api);
        EXPECT_EQ(std::string(reply.at("error").at("errmessage").as_string()), "한 번에 너무 많습니다.");
    }
    const Account after = servers.Account();
    // The cards are compared gun by gun: a sum that was refused must not have paid out the first
    // of its counts before the check.
    for (const uint32_t gun : common)
        EXPECT_EQ(Find(after.guns, gun)->cards, Find(before.guns, gun)->cards) << gun;
    EXPECT_EQ(after.gold, before.gold);
    EXPECT_EQ(after.mail.size(), before.mail.size()) << "the wildcard is still in the mail";

    // The same mail and guns with 2 + 3 = 5 cards go through, which shows that the refusals above
    // were about the counts and that the mail was not used up by them.
    EXPECT_EQ(ErrorOf(AskAs(servers, player, WASAPI::RECEIVE_MAIL,
                            {{"mailbox_idx", wildcardMail}, {"feed_gun", feeds({2, 3})}})),
              0)
        << "its five cards, chosen honestly";
    const Account received = servers.Account();
    EXPECT_EQ(Find(received.guns, common[1])->cards, Find(before.guns, common[1])->cards + 3);
}

TEST_F(HostileRequests, ALoginLongerThanAnyPlatformGivesIsRefusedAndNothingOfItIsKept)
{
    // All hexadecimal digits, as a guest's credential is, but a megabyte of them.
    const std::string huge(std::size_t{1} << 20, 'a');
    const std::vector<std::string> before = Store();
    // Each way by which a login can enter the store or be looked up. In the migration the present
    // login is the player's real one, so only the new one is at fault.
    const struct {
        WASAPI api;
        JsonObject body;
    } cases[] = {
        {WASAPI::CREATE_ACCOUNT, {{"platform_type", 5}, {"platform_id", huge}, {"user_nickname", "Longname"}}},
        {WASAPI::CREATE_ACCOUNT, {{"platform_type", 7}, {"platform_id", huge}, {"user_nickname", "Longname"}}},
        {WASAPI::LOGIN, {{"platform_type", 7}, {"platform_id", huge}}},
        {WASAPI::MIGRATION_PLATFORM,
         {{"platform_type", 5}, {"platform_id", kLogin}, {"new_platform_type", 7}, {"new_platform_id", huge}}},
    };
    for (const auto& each : cases) {
        const JsonObject reply = AskAs(servers, player, each.api, each.body);
        ASSERT_NE(ErrorOf(reply), 0) << engine::EnumName(each.api);
        EXPECT_EQ(std::string(reply.at("error").at("errmessage").as_string()), "로그인 정보가 너무 깁니다.");
    }
    // Compares all rows, so neither an account, a nickname nor a login may be left over from the
    // refused calls.
    EXPECT_EQ(Store(), before);

    // 256 characters pass and a megabyte does not; the test does not say where between them the
    // limit lies. The nickname is the one the refused calls gave, so it must still be free.
    const std::string longest(256, 'b');
    EXPECT_EQ(ErrorOf(AskAs(servers, player, WASAPI::CREATE_ACCOUNT,
                            {{"platform_type", 7}, {"platform_id", longest}, {"user_nickname", "Longname"}})),
              0)
        << "a long platform id, but one that a platform might give";
}

TEST_F(HostileRequests, AnotherRequestUnderACallsIdIsRefusedAndNeitherMadeNorGivenThatCallsAnswer)
{
    const auto ask = [&](WASAPI api, JsonObject body, const Envelope& envelope) {
        body["api_id"] = int(api);
        // Without a session the body goes out as given, for calls made before signing in. With
        // one, the player's account is named, as the gateway expects it to match the session.
        if (envelope.session.empty())
            return servers.gateway.Answer(body, envelope).body;
        body["account_idx"] = player;
        return servers.gateway.Answer(body, envelope).body;
    };
    // One call id for all the purchases below, so the gateway has to tell an honest repeat from a
    // different request by the body.
    const Envelope call{.session = servers.gateway.SessionOf(player), .callId = "41-7"};
    const int64_t now = (servers.clock.Now() - DateTime::UnixEpoch()).ticks / TimeSpan::kTicksPerSecond;
    const uint32_t gems = servers.Account().gems;
    ASSERT_EQ(ErrorOf(ask(WASAPI::BUY_GOLD, {{"shop_gold_master_id", 1}, {"ts", now}}, call)), 0);
    EXPECT_EQ(ErrorOf(ask(WASAPI::BUY_GOLD, {{"shop_gold_master_id", 1}, {"ts", now + 1}}, call)), 0)
        << "an attempt of the same call sets its own time";

    // The first asks for another product, and the second for the same product with one more
    // member. Together with the accepted repeat above, this shows that the whole body has to match
    // apart from its time.
    for (const JsonObject& other :
         {JsonObject{{"shop_gold_master_id", 2}}, JsonObject{{"shop_gold_master_id", 1}, {"x", 1}}}) {
        const JsonObject refused = ask(WASAPI::BUY_GOLD, other, call);
        ASSERT_NE(ErrorOf(refused), 0) << boost::json::serialize(other);
        EXPECT_EQ(std::string(refused.at("error").at("errmessage").as_string()),
                  "같은 요청 번호로 다른 요청이 이미 왔습니다.");
        // The first purchase's answer carries the player's state, and a different request must not
        // be handed it.
        EXPECT_FALSE(refused.contains("user"));
    }
    EXPECT_EQ(servers.Account().gems, gems - 50) << "charged once, for the first";

    // Before signing in, every device's calls are kept together: another login under one's call id learns nothing.
    const Envelope first{.callId = "77-1"};
    const JsonObject mine = ask(WASAPI::LOGIN, {{"platform_type", 5}, {"platform_id", kLogin}}, first);
    ASSERT_TRUE(mine.contains("login_key"));
    // The same call id with another device's login. Were the id alone matched, this reply would
    // carry the first player's session key.
    const JsonObject theirs = ask(WASAPI::LOGIN, {{"platform_type", 5}, {"platform_id", std::string(32, 'e')}}, first);
    EXPECT_FALSE(theirs.contains("login_key"));
    EXPECT_NE(ErrorOf(theirs), 0);
}

} // namespace
