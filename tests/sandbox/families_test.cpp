/*
 * Four players found, join, run and leave families through the web API of a sandbox, and the tests
 * check the replies, the members' grades and the refusals. Requests go through Ask, which picks
 * the player by position, while state that no request sets up is written or read inside Transact.
 * A second fixture builds on the first with a family of two who own guns, add-ons and family
 * points, for gifts and the family shop. Texts are checked in English and Korean, since replies
 * follow the language of the account that asks.
 */
#include "net/protocol/battle_enums.h"
#include "sandbox/battle/battle_rooms.h"
#include "sandbox/family_chat.h"
#include "sandbox/sandbox.h"
#include "support/temporary_folder.h"
#include "support/web_asks.h"

#include <gmock/gmock.h>

using namespace sandbox;
using testing::ElementsAre;

namespace {

// The grades rise in number, and Grades uses 0 for a player who is not in the family.
constexpr uint32_t kMember = 1;
constexpr uint32_t kElder = 2;
constexpr uint32_t kCoLeader = 3;
constexpr uint32_t kLeader = 4;

/// Several players, asking the web API for themselves.
class FamilyRules : public testing::Test {
protected:
    // Ana, Bo, Cy and Di take positions 0 to 3 in players, and the tests name them by position.
    // Their fame of 500 is the figure that the joining rules are measured against.
    FamilyRules()
    {
        servers.Transact([&](World& world) {
            for (const char* name : {"Ana", "Bo", "Cy", "Di"}) {
                Account& account = world.AddAccount(name);
                account.fame = 500;
                players.push_back(account.idx);
            }
        });
    }

    // The position is turned into the account's idx, and at() throws for a position outside the
    // four.
    JsonObject Ask(size_t player, WASAPI api, JsonObject body = {})
    {
        return AskAs(servers, players.at(player), api, std::move(body));
    }

    // An empty text means that the request was accepted. Otherwise it is the message, already in
    // the caller's language.
    static std::string ErrorOf(const JsonObject& reply)
    {
        return reply.contains("error") ? std::string(reply.at("error").at("errmessage").as_string()) : "";
    }

    // Join type 1 and a fame of 0 leave the family open, so that other players can join without
    // any further step.
    JsonObject Found(size_t leader, const char* name = "Night Owls")
    {
        return Ask(leader, WASAPI::MAKE_FAMILY,
                   {{"family_name", name},
                    {"family_desc", "We drive at night"},
                    {"family_mark_master_id", 3},
                    {"family_join_type", 1},
                    {"family_join_fame", 0}});
    }

    // Returns 0 for a player in no family. Just the number leaves the transaction, since the
    // family itself belongs to the world.
    uint64_t FamilyIdOf(size_t player)
    {
        uint64_t id = 0;
        servers.Transact([&](World& world) {
            const Family* family = FamilyOf(world, world.Load(players.at(player)));
            id = family ? family->id : 0;
        });
        return id;
    }

    // Gives one grade for each of the four players in their own order, not the order of the member
    // list, so a single comparison shows who is in and with what grade.
    std::vector<uint32_t> Grades(uint64_t family)
    {
        std::vector<uint32_t> grades;
        servers.Transact([&](World& world) {
            for (const uint64_t player : players) {
                const Family& found = FamilyById(world, family);
                const auto member = std::ranges::find(found.members, player, &FamilyMember::id);
                grades.push_back(member == found.members.end() ? 0 : member->grade);
            }
        });
        return grades;
    }

    JsonObject Join(size_t player, uint64_t family)
    {
        return Ask(player, WASAPI::JOIN_FAMILY_REQUEST, {{"family_idx", family}, {"request_msg", " "}});
    }

