/*
 * Hands reply texts to requests and checks which handler runs and what the reply leaves behind in
 * the user's data, the server clients and the saved preferences. Keys take effect one after
 * another as they are read, so many cases depend on what stands before an error and what after it.
 * The log is captured as well, because unreadable replies are reported there.
 */
#include "core/radio_station.h"
#include "data/assets/zanto_player_prefs.h"
#include "net/battle/battle_server_client.h"
#include "net/battle/matching_server_client.h"
#include "net/web/local_user_data.h"
#include "net/web/requests/account_requests.h"
#include "support/log_capture.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

class Reply : public testing::Test, public engine::Object {
protected:
    /// Hands the text to a request and tells which of its handlers ran.
    std::string Receive(std::string text, WASPacketBase& request = WAS_LOGOUT::Create())
    {
        // The outcomes are appended, so two handlers running for one reply would show up as a
        // joined text. They must be set before Recv, which runs them. The default argument creates
        // a request anew for each call.
        std::string outcome;
        request.OnSuccess({this, [&] { outcome += "success"; }})
            .OnErrorInstead({this, [&](const auto& error) { outcome += Format("error {0}", error.errno_); }})
            .OnNetErrorInstead({this, [&] { outcome += "unreadable"; }});
        request.SetResponse(std::move(text));
        request.Recv();
        return outcome;
    }

    LocalUserData& me = *LocalUserData::Instance();
    LogCapture log;
};

TEST_F(Reply, KeysActInOrderAtAnyDepthUntilAnError)
{
    struct Case {
        const char* reply;
        const char* outcome;
        uint32_t stored;
    };
    // What precedes an error is kept and what follows is not. An errno of 0 is no error, and "3"
    // in quotes is read as a number. Keys act inside lists and unknown objects, but not as plain
    // texts or inside `league`. A `user` that is no object is passed over. A value that does not
    // fit, such as -1 or port 70000, ends the reading but keeps the earlier 3, whereas a text with
    // its last brace missing stores nothing at all.
    const Case cases[] = {
        {R"({"daily_fp":3,"error":{"errno":5,"errmessage":"m","type":2}})", "error 5", 3},
        {R"({"error":{"errno":5,"type":77},"daily_fp":3})", "error 5", 0},
        {R"({"error":{"errno":0},"daily_fp":"3"})", "success", 3},
        {R"({"result":[{"deeper":{"daily_fp":3}}]})", "success", 3},
        {R"({"migrated_user":{"daily_fp":3}})", "success", 3},
        {R"({"message":"daily_fp","list":["daily_fp",3]})", "success", 0},
        {R"({"league":{"daily_fp":3}})", "success", 0},
        {R"({"user":null,"error":{"errno":6}})", "error 6", 0},
        {R"({"user":4,"error":{"errno":6}})", "error 6", 0},
        {R"({"daily_fp":3,"daily_max_fp":-1})", "unreadable", 3},
        {R"({"port":70000})", "unreadable", 0},
        {R"({"ai_room_id":5})", "unreadable", 0},
        {R"({"daily_fp":3)", "unreadable", 0},
        {"", "unreadable", 0},
    };
    for (const Case& each : cases) {
        me.daily_fp = 0;
        EXPECT_EQ(Receive(each.reply), each.outcome) << each.reply;
        EXPECT_EQ(me.daily_fp, each.stored) << each.reply;
        // Only unreadable replies log an error; one declared by the server, such as errno 5, does
        // not.
        EXPECT_EQ(log.TakeErrors().empty(), each.outcome != std::string("unreadable")) << each.reply;
    }
}

TEST_F(Reply, AProfileOverwritesOnlyWhatItNames)
{
    std::vector<std::string> events;
    RadioStation::OnGoldUpdated.Add(this, [&] { events.push_back("gold"); });
    RadioStation::OnTalentPointUpdate.Add(this, [&] { events.push_back("talent"); });

    // The account number is 2^53 + 1, which a double would round to an even neighbour. The unknown
    // object must not change user_level, nor may the bare "gold", "cash" and "exp" stand in for
    // the user's own fields.
    Receive(R"({"user":{"account_idx":9007199254740993,"unknown":{"user_level":99},"user_level":4,"user_gold":50,
                "gold":1,"cash":1,"exp":1,"user_talent_point":2,"account":{"user_nickname":"Vera"},"user_win":3}})");
    // The talent points arrive with the value they already have, so no second "talent" event
    // follows, and the gold stays at 50.
    Receive(R"({"user":{"user_talent_point":2,"user_exp":8}})");

    EXPECT_EQ(me.account_idx, 9007199254740993u);
    EXPECT_EQ(me.user_level, 4u);
    EXPECT_EQ(me.user_win, 3);
    EXPECT_EQ(me.user_gold(), 50u);
    EXPECT_EQ(me.user_gem(), 0u);
    EXPECT_EQ(me.user_exp(), 8u);
    EXPECT_EQ(me.user_nickname(), "Vera");
    EXPECT_THAT(events, ElementsAre("gold", "talent"));
}