    TemporaryFolder folder;
    Sandbox servers{Options{.data = folder.Path()}};
    std::vector<uint64_t> players;
};

TEST_F(FamilyRules, FoundingJoiningAndLeavingMoveTheMembers)
{
    EXPECT_EQ(Found(0).at("family").at("family_name"), "Night Owls");
    const uint64_t family = FamilyIdOf(0);
    // The new name leaves already having a family as the reason for refusal. Bo, who has none,
    // then tries the taken name, so the two rules are tested apart.
    EXPECT_NE(ErrorOf(Found(0, "Second")), "") << "one family at a time";
    EXPECT_NE(ErrorOf(Found(1)), "") << "names are unique";

    const JsonObject joined = Join(1, family);
    // The order of the keys in the reply matters here, not just their presence: "family" has to
    // come before "family_chat". A missing "family_chat" would slip through the comparison, but
    // the at() after it would throw.
    const auto keys = KeysOf(joined);
    ASSERT_EQ(ErrorOf(joined), "");
    EXPECT_LT(std::ranges::find(keys, "family") - keys.begin(), std::ranges::find(keys, "family_chat") - keys.begin());
    EXPECT_EQ(joined.at("family_chat").at("family_chat_type"), 2);
    EXPECT_EQ(joined.at("family_chat").at("user_nickname"), "Bo");
    EXPECT_THAT(Grades(family), ElementsAre(kLeader, kMember, 0, 0));

    // The leader leaves: the longest-standing member of the highest grade takes over.
    const JsonObject left = Ask(0, WASAPI::LEAVE_FAMILY);
    EXPECT_EQ(left.at("family").at("family_idx"), family) << "the client still announces the family it leaves";
    EXPECT_EQ(left.at("family_chat").at("family_chat_type"), 8);
    // Bo is the one member left, so he goes straight from grade 1 to leader.
    EXPECT_THAT(Grades(family), ElementsAre(0, kLeader, 0, 0));

    // Bo is now alone in the family, so his leaving ends it, and asking for it by its id is
    // refused.
    Ask(1, WASAPI::LEAVE_FAMILY);
    EXPECT_NE(ErrorOf(Ask(2, WASAPI::GET_FAMILY_INFO, {{"family_idx", family}})), "") << "the last one out ends it";
}

// Family names were unique only as typed, though the search finds them whatever the case: "velvet" was made beside
// "Velvet". They are unique as nicknames are.
TEST_F(FamilyRules, ANameIsTakenWhateverItsCaseAndTheRefusalReadsInTheCallersLanguage)
{
    ASSERT_EQ(ErrorOf(Found(0, "Velvet")), "");
    // Cy alone reads Korean, so the same refusal comes back to Bo in English and to Cy in Korean.
    servers.Transact([&](World& world) { world.Load(players[2]).language = "ko"; });
    EXPECT_EQ(ErrorOf(Found(1, "velvet")), "There is already a family of that name.");
    EXPECT_EQ(ErrorOf(Found(2, "VELVET")), "같은 이름의 패밀리가 이미 있습니다.");
    EXPECT_EQ(FamilyIdOf(1), 0u) << "refused, and in no family";
    EXPECT_EQ(ErrorOf(Found(3, "Velvets")), "") << "another name";
}

TEST_F(FamilyRules, JoiningIsRefusedForEachRuleOfTheFamily)
{
    Found(0);
    const uint64_t family = FamilyIdOf(0);
    // Changes the rules, lets Bo try to join and then puts the type, the fame limit and Bo's fame
    // back, so that one case does not affect the next. It does not take Bo out again, so a case
    // that lets him in has to come last.
    const auto refusal = [&](auto edit) {
        servers.Transact([&](World& world) { edit(world, FamilyById(world, family)); });
        std::string error = ErrorOf(Join(1, family));
        servers.Transact([&](World& world) {
            Family& edited = FamilyById(world, family);
            edited.joinType = Family::kPublic;
            edited.joinFame = 0;
            world.Load(players[1]).fame = 500;
        });
        return error;
    };
    EXPECT_EQ(refusal([](World&, Family& f) { f.joinType = Family::kClosed; }), "That family takes no new members.");
    EXPECT_EQ(refusal([](World&, Family& f) { f.joinFame = 501; }), "Your fame is too low for that family.");
    // Bo has exactly 500. With the case before it, where 501 keeps him out, this fixes the limit
    // from both sides.
    EXPECT_EQ(refusal([](World&, Family& f) { f.joinFame = 500; }), "") << "equal fame is enough";
}

TEST_F(FamilyRules, OnlyHigherGradesChangeGradesAndTheChatSaysSo)
{
    Found(0);
    const uint64_t family = FamilyIdOf(0);
    for (size_t player : {1, 2, 3})
        Join(player, family);
    // Members are named to the API by account, not by position.
    const auto target = [&](size_t player) { return JsonObject{{"family_account_idx", players.at(player)}}; };

    const JsonObject promoted = Ask(0, WASAPI::PRMOTE_FAMILY_MEMBER, target(1));
    EXPECT_EQ(promoted.at("family_chat").at("family_chat_type"), 9);
    EXPECT_EQ(promoted.at("family_chat").at("user_nickname"), "Bo");
    // Bo goes from member to elder and then to co-leader, so the third promotion is the one
    // refused.
    Ask(0, WASAPI::PRMOTE_FAMILY_MEMBER, target(1));
    EXPECT_NE(ErrorOf(Ask(0, WASAPI::PRMOTE_FAMILY_MEMBER, target(1))), "") << "co-leader is the highest promotion";
    EXPECT_THAT(Grades(family), ElementsAre(kLeader, kCoLeader, kMember, kMember));

    // A co-leader may raise a member to elder, but not to its own grade, and never touches the leader.
    EXPECT_EQ(ErrorOf(Ask(1, WASAPI::PRMOTE_FAMILY_MEMBER, target(2))), "");
    // Cy is an elder by now, and another step would make him Bo's equal.
    EXPECT_NE(ErrorOf(Ask(1, WASAPI::PRMOTE_FAMILY_MEMBER, target(2))), "");
    EXPECT_NE(ErrorOf(Ask(1, WASAPI::DEMOTE_FAMILY_MEMBER, target(0))), "");
    EXPECT_NE(ErrorOf(Ask(2, WASAPI::KICK_FAMILY_MEMBER, target(3))), "") << "elders manage nobody";
    EXPECT_NE(ErrorOf(Ask(1, WASAPI::DEMOTE_FAMILY_MEMBER, target(3))), "") << "a member cannot go lower";
    EXPECT_THAT(Grades(family), ElementsAre(kLeader, kCoLeader, kElder, kMember));

    // Bo, grade 3, may remove Cy, grade 2, and Ana then takes Bo down from 3 to 2. The final
    // grades are 4, 2, 0 and 1, with 0 for Cy, who is out.
    EXPECT_EQ(Ask(1, WASAPI::KICK_FAMILY_MEMBER, target(2)).at("family_chat").at("family_chat_type"), 7);
    EXPECT_EQ(Ask(0, WASAPI::DEMOTE_FAMILY_MEMBER, target(1)).at("family_chat").at("family_chat_type"), 10);
    EXPECT_THAT(Grades(family), ElementsAre(kLeader, kElder, 0, kMember));
}

TEST_F(FamilyRules, SettingsAndNoticesAreForManagers)
{
    Found(0);
    const uint64_t family = FamilyIdOf(0);
    Join(1, family);
    // Bo and Ana send the same body, so his refusal can come from his grade and not from the
    // settings.
    const JsonObject settings{{"family_desc", "Open to all"},
                              {"family_mark_master_id", 5},
                              {"family_join_type", 2},
                              {"family_join_fame", 200}};
    EXPECT_NE(ErrorOf(Ask(1, WASAPI::CHANGE_FAMILY_INFO, settings)), "");
    const JsonObject changed = Ask(0, WASAPI::CHANGE_FAMILY_INFO, settings);
    EXPECT_EQ(changed.at("family").at("family_join_type"), 2);
    EXPECT_EQ(changed.at("family").at("family_mark_master_id"), 5);

    // Before anything is posted the key is there with a null value. A plain member may read
    // notices, though not post them.
    EXPECT_TRUE(Ask(1, WASAPI::GET_FAMILY_NOTICE).at("family_notice").is_null());
    const JsonObject notice{{"family_notice_subject", ""}, {"family_notice_text", "Race at nine"}};
    EXPECT_NE(ErrorOf(Ask(1, WASAPI::ADD_FAMILY_NOTICE, notice)), "");
    EXPECT_EQ(Ask(0, WASAPI::ADD_FAMILY_NOTICE, notice).at("family_notice").at("family_notice_user_nickname"), "Ana");
    EXPECT_EQ(Ask(1, WASAPI::GET_FAMILY_NOTICE).at("family_notice").at("family_notice_text"), "Race at nine");
}

TEST_F(FamilyRules, TypedTextsKeepToTheLettersOfTheirFields)
{
    // The letter is a string because it may take several bytes: "밤" has three in UTF-8.
    const auto letters = [](size_t count, const std::string& letter = "a") {
        std::string text;
        for (size_t i = 0; i < count; ++i)
            text += letter;
        return text;
    };
    // Twelve Korean letters are 36 bytes and pass, while thirteen of "a" fail, so the limit counts
    // letters and not bytes. A control character and a byte that is not valid UTF-8 are refused.
    // The last name has 14 characters with its outer spaces and 10 without them, and passes, so
    // those spaces do not count.
    const struct {
        std::string name;
        bool taken;
    } names[] = {
        {letters(3000), false}, {letters(13), false},      {"Owls\x01", false},
        {"Ow\xffls", false},    {letters(12, "밤"), true}, {"  Night Owls  ", true},
    };
    // Cy leaves after an accepted name, or the next one would be refused for already having a
    // family. Being its one member he also ends it, which frees the name "Night Owls" for Ana
    // below.
    for (const auto& [name, taken] : names) {
        const JsonObject reply = Found(2, name.c_str());
        EXPECT_EQ(ErrorOf(reply).empty(), taken) << name.size() << " bytes";
        if (!taken)
            EXPECT_EQ(FamilyIdOf(2), 0u);
        else
            Ask(2, WASAPI::LEAVE_FAMILY);
    }

    Found(0);
    // The subject's limit is seen from both sides: 31 letters fail here, and 30 Korean ones pass
    // at the end of the test.
    const struct {
        WASAPI api;
        JsonObject body;
    } tooLong[] = {
        {WASAPI::CHANGE_FAMILY_INFO,
         {{"family_desc", letters(61)},
          {"family_mark_master_id", 3},
          {"family_join_type", 1},
          {"family_join_fame", 0}}},
        {WASAPI::ADD_FAMILY_NOTICE, {{"family_notice_subject", letters(31)}, {"family_notice_text", "Race"}}},
        {WASAPI::ADD_FAMILY_NOTICE, {{"family_notice_subject", ""}, {"family_notice_text", letters(201)}}},
        {WASAPI::SEND_FAMILY_CHAT, {{"chat_type", 1}, {"chat_msg", letters(101)}}},
        {WASAPI::FAMILY_BATTLE_REQUEST, {{"request_msg", letters(41)}}},
    };
    // Looking for "longer than" makes sure that the length is what was refused, and not a missing
    // right or another field.
    for (const auto& [api, body] : tooLong)
        EXPECT_THAT(ErrorOf(Ask(0, api, body)), testing::HasSubstr("longer than")) << engine::EnumName(api);
    EXPECT_EQ(
        ErrorOf(Ask(0, WASAPI::ADD_FAMILY_NOTICE,
                    {{"family_notice_subject", letters(30, "밤")}, {"family_notice_text", "Line one\nline two"}})),
        "")
        << "as many letters as the field takes, in any script, and lines where it has them";
}

TEST_F(FamilyRules, SearchFiltersAndPagesTheRanking)
{
    // The families are written straight into the state, which spares sixty founding requests. Odd
    // numbers are closed and even ones public, and the leader's fame rises with the number, so
    // Crew 59 ranks first.
    servers.Transact([&](World& world) {
        for (uint32_t i = 0; i < 60; ++i) {
            Account& leader = world.AddAccount("Lead" + std::to_string(i));
            leader.fame = 10'000 + i;
            world.State<Families>().all.push_back({.id = 1000 + i,
                                                   .name = "Crew " + std::to_string(i),
                                                   .joinType = i % 2 ? Family::kClosed : Family::kPublic,
                                                   .members = {{.id = leader.idx, .grade = kLeader}}});
        }
    });
    const JsonObject ranked = Ask(0, WASAPI::GET_FAMILY_LIST);
    // There are more than sixty families by now, so 50 is where the list is cut off.
    EXPECT_EQ(ranked.at("family_list").as_array().size(), 50u) << "the families of the city and these";
    EXPECT_EQ(ranked.at("family_list").at(0).at("family_name"), "Crew 59");

    // The member count is sent as 1 as soon as one of the other two filters is used, and as 0 for
    // a search by keyword alone.
    const auto search = [&](std::string keyword, uint32_t fame, uint32_t open, uint32_t page) {
        return Ask(0, WASAPI::SEARCH_FAMILY,
                   {{"keyword", keyword},
                    {"member_count", fame || open ? 1 : 0},
                    {"fame", fame},
                    {"join_available", open},
                    {"page", page}});
    };
    EXPECT_EQ(search("crew", 0, 0, 1).at("total_count"), 60);
    // Sixty matches make a first page of 50 and a second of 10.
    EXPECT_EQ(search("crew", 0, 0, 2).at("search_family_list").as_array().size(), 10u);
    // The keyword may match any part of the name in any case, so "Crew 21" is left out because
    // "crew 1" does not occur in it.
    EXPECT_EQ(search("CREW 1", 0, 0, 1).at("total_count"), 11) << "1 and 10 to 19";
    // Crews 50 to 59 have a fame of 10,050 or more, and the value 2 keeps the closed ones, which
    // are the five odd numbers.
    const JsonObject closedAndFamous = search("crew", 10'050, 2, 1);
    EXPECT_EQ(closedAndFamous.at("total_count"), 5) << "51, 53, 55, 57, 59";
    EXPECT_EQ(closedAndFamous.at("search_family_list").at(0).at("family_join_type"), 2);
}

TEST_F(FamilyRules, TheCitysFamiliesReadInTheReadersLanguageAndPlayersFamiliesAsTyped)
{
    Found(0, "Neon Owls");
    // Ana keeps reading in English and Bo now reads in Korean, so position 0 or 1 below also picks
    // the language.
    servers.Transact([&](World& world) { world.Load(players[1]).language = "ko"; });
    // Searches as the given reader and returns the names as that reader is shown them.
    const auto names = [&](size_t reader, std::string keyword) {
        std::vector<std::string> found;
        const JsonObject reply = Ask(reader, WASAPI::SEARCH_FAMILY, {{"keyword", keyword}, {"page", 1}});
        for (const auto& family : reply.at("search_family_list").as_array())
            found.emplace_back(family.at("family_name").as_string());
        return found;
    };
    EXPECT_THAT(names(0, "neon v"), ElementsAre("Neon Vipers"));
    EXPECT_THAT(names(1, "네온 바이퍼즈"), ElementsAre("네온 바이퍼즈"));
    EXPECT_THAT(names(1, "owls"), ElementsAre("Neon Owls")) << "what a player typed is nobody's to translate";
    EXPECT_TRUE(names(1, "neon v").empty()) << "looked for by the name that the reader sees";

    const JsonObject list = Ask(1, WASAPI::GET_FAMILY_LIST);
    // Ana's family is the one founded by a player, and its description stays as typed. The others
    // belong to the city, so theirs have to be in Korean for Bo.
    for (const auto& family : list.at("family_list").as_array()) {
        if (family.at("family_name") != "Neon Owls")
            EXPECT_EQ(family.at("family_desc"), "이 도시의 거리를 두고 다투는 라이벌.") << family.at("family_name");
    }
}

TEST_F(FamilyRules, AnOpponentsFamilyReadsInTheReadersLanguage)
{
    servers.Transact([&](World& world) { world.Load(players[1]).language = "ko"; });
    const JsonObject list = Ask(0, WASAPI::GET_FAMILY_LIST);
    // This refers into the list above, which therefore has to stay alive as long as it is used.
    // The family at the top is one of the city's, since no player has founded any.
    const auto& city = list.at("family_list").at(0);
    const uint64_t family = city.at("family_idx").to_number<uint64_t>();
    // Both players join the same family, so any difference in its name later comes from the reader
    // and not from the family.
    ASSERT_EQ(ErrorOf(Join(0, family)), "");
    ASSERT_EQ(ErrorOf(Join(1, family)), "");
    // The two are put in one battle room, so that each can ask about the other as an opponent.
    servers.Transact(
        [&](World& world) { AddRoom(world, int32_t(BattleType::PVP_FriendlyBattle), {players[0], players[1]}); });

    const auto familyOfOpponent = [&](size_t reader, size_t opponent) {
        const JsonObject reply =
            Ask(reader, WASAPI::GET_BATTLE_USER_INFO, {{"battle_account_idx", players.at(opponent)}});
        return std::string(reply.at("battle_family").at("family_name").as_string());
    };
    const std::string english(city.at("family_name").as_string());
    // The ranking does not depend on the language, so position 0 is the same family in Bo's list
    // as in Ana's.
    const std::string korean(Ask(1, WASAPI::GET_FAMILY_LIST).at("family_list").at(0).at("family_name").as_string());
    // If the two names were equal, the checks below would pass whichever language was used.
    ASSERT_NE(english, korean) << "one of the city's families, named in both languages";
    EXPECT_EQ(familyOfOpponent(1, 0), korean) << "the English player's family, as the Korean one reads it";
    EXPECT_EQ(familyOfOpponent(0, 1), english);
}

} // namespace

namespace {

constexpr uint32_t kSparrow = 101; ///< a common gun
constexpr uint32_t kCommonAddOn = 1;

// Ana leads the family and Bo is a plain member of it. Both start with five cards of the common
// gun, three of the common add-on and 100 family points, from which the tests count.
class FamilyEconomy : public FamilyRules {
protected:
    FamilyEconomy()
    {
        Found(0);
        // Bo can join at once because Found makes an open family.
        Join(1, FamilyIdOf(0));
        servers.Transact([&](World& world) {
            for (const uint64_t player : {players[0], players[1]}) {
                Account& account = world.Load(player);
                account.guns.push_back({.id = kSparrow, .level = 1, .cards = 5});
                account.addOns.push_back({.id = kCommonAddOn, .level = 1, .cards = 3});
                account.familyPoints = 100;
            }
        });
    }

    // Returns a copy of the account as it is now. Changing it does not reach the world, and a copy
    // taken earlier does not follow later requests.
    Account Player(size_t player)
    {
        Account copy;
        servers.Transact([&](World& world) { copy = world.Load(players.at(player)); });
        return copy;
    }

    // Fetches the account anew on each call, so it shows the cards left after the latest request.
    uint32_t Sparrows(size_t player)
    {
        Account account = Player(player);
        return Owned(account.guns, kSparrow).cards;
    }
};

TEST_F(FamilyEconomy, AGiftToARequestMovesOneCopyAndPaysTheDonor)
{
    const JsonObject asked = Ask(0, WASAPI::DONATION_REQUEST, {{"gun_master_id", kSparrow}});
    // This refers into the reply, so asked has to outlive it. The row's idx is what a donor sends
    // back to answer this very request.
    const JsonObject& row = asked.at("family_chat").as_object();
    EXPECT_EQ(row.at("family_chat_type"), 6);
    EXPECT_NE(ErrorOf(Ask(0, WASAPI::DONATION_REQUEST, {{"gun_master_id", kSparrow}})), "")
        << "one request per cool-down";
    const JsonObject donate{{"family_chat_idx", row.at("family_chat_idx")}};
    // Ana made the request herself, so she is refused, and the copy counted below comes from Bo
    // alone.
    EXPECT_NE(ErrorOf(Ask(0, WASAPI::DONATE, donate)), "") << "not to one's own request";

    const JsonObject given = Ask(1, WASAPI::DONATE, donate);
    ASSERT_EQ(ErrorOf(given), "");
    EXPECT_EQ(given.at("reward_family_point"), 1);
    EXPECT_EQ(given.at("family_chat").at("family_chat_gun_recv_cnt"), 1);
    EXPECT_EQ(given.at("family_chat").at("family_chat_gun_send_cnt"), 1);
    // Both began with 5, so one copy moved from Bo to Ana, and Bo's points went from 100 to 101.
    EXPECT_EQ(Sparrows(0), 6u);
    EXPECT_EQ(Sparrows(1), 4u);
    EXPECT_EQ(Player(1).familyPoints, 101u);

    // The asker sees who gave, as new the first time only.
    const JsonObject received = Ask(0, WASAPI::GET_DONATION_RECV_INFO);
    EXPECT_THAT(KeysOf(received), testing::IsSupersetOf({"family_chat", "donation_recv_list"}));
    EXPECT_EQ(received.at("donation_recv_list").at(0).at("show_check"), 0);
    // The first reading marks the gift as seen, so the same request now returns 1.
    EXPECT_EQ(Ask(0, WASAPI::GET_DONATION_RECV_INFO).at("donation_recv_list").at(0).at("show_check"), 1);
}

TEST_F(FamilyEconomy, GivingToTheFamilyKeepsTheLastCopyAndTheDailyCap)
{
    const auto donate = [&](uint32_t count) {
        return Ask(1, WASAPI::DONATE_GUN_TO_FAMILY,
                   {{"donate_guns", boost::json::array{JsonObject{{"gun_master_id", kSparrow}, {"count", count}}}}});
    };
    // Bo has exactly 5, so giving all of them is refused, while 4 leaves him the one he must keep.
    EXPECT_NE(ErrorOf(donate(5)), "") << "the last copy stays";
    const JsonObject given = donate(4);
    ASSERT_EQ(ErrorOf(given), "");
    EXPECT_EQ(given.at("reward_family_point"), 4);
    EXPECT_EQ(given.at("daily_fp"), 4);
    EXPECT_EQ(given.at("family").at("family_exp"), 4);
    EXPECT_EQ(Sparrows(1), 1u);

    // Two common add-ons bring 4 points, 2 apiece, where the guns brought 1 apiece. The 100 points
    // at the start, 4 for the guns and 4 for these make 108.
    const JsonObject addOns = Ask(
        1, WASAPI::DONATE_GUN_ADDON_TO_FAMILY,
        {{"donate_gun_addons", boost::json::array{JsonObject{{"gun_addon_master_id", kCommonAddOn}, {"count", 2}}}}});
    EXPECT_EQ(addOns.at("reward_family_point"), 4);
    EXPECT_EQ(Player(1).familyPoints, 108u);
}

TEST_F(FamilyEconomy, TheShopSellsTodaysStockForFamilyPoints)
{
    const JsonObject offer = Ask(1, WASAPI::GET_FAMILY_SHOP);
    // Both products and gold refer into offer, which has to stay alive until the last purchase
    // that uses the product's idx.
    const auto& products = offer.at("family_shop").as_array();
    ASSERT_FALSE(products.empty());
    const JsonObject& gold = products.at(0).as_object();
    EXPECT_EQ(gold.at("type1"), 2);
    const JsonObject buy{{"family_shop_idx", gold.at("family_shop_idx")}, {"unit", 2}};

    // Two units at 20 points each take 40 of the 100, which leaves 60.
    const JsonObject bought = Ask(1, WASAPI::BUY_FAMILY_SHOP_ITEM, buy);
    ASSERT_EQ(ErrorOf(bought), "");
    EXPECT_EQ(bought.at("family_shop").at(0).at("buy_amount"), 10'000);
    EXPECT_EQ(Player(1).familyPoints, 60u);
    // Four units would cost 80 points, and 60 are left.
    EXPECT_NE(
        ErrorOf(Ask(1, WASAPI::BUY_FAMILY_SHOP_ITEM, {{"family_shop_idx", gold.at("family_shop_idx")}, {"unit", 4}})),
        "")
        << "not enough points";
    // 214,748,365 units of 20 points would wrap round to 4 points in 32 bits.
    EXPECT_NE(ErrorOf(Ask(1, WASAPI::BUY_FAMILY_SHOP_ITEM,
                          {{"family_shop_idx", gold.at("family_shop_idx")}, {"unit", 214'748'365}})),
              "")
        << "more units than the stock";
    // The points still stand at 60, so neither refused purchase took anything.
    EXPECT_EQ(Player(1).familyPoints, 60u);
}

} // namespace