TEST_F(Reply, GunsAreChosenOnArrivalAndABadListChangesNothing)
{
    // The user names its guns before the list arrives, so the choice can only be made once the
    // guns are there. The null entry is left out.
    Receive(R"({"user":{"gun_master_id1":1,"gun_master_id2":2,"driver_gun_master_id":1},
                "gun":[{"gun_master_id":2,"gun_level":5},null,{"gun_master_id":1}]})");
    // The first gun is readable and the second is not. The old list must survive whole, so the new
    // one may not replace it entry by entry.
    EXPECT_EQ(Receive(R"({"gun":[{"gun_master_id":7},{"gun_level":"high"}]})"), "unreadable");

    ASSERT_EQ(me.gun.size(), 2u);
    EXPECT_EQ(me.selectedShooterGun1, me.GetGunInfo(1));
    EXPECT_EQ(me.selectedShooterGun2->gun_level, 5u);
    EXPECT_FALSE(me.selectedDriverGun);
}

TEST_F(Reply, ReachesTheOtherHolders)
{
    Receive(R"({"ip":"10.0.0.1","port":"4000","ai_room_id":"room","family":{"family_idx":5000000000},
                "battle_user":{"user_level":7},"battle_driver":{"character_master_id":2,"character_level":5,
                "acc_master_id1":3,"character_stats":{"hp":10}}})");
    // An empty room id is logged and refused, so "room" stays. A null family clears the user's own
    // copy but leaves the saved FamilyID, which needs more than 32 bits.
    Receive(R"({"ai_room_id":"","family":null})");

    EXPECT_EQ(MatchingServerClient::Instance()->m_server_ip, "10.0.0.1");
    EXPECT_EQ(MatchingServerClient::Instance()->m_server_port, 4000);
    EXPECT_EQ(BattleServerClient::Instance()->battleStartInfo.room_id, "room");
    EXPECT_TRUE(log.Has("Invalid room_id"));
    EXPECT_FALSE(me.family);
    EXPECT_EQ(ZantoPlayerPrefs::GetULong(ZantoPlayerPrefs::FamilyID, 0), 5000000000u);

    const auto opponent = EnemyUserData::Instance();
    EXPECT_EQ(opponent->user_level, 7u);
    EXPECT_EQ(me.user_level, 0u);
    EXPECT_EQ(opponent->selectedDriver->character_stats.hp, 10);
    // Of the opponent's driver only the stats are taken; the level 5 and accessory 3 that were
    // sent both stay at 0.
    EXPECT_EQ(opponent->selectedDriver->character_level + opponent->selectedDriver->acc_master_id1, 0u);
}

TEST_F(Reply, OffersOtherKeysToTheRequest)
{
    std::vector<std::string> offered;
    auto& request = WAS_LOGIN::Create();
    // Taking "mine" keeps its inner daily_fp from acting. `migrated_user` is entered without being
    // offered, so "a" appears instead, and the failure at "stop" ends the reading before the last
    // daily_fp.
    request.resReadWasCustomDataFn.Add(this, [&](WASReader& reader) {
        offered.emplace_back(reader.key);
        if (reader.key == "mine")
            reader.Take();
        if (reader.key == "stop")
            reader.Fail({.errno_ = 8});
    });

    EXPECT_EQ(Receive(R"({"platform_type_list":[5,7],"migrated_user":{"a":"b"},"mine":{"daily_fp":1},"stop":0,
                          "daily_fp":2})",
                      request),
              "error 8");
    EXPECT_THAT(offered, ElementsAre("platform_type_list", "a", "mine", "stop"));
    EXPECT_EQ(me.daily_fp, 0u);
    EXPECT_TRUE(me.IsInterlockPlatform(WAS_PLATFORM_TYPE::PLATFORM_GOOGLE));
    EXPECT_EQ(Receive(R"({"platform_type_list":{}})", WAS_LOGIN::Create()), "unreadable");
}

TEST_F(Reply, TheLastReaderOfAKeyGivesTheAnswer)
{
    const auto fails = [](WASReader& reader) { reader.Fail({.errno_ = 8}); };
    const auto accepts = [](WASReader& reader) { reader.Take(); };
    struct Case {
        std::function<void(WASReader&)> first, second;
        const char* outcome;
    };
    // Both readers see the key, and a later Take undoes an earlier Fail.
    const Case cases[] = {
        {fails, accepts, "success"},
        {accepts, fails, "error 8"},
        {fails, fails, "error 8"},
    };
    for (const Case& each : cases) {
        auto& request = WAS_LOGIN::Create();
        request.resReadWasCustomDataFn.Add(this, each.first);
        request.resReadWasCustomDataFn.Add(this, each.second);
        EXPECT_EQ(Receive(R"({"mine":1})", request), each.outcome);
    }
}

} // namespace
